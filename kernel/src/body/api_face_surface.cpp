// CRFASU: a face gets a surface. A face that has one keeps it (the call is
// harmless to repeat); a face without one (the face of a wire scribed onto
// a minimum body) gets the plane its boundary lies in, and the face is
// rebuilt on it through the history routine, so its tag and attributes and
// those of its edges stay.
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepLib.hxx>
#include <BRepLib_FindSurface.hxx>
#include <BRepTools_History.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Tool.hxx>
#include <BRepTools.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/History.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/lists/ListPayload.h"
#include "kernel/src/surface/SurfacePayload.h"

using noxk::Session;

namespace {

constexpr double kFitTolerance = 1e-6;

// The face on the plane its outer wire lies in, the other wires as holes.
bool fittedFace(const TopoDS_Face& face, TopoDS_Face* out) {
  TopoDS_Wire outer = BRepTools::OuterWire(face);
  if (outer.IsNull()) {
    TopExp_Explorer w(face, TopAbs_WIRE);
    if (!w.More()) return false;
    outer = TopoDS::Wire(w.Current());
  }
  BRepLib_FindSurface find(outer, kFitTolerance, Standard_True);
  if (!find.Found()) return false;
  Handle(Geom_Plane) plane = Handle(Geom_Plane)::DownCast(find.Surface());
  if (plane.IsNull()) return false;
  BRepBuilderAPI_MakeFace mk(plane, outer, Standard_True);
  for (TopExp_Explorer w(face, TopAbs_WIRE); w.More(); w.Next())
    if (!w.Current().IsSame(outer)) mk.Add(TopoDS::Wire(w.Current()));
  if (!mk.IsDone()) return false;
  TopoDS_Face made = mk.Face();
  BRepLib::BuildCurves3d(made);
  *out = made;
  return true;
}

}  // namespace

extern "C" {

void CRFASU(const PK_ENTITY_t* face, int* state, int* surfaceClass, PK_ENTITY_t* made,
            int* ifail) {
  NOXK_KI_ENTRY("CRFASU", ifail, true, [&]() -> int {
    if (!face || !state || !surfaceClass || !made) return KERR_null_argument;
    *state = FASU_failed;
    *surfaceClass = 0;
    *made = 0;
    Session& s = Session::get();
    noxk::Entity* e = s.entities().find(*face);
    if (!e) return KERR_bad_tag;
    if (e->cls != PK_CLASS_face) return KERR_wrong_class;
    noxk::SubRef ref;
    if (!noxk::findSubEntity(s, *face, &ref)) return KERR_bad_tag;
    const TopoDS_Face& current = TopoDS::Face(ref.key->shape);
    Handle(Geom_Surface) g = BRep_Tool::Surface(current);
    if (g.IsNull()) {
      TopoDS_Face fitted;
      if (!fittedFace(current, &fitted)) {
        // The boundary lies in no plane: the state says so, nothing changes.
        *made = noxk::newIntList(s, LIST_TYPE_tag, nullptr, 0);
        return KERR_ok;
      }
      BRepTools_ReShape reshape;
      reshape.Replace(current, fitted);
      Handle(BRepTools_History) history = reshape.History();
      noxk::Remodel plan;
      plan.inputs.assign(1, ref.bodyTag);
      plan.pieces.push_back(reshape.Apply(ref.body->shape));
      plan.history = history;
      int list = noxk::newIntList(s, LIST_TYPE_tag, nullptr, 0);
      std::vector<int> bodies;
      try {
        noxk::remodel(s, plan, &bodies);
      } catch (...) {
        s.entities().destroy(s, list);
        throw;
      }
      *made = list;
      g = BRep_Tool::Surface(fitted);
    } else {
      *made = noxk::newIntList(s, LIST_TYPE_tag, nullptr, 0);
    }
    while (auto t = Handle(Geom_RectangularTrimmedSurface)::DownCast(g)) g = t->BasisSurface();
    *surfaceClass = noxk::classOfSurface(g);
    *state = FASU_made;
    return KERR_ok;
  });
}

}  // extern "C"
