// The frustrum's process-wide state: the start count, the list of open
// streams (newest at the tail) and the table of the 32 stream ids. It is
// unguarded: the callbacks run inside the kernel call that triggers them,
// one request at a time.
#pragma once

#include "session/frFileStream_c.h"
#include "session/gcExport.h"

// Counts a start; the first start also clears the id table. Returns the new
// count.
int fr_countStart();
// Closes every open stream (a rollback file is deleted with it), clears the
// id table and counts a stop. FR_other, and nothing changes, when the
// frustrum was not started.
int fr_countStop();
bool fr_isStarted();

GC_API int fr_openStreamCount();

// Appends the stream to the list and gives it the first free id. The table
// owns the stream from then on. FR_cannot_open when every id is taken.
int fr_registerStream(frFileStream_c* stream);
// Unlinks the stream and frees its id; the caller owns it again.
void fr_unregisterStream(frFileStream_c* stream);
// The open stream with this id and kind, or null with FR_other in *ifail
// (not started, no such stream, or a stream of another kind).
frFileStream_c* fr_findStream(int id, int kind, int* ifail);
