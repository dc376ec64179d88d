// Wire bodies built from loose edges or curves with the host's edge
// identities, the edges of a face in loop order, and a transform entity's
// value.
#pragma once

#include "platform/mgXform_c.h"
#include "session/gcExport.h"

class CDWordArray;
class gcBody_w;
class gcCurve_w;
class gcEdge_w;
class gcEntityList_c;
class gcFace_w;

// A new wire body (the caller's) of a copy of each curve scribed between
// its end points onto a minimum body; a trimmed curve is scribed on a copy
// of its base between its own ends. Curves whose ends meet share vertices;
// a chain that closes one planar loop gives a sheet of one face. With
// joinAsOne and more than one curve they are first joined into one B-curve
// (each is scribed when the join fails). ids (may be null) gives the first
// new edge of curve i the "EDGE_ID" ids[i]; firstEdge (may be null) gets the
// first curve's edge; setParam18 switches kernel interface parameter 18 on
// around each scribe and back. orderedEdges (may be null) gets the body's
// edges in the order of the curves. Null for a null or empty array, a null
// curve, or a copy, parameter read or scribe the kernel refuses (nothing is
// left behind); the curves are never changed.
GC_API gcBody_w* gc_makeBodyFromCurves(int n, gcCurve_w** curves, int joinAsOne, CDWordArray* ids,
                                       gcEdge_w** firstEdge, int setParam18,
                                       gcEntityList_c* orderedEdges);

// A new wire body from the edges' geometry, in order: a B-curve edge gives
// a copy of its curve (its trimmed curve when the edge covers only part of
// it); a line or circle edge, and with keepEllipses an ellipse edge, gives
// its trimmed curve unless allBsplines is set; every other edge the B-curve
// form of its trimmed curve (within 1e-5; lines and circles stay as they
// are). Null edges and edges without a curve are left out, and ids apply to
// the curves made, in order. Then as gc_makeBodyFromCurves with joinAsOne
// and ids. Null for n <= 0 or when no body can be made; the edges are never
// changed.
GC_API gcBody_w* gc_makeBodyFromEdges(int n, gcEdge_w** edges, int allBsplines, int joinAsOne,
                                      CDWordArray* ids, int keepEllipses);

// The edges of the face's first loop in fin order into a new array
// (delete[]); their number. 0 and *edges untouched for a null face or
// pointer, or a face without loops.
GC_API int gc_getOrderedEdges(gcFace_w* face, gcEdge_w*** edges);

// Cuts the body back in place to the part that the edges (of the body)
// fence off round the faces: the kernel's trim (kernel/api/pk_body_local.h,
// PK_BODY_trim) under the kernel lock, the arguments passed on as they are.
// The kept faces keep their tags; the rest of the body dies. The kernel's
// code: 0 when the body was trimmed, otherwise the body is as it was.
GC_API int gc_trimBody(gcBody_w* body, int nEdges, gcEdge_w* const* edges, int nFaces,
                       gcFace_w* const* faces, int option);

// The value of a kernel transform entity; the identity for a tag that is
// no transform.
GC_API mgXform_c gc_getXform(int transform);
