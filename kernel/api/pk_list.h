// Kernel lists: entities of class 6002 holding integers (10001), reals
// (10002) or tags (10003). Positions count from 1. A tag list refers to its
// members and never owns them: deleting the list (DELIST, DELENT) leaves them
// alive, and a member deleted since stays in the list as a dead tag.
// Six-letter calls: every argument by address, the failure code last. Every
// call fails with KERR_bad_tag for a dead list, KERR_wrong_class for an
// entity that is not a list, KERR_wrong_list_type for a list of another type,
// KERR_null_argument for a missing pointer, and changes nothing then. A tag,
// count or position output is set to 0 before anything else is checked;
// value buffers are written only on success.
#pragma once

#include "kernel/api/nox_kernel.h"

extern "C" {

// A new empty list of the type (10001, 10002, 10003) into *list; KERR_bad_argument
// for another type, KERR_aborted when memory is refused (nothing made).
NOXK_API void CRLIST(const int* type, int* list, int* ifail);

// Puts *count values: *start 0 appends them, *start k (1..length+1) writes
// from position k over what is there and extends the list past its end.
// KERR_bad_argument for another start or a negative count; KERR_bad_tag when
// a tag is negative or was never issued (0 and dead tags are allowed).
NOXK_API void PTINLI(const int* list, const int* start, const int* count, const int* values,
                     int* ifail);
NOXK_API void PTRLLI(const int* list, const int* start, const int* count,
                     const double* values, int* ifail);
NOXK_API void PTTGLI(const int* list, const int* start, const int* count, const int* tags,
                     int* ifail);

// Reads *count values from position *start into values[0..count-1].
// KERR_bad_argument (nothing written) unless 1 <= start and
// start + count - 1 <= length; a count of 0 reads nothing.
NOXK_API void GTINLI(const int* list, const int* start, const int* count, int* values,
                     int* ifail);
NOXK_API void GTRLLI(const int* list, const int* start, const int* count, double* values,
                     int* ifail);
NOXK_API void GTTGLI(const int* list, const int* start, const int* count, int* tags,
                     int* ifail);

// The number of values of a list of any type (null and dead tags count).
NOXK_API void COLIST(const int* list, int* count, int* ifail);

// The 1-based position of the first occurrence of *tag at or after position
// *start (>= 1) of a tag list into *position; 0 when absent (not a failure).
NOXK_API void SRCHTG(const int* list, const int* tag, const int* start, int* position,
                     int* ifail);

// Removes *count values from position *start; later values move up.
// KERR_bad_argument (nothing removed) unless 1 <= start and
// start + count - 1 <= length.
NOXK_API void DELIVL(const int* list, const int* start, const int* count, int* ifail);

// Appends the values of *other (a list of the same type, left unchanged; it
// may be *list itself) to the end of *list.
NOXK_API void CCLIST(const int* list, const int* other, int* ifail);

// Deletes a list, never its members; KERR_wrong_class for any other entity.
NOXK_API void DELIST(const int* list, int* ifail);

}  // extern "C"
