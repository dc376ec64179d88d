// The process-wide counter of face-identity time stamps: 1 at load, raised
// by every provisional identity and by the host, never lowered.
#pragma once

#include "session/gcExport.h"

// The stamp the next provisional identity takes.
extern GC_API const unsigned long& gc_maxTimeStamp;

// Raises the counter to v when v is larger; otherwise nothing.
GC_API void gc_ResetMaxTimeStamp(unsigned long v);

// The current stamp; the counter advances by one (it stays at its maximum
// rather than wrap to 0).
unsigned long gc_takeTimeStamp();
