// Where two surfaces meet.
#pragma once

#include "kernel/api/nox_kernel.h"

enum {
  SUSU_box = 16101  // INSUSU: a real list of six values, the box the curves are kept within
};

extern "C" {

// The curves where *a meets *b: new trimmed curves, each on a base curve of
// its own that goes with it (DELSEN leaves the base, as ever), in the tag
// list *curves; *ranges a real list of each curve's
// (start, end) parameters; *kinds an integer list of each base's class;
// *count curves. Unbounded curves (lines) are held to the box of option
// SUSU_box (low corner, high corner), or to a cube of half-size 1e6 about
// the origin without it; a line that misses the box gives no curve.
// Bounded curves keep their whole range. Surfaces that do not meet are no
// failure (*count 0, empty lists); KERR_bad_argument for an unknown option
// or a box that is not six finite values with low below high.
NOXK_API void INSUSU(const PK_ENTITY_t* a, const PK_ENTITY_t* b, const int* nopts,
                     const int* opts, const PK_ENTITY_t* values, PK_ENTITY_t* curves,
                     PK_ENTITY_t* ranges, PK_ENTITY_t* kinds, int* count, int* ifail);

}  // extern "C"
