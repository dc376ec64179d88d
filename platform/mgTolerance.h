// The comparison tolerances the value types use when a caller gives none
// (a negative tolerance argument means "the default").
#pragma once

namespace mg {

// Points closer than this are one point. The kernel places geometry to about
// 1e-7 (its confusion distance), so equality must be a little coarser than
// that to treat kernel-coincident points as equal, yet far below any real
// feature size.
constexpr double linearTolerance = 1e-6;

// Two directions are parallel when the sine of the angle between them is at
// most this. A direction taken from two kernel points 1e-7 apart at a
// distance of 0.1 or more is off by at most 1e-6, so it still counts.
constexpr double angularTolerance = 1e-6;

// A vector shorter than this has no direction. With coordinates up to 1e3,
// rounding leaves errors near 1e-13 in a difference of points; below 1e-10
// a normalised direction would carry errors of 1e-3 and more.
constexpr double nullLength = 1e-10;

// A matrix entry or scale within this of the identity's counts as the
// identity: a rotation this small moves a point 1e3 away by about 1e-6, the
// point tolerance.
constexpr double identityTolerance = 1e-9;

// The tolerance to use for a caller's argument: the default when negative.
inline double resolveTolerance(double tol, double fallback) { return tol < 0.0 ? fallback : tol; }

}  // namespace mg
