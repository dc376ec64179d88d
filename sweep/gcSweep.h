// Linear sweeps of profiles: the profile sheet every sweep starts from, the
// sweep of a closed profile into a solid and of a wire into a sheet, and the
// helpers that carry the host's edge identities onto the swept faces.
//
// A profile is a sheet body whose first face is bounded by a closed planar
// wire. Sweeps never consume their inputs: they work on a sheet copied from
// the profile's face, or on a copy of the wire, which becomes the result.
// Failures give null without a status (the caller reports them).
#pragma once

#include "session/gcExport.h"

class gcBody_w;
class gcEdge_w;
class gcEntityList_c;
class gcFace_w;
class gcSurface_w;
class mgVector_c;

// The kind of body a sweep or loft makes.
enum gcBodyType : int {
  gcSolidBody = 0,  // a closed profile swept into a solid
  gcSheetBody = 1   // an open or closed wire swept into a sheet
};

// A new sheet (the caller's) copied from the profile's first face, its
// normal turned against direction; null for a profile that is not a sheet
// (trace "Wrong bodyIn"), a face that is not planar (trace "Wrong surface
// fitted"), a face without a surface, or a copy the kernel cannot make.
// normal (may be null) receives the plane's normal, negated with the sheet.
GC_API gcBody_w* gc_makeSheetFromPlanarWire(gcBody_w* profile, const mgVector_c* direction,
                                            mgVector_c* normal);

// 1 when both edges have the same curve type, start point and end point
// and, with midPoints non-zero, the same mid point; an edge and its reverse
// are not the same.
GC_API int gc_sameEdges(gcEdge_w* a, gcEdge_w* b, int midPoints);

// A new solid (the caller's) swept from the profile along vector, or null.
// sideFaces (may be null) gets one entry per profile edge in the profile's
// edge order: the side face swept from it, carrying its identities
// ("FROM_EDGE_ID" and the others, "SOURCEEDGE_ID"), null where no sheet edge
// matched. endFaces (may be null) gets the face at the far end (the
// profile's face carried there) and then the face at the start. source (may
// be null) is the body whose faces "SOURCEEDGE_ID" kind 7 names: the side
// face then lies on a copy of that face's surface and the kind becomes 8.
// The profile is not changed. On a failed kernel sweep
// the sheet made for it is deleted and the lists are as they were.
GC_API gcBody_w* gc_GenericSweep(gcBody_w* profile, mgVector_c* vector, gcEntityList_c* sideFaces,
                                 gcEntityList_c* endFaces, const gcBody_w* source);

// A new sheet (the caller's) swept from a copy of the wire along vector, or
// null. sideFaces (may be null) gets the swept faces in the kernel's order,
// each with the identities of its edge (its parent sketch entity instead
// when parentEnt is non-zero). A wire carrying "FLIP_SWEEP_FROM_WIRE" gives
// a negated sheet and loses the attribute.
GC_API gcBody_w* gc_SweepOpenWire(gcBody_w* wire, mgVector_c* vector, gcEntityList_c* sideFaces,
                                  int parentEnt);

// The trace hook of the sweeps: it does nothing.
GC_API void gc_sweepTrace(const char* text);

// With the environment's match-bodies switch on and a "SOURCEEDGE_ID" on the
// edge naming an entity (value 1 non-zero): the face gets a new
// "SOURCEEDGE_ID" of the same values with value 3 cleared and kinds 1 to 4
// made 3.
GC_API void gc_copySourceEdgeId(gcEdge_w* edge, gcFace_w* face);

// 1 when the normals of the two surfaces at the feet of the edge's mid point
// point the same way (a positive dot product), else 0.
GC_API int gc_surfacesSameSense(gcSurface_w* a, gcSurface_w* b, gcEdge_w* edge);

// The face a sweep left at its start: searching the body's faces from the
// last, the first that is neither the profile face nor a lateral face, is
// planar and carries no "FROM_EDGE_ID"; null when none.
GC_API gcFace_w* gc_findSweepEndFace(gcBody_w* body, const gcEntityList_c& lateral,
                                     gcFace_w* profileFace);

// Removes every "SOURCEEDGE_ID" from the edges of the face.
GC_API void gc_clearFaceEdgeAttribute(gcFace_w* face);
