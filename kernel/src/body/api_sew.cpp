// PK_BODY_sew_bodies: sheets sewn together across gaps up to a width
// (OCCT's BRepBuilderAPI_Sewing). Every face, edge and vertex carries its
// tag and attributes across through the history routine, so identities on
// the sewn faces survive.
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_DataMapOfShapeInteger.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <algorithm>
#include <cmath>
#include <set>

#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/Boolean.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/core/Memory.h"

using noxk::Session;

namespace {

// True when every edge of the shell has two faces in it (seams and
// degenerate edges apart): the shell closes a volume.
bool closedShell(const TopoDS_Shape& shell) {
  TopTools_IndexedDataMapOfShapeListOfShape faces;
  TopExp::MapShapesAndAncestors(shell, TopAbs_EDGE, TopAbs_FACE, faces);
  for (int i = 1; i <= faces.Extent(); ++i) {
    const TopoDS_Edge& e = TopoDS::Edge(faces.FindKey(i));
    if (BRep_Tool::Degenerated(e)) continue;
    if (faces(i).Extent() < 2) {
      // A seam is used twice by its one face.
      const TopoDS_Face& f = TopoDS::Face(faces(i).First());
      if (!BRep_Tool::IsClosed(e, f)) return false;
    }
  }
  return true;
}

struct Lump {
  TopoDS_Shape shape;
  bool sewn = false;
};

}  // namespace

extern "C" {

PK_ERROR_code_t PK_BODY_sew_bodies(int n_bodies, const PK_ENTITY_t* bodies, double gap_width,
                                   const PK_BODY_sew_bodies_o_t* options, int* n_sewn,
                                   PK_ENTITY_t** sewn, int* n_unsewn, PK_ENTITY_t** unsewn,
                                   int* n_problems, PK_ENTITY_t** problems) {
  NOXK_PK_ENTRY("PK_BODY_sew_bodies", true, [&]() -> int {
    if (!n_sewn || !sewn || !n_unsewn || !unsewn || !n_problems || !problems)
      return KERR_null_argument;
    *n_sewn = *n_unsewn = *n_problems = 0;
    *sewn = *unsewn = *problems = nullptr;
    if (n_bodies <= 0 || !bodies) return n_bodies < 0 ? KERR_bad_argument : KERR_null_argument;
    if (!std::isfinite(gap_width) || gap_width <= 0) return KERR_bad_argument;
    bool wantSolids = true;
    if (options) {
      if (options->o_t_version != 3 || options->method != SEW_method_standard)
        return KERR_bad_argument;
      if (options->result != SEW_result_solids && options->result != SEW_result_sheets)
        return KERR_bad_argument;
      wantSolids = options->result == SEW_result_solids;
    }
    Session& s = Session::get();
    std::vector<noxk::BodyPayload*> inputs;
    std::set<int> seen;
    for (int i = 0; i < n_bodies; ++i) {
      int code = 0;
      noxk::BodyPayload* b = noxk::findBody(s, bodies[i], &code);
      if (!b) return code;
      if (b->kind != TOKEN_BODY_sheet && b->kind != TOKEN_BODY_solid) return KERR_wrong_class;
      if (!seen.insert(bodies[i]).second) return KERR_bad_argument;
      inputs.push_back(b);
    }

    BRepBuilderAPI_Sewing sewing(gap_width);
    sewing.SetNonManifoldMode(Standard_False);
    for (noxk::BodyPayload* b : inputs) sewing.Add(b->shape);
    sewing.Perform();
    const TopoDS_Shape result = sewing.SewedShape();
    if (result.IsNull()) return KERR_boolean_failed;

    // What became of every face, edge and vertex, and which input each
    // result face came from.
    Handle(BRepTools_History) history = new BRepTools_History;
    TopTools_DataMapOfShapeInteger inputOfFace;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      for (TopAbs_ShapeEnum type : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX}) {
        TopTools_IndexedMapOfShape subs;
        TopExp::MapShapes(inputs[i]->shape, type, subs);
        for (int k = 1; k <= subs.Extent(); ++k) {
          const TopoDS_Shape& sub = subs(k);
          TopoDS_Shape image = sub;
          if (sewing.IsModifiedSubShape(sub)) image = sewing.ModifiedSubShape(sub);
          if (image.IsNull()) {
            history->Remove(sub);
            continue;
          }
          if (!image.IsSame(sub)) history->AddModified(sub, image);
          if (type == TopAbs_FACE) inputOfFace.Bind(image, static_cast<int>(i));
        }
      }
    }

    // The lumps: each shell, closed into a solid where solids are wanted;
    // faces outside any shell stand alone.
    std::vector<Lump> lumps;
    BRep_Builder builder;
    for (TopExp_Explorer ex(result, TopAbs_SHELL); ex.More(); ex.Next()) {
      TopoDS_Shell shell = TopoDS::Shell(ex.Current());
      Lump lump;
      lump.shape = shell;
      const bool closed = closedShell(shell);
      if (wantSolids && closed) {
        shell.Closed(Standard_True);
        BRepBuilderAPI_MakeSolid solid(shell);
        if (solid.IsDone()) {
          TopoDS_Solid made = solid.Solid();
          BRepLib::OrientClosedSolid(made);
          lump.shape = made;
          lump.sewn = true;
        }
      } else if (!wantSolids) {
        std::set<int> from;
        for (TopExp_Explorer f(shell, TopAbs_FACE); f.More(); f.Next())
          if (const int* i = inputOfFace.Seek(f.Current())) from.insert(*i);
        lump.sewn = from.size() > 1;
      }
      lumps.push_back(lump);
    }
    for (TopExp_Explorer ex(result, TopAbs_FACE, TopAbs_SHELL); ex.More(); ex.Next()) {
      TopoDS_Shell shell;
      builder.MakeShell(shell);
      builder.Add(shell, ex.Current());
      lumps.push_back(Lump{shell, false});
    }
    std::stable_partition(lumps.begin(), lumps.end(), [](const Lump& l) { return l.sewn; });

    noxk::Remodel plan;
    plan.inputs.assign(bodies, bodies + n_bodies);
    for (const Lump& l : lumps) plan.pieces.push_back(l.shape);
    plan.keep = plan.pieces.empty() ? 0 : noxk::targetLump(*inputs[0], plan.pieces, history);
    plan.history = history;
    const std::size_t nSewn =
        static_cast<std::size_t>(std::count_if(lumps.begin(), lumps.end(), [](const Lump& l) { return l.sewn; }));
    // The caller's arrays before anything changes.
    PK_ENTITY_t* sewnArray = nSewn ? noxk::newCallerArray<PK_ENTITY_t>(nSewn) : nullptr;
    PK_ENTITY_t* unsewnArray = nullptr;
    try {
      if (lumps.size() > nSewn)
        unsewnArray = noxk::newCallerArray<PK_ENTITY_t>(lumps.size() - nSewn);
    } catch (...) {
      noxk::releaseCallerArray(sewnArray);
      throw;
    }
    std::vector<int> made;
    try {
      noxk::remodel(s, plan, &made);
    } catch (...) {
      noxk::releaseCallerArray(sewnArray);
      noxk::releaseCallerArray(unsewnArray);
      throw;
    }
    for (std::size_t i = 0; i < made.size(); ++i) {
      if (i < nSewn) sewnArray[i] = made[i];
      else unsewnArray[i - nSewn] = made[i];
    }
    *sewn = sewnArray;
    *unsewn = unsewnArray;
    *n_sewn = static_cast<int>(nSewn);
    *n_unsewn = static_cast<int>(made.size() - nSewn);
    return KERR_ok;
  });
}

}  // extern "C"
