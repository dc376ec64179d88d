// The kernel's version as the host shows it.
#pragma once

#include "platform/CString.h"
#include "session/gcExport.h"

// "PS-<major>.<minor>.<build>" from the kernel's version record, in plain
// decimal; "PS-0.0.0" when the kernel cannot answer.
GC_API CString gc_GetEngineVersion();
