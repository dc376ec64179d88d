// The workers of projecting sketches onto faces: the curves where two faces
// meet, the curves where a swept sketch meets a target sheet with the
// identities of the faces that gave them, and the chain test of a result.
#pragma once

#include "session/gcExport.h"

class CDWordArray;
class gcBody_w;
class gcCurve_w;
class gcEntityList_c;
class gcFace_w;
class gcWire_w;
class mgUnitVector_c;
class mgVector_c;
class utStatus_c;

// The workers of gcWire_w::projectFaces and gcWire_w::projectSketch, with
// the wire first and the members' other arguments; see there.
GC_API int gc_doProjectFaces(gcWire_w* wire, gcEntityList_c& targetFaces, mgVector_c& direction,
                             gcCurve_w*** curves, CDWordArray& sourceIds, CDWordArray& targetIds,
                             utStatus_c* status);
GC_API int gc_doProjectSketch(gcWire_w* wire, gcBody_w* sketch, mgUnitVector_c& sketchDirection,
                              mgUnitVector_c& wireDirection, gcCurve_w*** curves,
                              CDWordArray& sketchIds, CDWordArray& wireIds);

// The curves where the two faces meet, within both: each in B-curve form
// at tolerance 1.0, lines and circles kept as they are. *curves := a new[]
// array of them (the caller deletes it with delete[]; the curves are the
// caller's too); returns their number. No curve, a null face or a kernel
// failure: 0, *curves not written. Points where the faces only touch are
// dropped.
GC_API int gc_curvesFromFaceIntersection(gcFace_w* first, gcFace_w* second, gcCurve_w*** curves);

// The curves where every face S of the swept body meets every face T of
// the target sheet (both with a surface; S outer, T inner): per curve, in
// order, S's "FROM_EDGE_ID" value into sourceIds and T's "TRACK_FACE" value
// into targetIds (0 for a face without one; each array may be null).
// *curves := a new[] array with room for at least 40 curves (delete[]) and
// the count returned, when the curves pass gc_curvesFormChain; otherwise
// every curve is deleted, *curves := null and 0. Neither body is changed.
GC_API int gc_intersectProjection(gcBody_w* swept, gcBody_w* target, gcCurve_w*** curves,
                                  CDWordArray* sourceIds, CDWordArray* targetIds);

// 1 when the curves may form a chain at the first curve's ends: with two
// curves or fewer always; otherwise neither end of the first curve is
// shared by more than one other curve. Only the first curve's ends are
// examined.
GC_API int gc_curvesFormChain(int count, gcCurve_w** curves);
