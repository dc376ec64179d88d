// The library's frustrum: the kernel's session start, memory, files,
// foreign geometry and graphics output, as the library registers them.
#pragma once

#include "kernel/api/nox_kernel.h"
#include "session/gcExport.h"

namespace gc_detail {

GC_API PK_SESSION_frustrum_t frustrumTable();

}  // namespace gc_detail
