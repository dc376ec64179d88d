/*
 * Sews the input bodies together within a given width and describes the outcome as a plan of
 * pieces. The images of the inputs' sub-shapes first become a history and a map from result face
 * to input; the lump step then reads that map to see which shells join several inputs. Lumps are
 * sorted before the plan is filled, so one index means the same piece in plan.pieces, sewn and
 * open.
 */
#include "kernel/src/body/Sewing.h"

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

namespace noxk {

namespace {

// The edges of the shell with one face in it (seams and degenerate edges
// apart): none when the shell closes a volume.
int freeEdges(const TopoDS_Shape& shell) {
  TopTools_IndexedDataMapOfShapeListOfShape faces;
  TopExp::MapShapesAndAncestors(shell, TopAbs_EDGE, TopAbs_FACE, faces);
  int open = 0;
  for (int i = 1; i <= faces.Extent(); ++i) {
    const TopoDS_Edge& e = TopoDS::Edge(faces.FindKey(i));
    if (BRep_Tool::Degenerated(e)) continue;
    if (faces(i).Extent() < 2) {
      // A seam is used twice by its one face.
      const TopoDS_Face& f = TopoDS::Face(faces(i).First());
      // For an open tube made of one cylindrical face, the seam does not count but the two end
      // circles do, giving 2.
      if (!BRep_Tool::IsClosed(e, f)) ++open;
    }
  }
  return open;
}

// With solids wanted, sewn means the shell closed and became a solid; otherwise it means the shell
// holds faces of more than one input.
struct Lump {
  TopoDS_Shape shape;
  bool sewn = false;
  int open = 0;
};

}  // namespace

int planSewing(const std::vector<int>& tags, const std::vector<BodyPayload*>& inputs, double width,
               bool wantSolids, SewPlan* out) {
  BRepBuilderAPI_Sewing sewing(width);
  sewing.SetNonManifoldMode(Standard_False);
  for (BodyPayload* b : inputs) sewing.Add(b->shape);
  sewing.Perform();
  const TopoDS_Shape result = sewing.SewedShape();
  // Only a null shape is a failure. Inputs that did not join still give KERR_ok, with their lumps
  // marked as not sewn.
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
        // IsSame ignores orientation, so a sub-shape that was merely reversed is not recorded as
        // modified.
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
    lump.open = freeEdges(shell);
    const bool closed = lump.open == 0;
    if (wantSolids && closed) {
      shell.Closed(Standard_True);
      BRepBuilderAPI_MakeSolid solid(shell);
      if (solid.IsDone()) {
        TopoDS_Solid made = solid.Solid();
        // A closed shell can face either way; this turns the solid so that it encloses the finite
        // volume and not the space around it.
        BRepLib::OrientClosedSolid(made);
        lump.shape = made;
        lump.sewn = true;
      }
    } else if (!wantSolids) {
      // Faces from inputs 0, 0 and 1 give the set {0, 1}, so the shell counts as sewn; faces from
      // input 0 alone do not.
      std::set<int> from;
      for (TopExp_Explorer f(shell, TopAbs_FACE); f.More(); f.Next())
        if (const int* i = inputOfFace.Seek(f.Current())) from.insert(*i);
      lump.sewn = from.size() > 1;
    }
    lumps.push_back(lump);
  }
  // The third argument skips faces inside shells, which are already lumps. Each loose face gets a
  // shell of its own, so every piece is a shell or a solid.
  for (TopExp_Explorer ex(result, TopAbs_FACE, TopAbs_SHELL); ex.More(); ex.Next()) {
    TopoDS_Shell shell;
    builder.MakeShell(shell);
    builder.Add(shell, ex.Current());
    lumps.push_back(Lump{shell, false, freeEdges(shell)});
  }
  // Sewn lumps come first and the order within each group is kept: flags no, yes, no, yes put the
  // old lumps 1, 3, 0, 2 in that order. This must precede the loop below, since plan.keep is
  // chosen from the sorted pieces.
  std::stable_partition(lumps.begin(), lumps.end(), [](const Lump& l) { return l.sewn; });

  Remodel& plan = out->plan;
  plan.inputs = tags;
  for (const Lump& l : lumps) {
    plan.pieces.push_back(l.shape);
    out->sewn.push_back(l.sewn);
    out->open.push_back(l.open);
  }
  // The first input decides which piece is kept, traced through the history, which therefore has
  // to be complete by now. With no pieces, keep is 0 and refers to nothing.
  plan.keep = plan.pieces.empty() ? 0 : targetLump(*inputs[0], plan.pieces, history);
  plan.history = history;
  return KERR_ok;
}

}  // namespace noxk
