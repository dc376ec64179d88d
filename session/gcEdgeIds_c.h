// Edge identities kept in edge attributes, tracking values, and their
// propagation from an edge to another edge, to a face, and to the faces of a
// body swept from the edge. The edge wrapper's id members are these.
//
// Ids are unsigned 32-bit values; a composite id is first x 1000 + second in
// 32-bit unsigned arithmetic. Copies add one attribute per source attribute
// in the kernel's order and never remove a source.
#pragma once

#include "session/gcExport.h"

class gcTopEnt_w;

class GC_API gcEdgeIds_c {
 public:
  // Adds an "EDGE_ID" {id} (a further one when the edge has one already).
  static void assignId(gcTopEnt_w* edge, unsigned long id);
  static void assignCompId(gcTopEnt_w* edge, unsigned long first, unsigned long second);
  // The first "EDGE_ID"'s value; 0 when none.
  static unsigned long getId(gcTopEnt_w* edge);
  // Deletes the first "EDGE_ID" when it holds id; otherwise nothing.
  static void removeId(gcTopEnt_w* edge, unsigned long id);

  static void setTrackingId(gcTopEnt_w* edge, unsigned v);
  // The first "TRACK_EDGE"'s value; 0 when none.
  static unsigned getTrackingId(gcTopEnt_w* edge);
  // v 0: whether the edge has any "TRACK_EDGE"; else whether the first holds v.
  static int hasTrackingId(gcTopEnt_w* edge, unsigned v);
  // v 0, or hasTrackingId(v): deletes every "TRACK_EDGE"; otherwise nothing.
  static void removeTrackingId(gcTopEnt_w* edge, unsigned v);

  // The first "PARENT_SKETCH_ENT" value, when there is one, as a
  // "FROM_SKETCH_ENT_PTR" on the face.
  static void propagateParentEntAttribute(gcTopEnt_w* edge, gcTopEnt_w* face);
  // Edge ids, derived, closing and source ids onto other; other keeps the
  // larger of the two sketch tolerances.
  static void propagateToEdge(gcTopEnt_w* edge, gcTopEnt_w* other);
  // "FROM_EDGE_ID", "FROM_DERIVEDEDGE_ID" and "FROM_CLOSINGEDGE_ID" on the face.
  static void propagateToFace(gcTopEnt_w* edge, gcTopEnt_w* face);
  // Over the faces of a body swept from the edge, in the kernel's order: the
  // first face gets the edge's ids, each further face (and the first again
  // until `total` faces are labelled) a composite id id x 1000 + s, s = 1, 2,
  // ..., which the edge is given in turn. An edge without an id labels no
  // further face (no ids are invented); derived and closing ids go to every
  // face all the same.
  static void propagateToBody(gcTopEnt_w* edge, gcTopEnt_w* body, int total);
  // One "FROM_EDGE2_ID" per "EDGE_ID", same values and order.
  static void propagateEdge2Ids(gcTopEnt_w* edge, gcTopEnt_w* face);
  // One "FROM_DERIVEDEDGE_ID" / "FROM_CLOSINGEDGE_ID" (whole arrays) per
  // source; 1 when there was at least one.
  static int copyDerivedEdgeIds(gcTopEnt_w* edge, gcTopEnt_w* face);
  static int copyClosingEdgeIds(gcTopEnt_w* edge, gcTopEnt_w* face);
};
