// Foreign geometry: curves and surfaces whose shape the library computes for
// the kernel. The kernel names a shape by a key and a list of reals kept
// with the part; an evaluator is the address of the function that evaluates
// it, which the kernel keeps and hands back on every later call. Every
// argument comes by address; the failure code is set last.
//
// Curves:   "SDL/sine" (reals A, L): (t, A sin 2πt, 0), range [0, L];
//           "SDL/helix": (cos 4πt, sin 4πt, t).
// Surfaces: "SDL/franke": (u, v, Franke's function of (9u, 9v));
//           "SDL/incline": (u, v, u);
//           "SDL/corrugated" (reals A, U, V): (u, v, A sin 2πu), range
//           [0, U] x [0, V].
#pragma once

#include "kernel/api/nox_kernel.h"
#include "session/gcExport.h"

enum fgCode_e {
  FG_ok = 0,
  FG_no_evaluator = 1,
  FG_derivative_too_high = 2,  // derivatives beyond the second were asked for
  FG_no_parameterisation = 3,
  FG_unknown_key = 4,
  FG_bad_numbers = 7           // wrong count or values of reals for the key
};

extern "C" {

// Selects an evaluator by key: a key of n characters matches a name whose
// first n characters it equals, ignoring case; the first match wins.
// Codes: 4 unknown key, 7 bad reals, 1 no evaluator.
GC_API void fgcrcu(const char* key, const int* keylen, const int* a, const int* b,
                   const int* nreals, const double* reals, const int* c,
                   FG_eval_any_f* evaluator, int* ifail);
GC_API void fgcrsu(const char* key, const int* keylen, const int* a, const int* b,
                   const int* nreals, const double* reals, const int* c,
                   FG_eval_any_f* evaluator, int* ifail);

// Point, then the first and second derivatives as *nderiv asks, as triples.
// Code 2 when *nderiv is 3 or more (nothing beyond the second is written),
// 1 for an evaluator that is not one of ours.
GC_API void fgevcu(const int* a, const double* reals, FG_eval_any_f* evaluator,
                   const double* t, const int* nderiv, double* values, int* ifail);
// Point and derivatives as triples. With *layout 2 the slots form a
// rectangle with u running fastest (slot i + j(nu + 1) for d^i/du^i d^j/dv^j);
// otherwise they follow total order (S, S_u, S_uu, S_v, S_uv, S_vv for
// nu = nv = 2). Only derivatives up to the second are written; code 2 when
// more were asked for.
GC_API void fgevsu(const int* a, const double* reals, FG_eval_any_f* evaluator,
                   const double* u, const double* v, const int* nu, const int* nv,
                   const int* layout, double* values, int* ifail);

// Parameter range(s) with flag(s) 1; code 3 for shapes that offer none.
GC_API void fgprcu(const int* a, const double* reals, FG_eval_any_f* evaluator,
                   double* range, int* flag, int* ifail);
GC_API void fgprsu(const int* a, const double* reals, FG_eval_any_f* evaluator,
                   double* ranges, int* flags, int* ifail);

}  // extern "C"
