// THIKEN: a sheet body thickened into a solid in place.
//
// OCCT's simple thick solid keeps the sheet where it is and adds the cap at
// the offset, with a side face generated from each boundary edge. Thickness
// on both sides first moves the sheet back (an exact offset of its faces)
// and then thickens by the whole; the sheet's own faces and edges are then
// carried onto the front cap and the back cap's edges by a history of our
// own, so that they stay the entities the caller holds.
#include <BRepGProp.hxx>
#include <BRepOffsetAPI_MakeOffsetShape.hxx>
#include <BRepOffsetAPI_MakeThickSolid.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <cmath>

#include "kernel/api/pk_body_local.h"
#include "kernel/src/body/LocalEdit.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/core/InputChecks.h"
#include "kernel/src/lists/ListPayload.h"

using noxk::Session;

namespace {

constexpr double kMinThickness = 1e-7;

// The single image of s in the maker (itself when the maker left it).
TopoDS_Shape imageOf(BRepBuilderAPI_MakeShape& maker, const TopoDS_Shape& s) {
  const TopTools_ListOfShape& m = maker.Modified(s);
  if (!m.IsEmpty()) return m.First();
  const TopTools_ListOfShape& g = maker.Generated(s);
  if (!g.IsEmpty()) return g.First();
  return s;
}

TopoDS_Shape firstGenerated(BRepBuilderAPI_MakeShape& maker, const TopoDS_Shape& s) {
  const TopTools_ListOfShape& g = maker.Generated(s);
  return g.IsEmpty() ? TopoDS_Shape() : g.First();
}

double volumeOf(const TopoDS_Shape& s) {
  GProp_GProps g;
  BRepGProp::VolumeProperties(s, g);
  return g.Mass();
}

// The edges of the sheet that bound it (used by one face only).
std::vector<TopoDS_Shape> boundaryEdges(const TopoDS_Shape& sheet) {
  TopTools_IndexedDataMapOfShapeListOfShape faces;
  TopExp::MapShapesAndAncestors(sheet, TopAbs_EDGE, TopAbs_FACE, faces);
  std::vector<TopoDS_Shape> out;
  for (int i = 1; i <= faces.Extent(); ++i) {
    TopTools_IndexedMapOfShape distinct;
    for (const TopoDS_Shape& f : faces(i)) distinct.Add(f);
    if (distinct.Extent() == 1 && !BRep_Tool::Degenerated(TopoDS::Edge(faces.FindKey(i))))
      out.push_back(faces.FindKey(i));
  }
  return out;
}

struct Thick {
  TopoDS_Shape solid;
  Handle(BRepTools_History) history = new BRepTools_History;
  std::vector<TopoDS_Shape> sideFaces;  // per boundary edge
  std::vector<TopoDS_Shape> faceCaps;   // per sheet face: the cap opposite its own
};

bool thicken(const TopoDS_Shape& sheet, double front, double back, Thick* out) {
  std::vector<TopoDS_Shape> edges = boundaryEdges(sheet);
  std::vector<TopoDS_Shape> faces;
  for (TopExp_Explorer ex(sheet, TopAbs_FACE); ex.More(); ex.Next()) faces.push_back(ex.Current());
  const bool both = front > 0 && back > 0;
  TopoDS_Shape base = sheet;
  BRepOffsetAPI_MakeOffsetShape moveBack;
  if (both) {
    moveBack.PerformBySimple(sheet, -back);
    if (!moveBack.IsDone()) return false;
    base = moveBack.Shape();
  }
  BRepOffsetAPI_MakeThickSolid thick;
  thick.MakeThickSolidBySimple(base, back > 0 && front == 0 ? -back : front + back);
  if (!thick.IsDone() || thick.Shape().IsNull()) return false;
  out->solid = thick.Shape();
  // OCCT orients the solid by the offset's side; material must be inside.
  if (volumeOf(out->solid) < 0) out->solid.Reverse();

  // The side face of a boundary edge is the face of the solid beside it
  // that is not a cap.
  TopTools_IndexedDataMapOfShapeListOfShape facesOfEdge;
  TopExp::MapShapesAndAncestors(out->solid, TopAbs_EDGE, TopAbs_FACE, facesOfEdge);
  for (const TopoDS_Shape& e : edges) {
    const TopoDS_Shape onBase = both ? imageOf(moveBack, e) : e;
    TopoDS_Shape side;
    if (const TopTools_ListOfShape* beside = facesOfEdge.Seek(onBase))
      for (const TopoDS_Shape& f : *beside) {
        bool cap = false;
        for (TopExp_Explorer ex(base, TopAbs_FACE); ex.More() && !cap; ex.Next())
          cap = ex.Current().IsSame(f);
        if (!cap && side.IsNull()) side = f;
      }
    out->sideFaces.push_back(side);
    if (both) out->history->AddModified(e, onBase);
  }
  for (const TopoDS_Shape& f : faces) {
    const TopoDS_Shape onBase = both ? imageOf(moveBack, f) : f;
    const TopoDS_Shape cap = firstGenerated(thick, onBase);
    if (both) {
      // The sheet's face goes on as the front cap; the back cap is new.
      out->history->AddModified(f, cap);
      out->faceCaps.push_back(onBase);
    } else {
      out->faceCaps.push_back(cap);
    }
  }
  // Inner edges and the vertices of a sheet thickened both ways lie on the
  // back cap now.
  if (both) {
    TopTools_IndexedMapOfShape inner;
    TopExp::MapShapes(sheet, TopAbs_EDGE, inner);
    for (int i = 1; i <= inner.Extent(); ++i) {
      if (std::find(edges.begin(), edges.end(), inner(i)) != edges.end()) continue;
      out->history->AddModified(inner(i), imageOf(moveBack, inner(i)));
    }
    TopTools_IndexedMapOfShape vertices;
    TopExp::MapShapes(sheet, TopAbs_VERTEX, vertices);
    for (int i = 1; i <= vertices.Extent(); ++i)
      out->history->AddModified(vertices(i), imageOf(moveBack, vertices(i)));
  }
  return true;
}

}  // namespace

extern "C" {

void THIKEN(const PK_ENTITY_t* body, const double* front, const double* back, const int* option,
            const double* tolerance, const int* limit, PK_ENTITY_t* edges,
            PK_ENTITY_t* sideFaces, PK_ENTITY_t* caps, int* state, int* ifail) {
  (void)option;
  (void)limit;
  NOXK_KI_ENTRY("THIKEN", ifail, true, [&]() -> int {
    if (!body || !front || !back || !tolerance || !edges || !sideFaces || !caps || !state)
      return KERR_null_argument;
    *edges = *sideFaces = *caps = 0;
    *state = 0;
    Session& s = Session::get();
    int code = 0;
    noxk::BodyPayload* b = noxk::findBody(s, *body, &code);
    if (!b) return code;
    if (b->kind != TOKEN_BODY_sheet) return KERR_wrong_class;
    if (!std::isfinite(*front) || !std::isfinite(*back) || *front < 0 || *back < 0 ||
        *front + *back <= kMinThickness || !std::isfinite(*tolerance) || *tolerance <= 0)
      return KERR_bad_argument;
    if (int c = noxk::firstFailure({noxk::valueCode(*front), noxk::valueCode(*back)})) return c;

    // The sheet's edges and faces as tags now: the lists name them.
    std::vector<TopoDS_Shape> edgeShapes = boundaryEdges(b->shape);
    std::vector<TopoDS_Shape> faceShapes;
    for (TopExp_Explorer ex(b->shape, TopAbs_FACE); ex.More(); ex.Next())
      faceShapes.push_back(ex.Current());
    std::vector<int> edgeTags = noxk::tagsShown(s, *body, PK_CLASS_edge, edgeShapes);
    std::vector<int> faceTags = noxk::tagsShown(s, *body, PK_CLASS_face, faceShapes);

    Thick t;
    bool done = false;
    try {
      done = thicken(b->shape, *front, *back, &t);
    } catch (const Standard_Failure&) {
      done = false;
    }
    if (!done || edgeTags.size() != edgeShapes.size()) {
      *state = LOCAL_state_failed;
      return KERR_ok;
    }
    std::vector<int> made;
    try {
      *edges = noxk::newIntList(s, LIST_TYPE_tag, std::vector<int>{}, &made);
      *sideFaces = noxk::newIntList(s, LIST_TYPE_tag, std::vector<int>{}, &made);
      *caps = noxk::newIntList(s, LIST_TYPE_tag, std::vector<int>{}, &made);
    } catch (...) {
      for (int tag : made) s.entities().destroy(s, tag);
      *edges = *sideFaces = *caps = 0;
      throw;
    }
    noxk::replaceShape(s, *body, t.solid, t.history, TOKEN_BODY_solid);
    std::vector<int> sides = noxk::tagsShown(s, *body, PK_CLASS_face, t.sideFaces);
    std::vector<int> opposite = noxk::tagsShown(s, *body, PK_CLASS_face, t.faceCaps);
    std::vector<int> sources = edgeTags, images = sides;
    sources.insert(sources.end(), faceTags.begin(), faceTags.end());
    images.insert(images.end(), opposite.begin(), opposite.end());
    std::vector<int> capTags = faceTags;
    capTags.insert(capTags.end(), opposite.begin(), opposite.end());
    noxk::findList(s, *edges, LIST_TYPE_tag, &code)->ints.assign(sources.begin(), sources.end());
    noxk::findList(s, *sideFaces, LIST_TYPE_tag, &code)->ints.assign(images.begin(), images.end());
    noxk::findList(s, *caps, LIST_TYPE_tag, &code)->ints.assign(capTags.begin(), capTags.end());
    *state = LOCAL_state_ok;
    return KERR_ok;
  });
}

}  // extern "C"
