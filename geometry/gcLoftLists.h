// The kernel real lists the lofted-surface call takes, made from B-curves:
// section parameters along a guide, an apex end, and end derivatives
// (radial from a point, towards another curve, tangent to adjacent faces).
// Each function returns the tag of a new kernel real list (type 10002) that
// the caller passes to the kernel and deletes afterwards, or 0 when it
// makes none (nothing is left behind then).
//
// Derivative lists hold three reals per knot point of the section (its
// points at the distinct knot values, in knot order); a periodic section
// leaves out its last knot point, the seam again.
#pragma once

#include "geometry/gcCurve_w.h"
#include "platform/mgPoint_c.h"
#include "platform/mgVector_c.h"
#include "session/gcExport.h"

class suObList;

// The guide's parameters of the n section points, one per section, each
// snapped to a knot value: the first knot point within 2e-6, 2e-5, 2e-4 or
// 2e-3 (tried in that order), else the knot value (never the first) nearest
// the point's own parameter. Ends within 1e-4 of the guide's ends become
// them. Without points, the guide's distinct knot values. A closed guide
// adds its last knot value; with `reversed` given, a section on the seam
// counts as the start and sections against the guide's direction give 0
// with *reversed = 1 (untouched on success). 0 for a point farther than
// 1e-6 from the guide.
GC_API int gc_makeBcurveParamList(gcCurve_w* guide, int n, mgPoint_c* points, int closed,
                                  int* reversed);
// The section's n x dim control reals with every control point at the apex
// (weights kept); 0 when the section is not a B-curve.
GC_API int gc_makeApexCtrlPointList(gcCurve_w* section, const mgPoint_c& apex);
// Per knot point K: s = K - centre; with `across`, the part of s across
// the unit direction, else |s| along the direction (turned with s); then
// negated when `negate` is set.
GC_API int gc_makeRadialDerivList(gcCurve_w* section, const mgPoint_c& centre,
                                  const mgVector_c& direction, int across, int negate);
// Per knot point K at knot value u: |K - other(u)| along the unit direction,
// turned with K - other(u), then negated when `negate` is set.
GC_API int gc_makeCurveOffsetDerivList(gcCurve_w* section, gcCurve_w* other,
                                       const mgVector_c& direction, int negate);
// Per knot point K: a direction D tangent to the first face of `faces`
// (gcFace_w*) that holds K within 1e-6 (at a corner knot, the direction
// away from K of a face edge that ends there and holds neither neighbour
// of K; elsewhere the face's direction across the section), scaled to
// |K - centre| and turned with K - centre, then negated when `negate` is
// set. 0 when a knot point lies on none of the faces.
GC_API int gc_makeFaceTangentDerivList(gcCurve_w* section, suObList* faces,
                                       const mgPoint_c& centre, int negate);
// The same with the lengths towards the knot point of `other` of the same
// index, a face tolerance of 1e-6 x scale, and corners at every knot of at
// least the corner multiplicity. 0 also when the two curves have different
// numbers of knot points.
GC_API int gc_makeFaceTangentDerivListToCurve(gcCurve_w* section, suObList* faces,
                                              gcCurve_w* other, int negate, double scale);
