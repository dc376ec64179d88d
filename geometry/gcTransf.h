// Conversion between transform values and kernel transform entities.
//
// The kernel matrix K (4x4, row by row, acting on column vectors) of a value
// with matrix R, translation t and scale s:
//   K[i][j] = R[j][i] (i, j < 3), K[i][3] = t[i] / s,
//   K[3][0..2] = 0, K[3][3] = 1 / s,
// so that the kernel maps p to s.(p.R) + t as the value does. R need not be a
// rotation: stretches and shears in R are carried over as they are.
#pragma once

#include "platform/mgXform_c.h"
#include "session/gcExport.h"

// A new kernel transform for *xform into *transf; the caller owns it. Returns
// 1 when made; 0 with *transf = 0 when an argument is null, abs(s) < 1e-8
// (no kernel call) or the kernel refuses the matrix (a singular R).
GC_API int gc_makeTransf(const mgXform_c* xform, int* transf);

// Reads the kernel transform into *xform (R, t and s as gc_makeTransf wrote
// them). Returns 1 when read; 0 with *xform unchanged for a null tag or
// pointer, a tag that is not a transform, or a matrix whose last entry is 0.
GC_API int gc_readTransf(int transf, mgXform_c* xform);
