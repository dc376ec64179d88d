// Small kernel helpers of the geometry wrappers: a trimmed curve's base, and
// a piece that takes over the base made for it. Deleting and owning
// temporaries: session/detail/gcKernelTemp.h.
#pragma once

#include "session/detail/gcKernelTemp.h"

namespace gc_detail {

// The curve's parameter range (ENCUPA) into range, and its two form tokens
// into forms when given; false when the kernel refuses the tag.
bool curveRange(int curve, double range[2], int forms[2] = nullptr);

// The base of a trimmed curve (OUTRCU), or 0 when the tag is not a live
// trimmed curve.
int trimmedBase(int tag);

// A trimmed curve from t0 to t1 on base, a curve this scope made for the
// piece alone: the piece takes it over, so that it goes when the piece is
// deleted. Null when the kernel refuses the piece; base is then still the
// scope's, to be deleted with it.
int trimOnOwnBase(KernelTemp& base, double t0, double t1);

// A copy of the curve scribed between p0 and p1 (three reals each) onto a
// new minimum body, held by body: a body whose one edge a pick ray can meet.
// False when the kernel refuses; body then holds what was made, if anything.
bool scribedCopy(int curve, const double* p0, const double* p1, KernelTemp& body);

}  // namespace gc_detail
