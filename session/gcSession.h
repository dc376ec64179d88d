// Starting and stopping the kernel session, and the small session services:
// kernel memory release and statistics, the version text, the file-name
// test, the checking switch and the frustrum's memory callbacks.
#pragma once

#include "platform/CString.h"
#include "session/gcEngineVersion.h"
#include "session/gcExport.h"

// Registers the frustrum, starts the kernel (journal under "ek" when the
// third argument is non-zero), sets the interface parameters and creates the
// attribute definitions. The first two arguments are not used. Reports
// nothing: a failed start shows as failing kernel calls afterwards.
GC_API void gc_StartEngine(int, int, int journal);
// Stops the kernel session; nothing else is reset.
GC_API void gc_StopEngine();

// Frees an array the kernel allocated; null is ignored without a kernel call.
GC_API void gc_MemoryFree(void* memory);
// Bytes the kernel has obtained so far, and of those the bytes still held.
GC_API unsigned int gc_MemoryAllocated();
GC_API unsigned int gc_MemoryUsed();

// 1 when the frustrum would accept the name, else 0.
GC_API int gc_CheckValidFilename(const CString& name);
// Switches the kernel's checking of bodies after operations on or off.
GC_API void gc_SetEngineCheck(int on);

// A debug switch: stored (0 at load) and read back; nothing else reads it.
GC_API void setTraceSurfId(int value);
GC_API int dbg_gcTraceSurfId();

// Hooks for kernel failures that an operation's own mapping does not cover.
// They do nothing; a debugger or a host build may set a breakpoint here.
GC_API void gc_reportKernelError(int code);
GC_API void gc_reportKernelErrorAt(int code, const char* file, int line);

// Frustrum memory callbacks (slots 4 and 5).
GC_API void gc_FrAllocMemory(int* nbytes, char** memory, int* ifail);
GC_API void gc_FrFreeMemory(int* nbytes, char** memory, int* ifail);
