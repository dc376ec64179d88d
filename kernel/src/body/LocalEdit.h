// What the local edits of bodies share: the body behind a face list, the
// faces' shapes, replacing a body's shape through the history routine and
// finding the edges an edit made.
#pragma once

#include <BRepTools_History.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Shape.hxx>
#include <vector>

#include "kernel/src/body/BodyPayload.h"

namespace noxk {

// Faces named by tags, all of one body (found into *bodyTag).
struct FaceSet {
  int bodyTag = 0;
  BodyPayload* body = nullptr;
  std::vector<int> tags;
  std::vector<TopoDS_Shape> faces;  // as the body has them
};
// The faces of the tags: KERR_bad_tag, KERR_wrong_class (not a face),
// KERR_bad_argument (none, repeats, faces of several bodies).
int readFaces(Session& s, const std::vector<int>& tags, FaceSet* out);
// The members of a kernel tag list, or of one face, read as above.
int readFaceList(Session& s, int listOrFace, FaceSet* out);

// Replaces the body's shape by the result (one piece), carrying tags over
// with the history; kind 0 keeps the body's kind.
void replaceShape(Session& s, int bodyTag, const TopoDS_Shape& result,
                  const Handle(BRepTools_History) & history, int kind = 0);

// The edges of `after` that are neither edges of `before` nor images of
// them in the history: what the edit made.
std::vector<TopoDS_Shape> madeEdges(const TopoDS_Shape& before, const TopoDS_Shape& after,
                                    const Handle(BRepTools_History) & history);

// The tags of those of the shapes (edges, faces or vertices, by cls) that
// the body's view shows now, in the order given.
std::vector<int> tagsShown(Session& s, int bodyTag, int cls, const std::vector<TopoDS_Shape>& shapes);

// The body's shape split along the edges (which lie on its faces): OCCT's
// splitter with the edges as tools, so faces are cut but no solid is. A
// face OCCT cuts at a hidden seam as well is joined again there (the
// history says so). False when OCCT fails.
bool splitAlong(BodyPayload& body, const TopoDS_Shape& edges, double fuzzy,
                TopoDS_Shape* result, Handle(BRepTools_History) * history);

}  // namespace noxk

namespace noxk {

// Faces taken out of a shape and the wounds healed by growing the faces
// round them (OCCT's defeaturing): the result and its history; false when
// OCCT cannot heal them or the result is not a sound body.
bool healAway(const TopoDS_Shape& shape, const std::vector<TopoDS_Shape>& faces,
              TopoDS_Shape* result, Handle(BRepTools_History) * history);
// The faces taken out with nothing healed: what remains, as one shell of
// the untouched faces (an open sheet).
TopoDS_Shape leaveOpen(const TopoDS_Shape& shape, const std::vector<TopoDS_Shape>& faces);

}  // namespace noxk
