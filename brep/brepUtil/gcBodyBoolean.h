// The core of every Boolean of the library: the kernel's Boolean on the
// direct path (BOPBYS) or the matching path (gcBoolHelper_c), the
// largest-volume rule for several results, and the mapping of the kernel's
// failure to a message number and severity.
#pragma once

#include "platform/utStatus_c.h"
#include "session/gcExport.h"

class gcBody_w;
class gcEntityList_c;

// tools is the address of one tool body (gcBody_w**) or a gcEntityList_c of
// tools; the kernel tells them apart by the class of the first word. token:
// 15901 intersect, 15902 subtract, 15903 unite. The tools are consumed.
//   count (may be null): the number of bodies the kernel returned;
//   direct: BOPBYS with interface parameter 18 on for the call;
//   largest (may be null): with several results the one of greatest volume
//     (the first of equals) is kept and written here; set to the target
//     first;
//   merge: merge redundant topology of the result;
//   deleteTarget 0: the target survives untouched when it is not the kept
//     piece.
// Every result but the kept one loses its face identities and is deleted.
// *status: empty on success, else 10332, 10330 (severity 3), 10472, 10354
// (severity 3) for the kernel's failure, and for a subtraction with one
// result 11836 (nothing removed) or 11837 (warning: some tools removed
// nothing); a failure of the matching path as that path gave it.
GC_API void gc_bodyBoolean(utStatus_c* status, gcBody_w* target, void* tools, int token,
                           int* count, int direct, gcBody_w** largest, int merge, int ignored,
                           int deleteTarget);

// The matching path: PK_BODY_boolean through a gcBoolHelper_c with the
// merge option and, when the environment's match-bodies switch is on, the
// matches of the tools' "SOURCEEDGE_ID" attributes, which are removed from
// the tools beforehand (the target keeps its own). On success the result
// bodies are appended to results in the kernel's order. *count: their
// number. *status: as gcBoolHelper_c::doBodyBoolean gave it.
GC_API void gc_bodyBooleanWithHelper(utStatus_c* status, gcBody_w* target, void* tools, int token,
                                     int merge, int* count, gcEntityList_c* results);

// The kernel's name of a Boolean token ("BOOPIN", "BOOPSU", "BOOPUN",
// "BOOPME", "BOOPTS"); "unknow token" for any other value.
GC_API const char* gc_booleanTokenName(int token);
