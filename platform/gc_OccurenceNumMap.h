// The host's process-wide map from assembly instance tag to its occurrence
// record; the map and its records belong to the host.
#pragma once

#include "platform/CMapPtrToPtr.h"
#include "platform/platformExport.h"

extern PLATFORM_API CMapPtrToPtr gc_OccurenceNumMap;
