// PK_FACE_project_to_sheet: the region a face covers on the plane z = 0 of a
// frame, seen along the frame's z axis.
//
// The face, placed in the frame, is put wholly below the plane and swept up
// along z past it; the plane then cuts the swept solid in exactly the
// face's shadow. Cutting a solid is OCCT's sturdiest way to this region: the
// outline of a curved face seen along z is not its boundary alone (a face's
// silhouette can lie inside it), and the cut finds it without computing it.
#include <BRepAlgoAPI_Common.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_GTransform.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Geom_Plane.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <gp.hxx>
#include <gp_Pln.hxx>
#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/api/pk_project.h"
#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/FaceAccess.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/transform/Similarity.h"
#include "kernel/src/transform/TransformEntity.h"

using noxk::Session;

namespace {

// The face is moved to end this far below the plane, and swept this much
// further than its own height, so that the plane crosses the swept solid
// between its two ends and never runs along one of them (a face already in
// the plane would otherwise be cut along its own surface).
constexpr double kBelow = 0.05;
constexpr double kBeyond = 0.1;
// A shadow smaller than this is a face seen edge-on: it covers nothing. The
// modelling tolerance is 1e-7, so a real region is far above its square.
constexpr double kMinArea = 1e-10;
// How closely the swept solid's volume must match the shadow's area times
// the sweep's length (below): OCCT integrates both by Gauss rules, exact
// for analytic faces and to far better than this for B-surfaces.
constexpr double kVolumeFit = 1e-4;

// A copy of the face where the frame puts it; null when the map fails.
TopoDS_Shape inFrame(const TopoDS_Face& face, const noxk::TransformPayload* t) {
  if (!t) return BRepBuilderAPI_Copy(face, Standard_True, Standard_False).Shape();
  gp_Trsf similar;
  if (noxk::asSimilarity(t->trsf, &similar)) {
    if (similar.ScaleFactor() == 0.0) return TopoDS_Shape();
    BRepBuilderAPI_Transform maker(face, similar, Standard_True);
    return maker.IsDone() ? maker.Shape() : TopoDS_Shape();
  }
  BRepBuilderAPI_GTransform maker(face, t->trsf, Standard_True);
  return maker.IsDone() ? maker.Shape() : TopoDS_Shape();
}

double volumeOf(const TopoDS_Shape& s) {
  GProp_GProps p;
  BRepGProp::VolumeProperties(s, p, Standard_True);
  return std::abs(p.Mass());
}

double areaOf(const TopoDS_Shape& s) {
  GProp_GProps p;
  BRepGProp::SurfaceProperties(s, p);
  return p.Mass();
}

// The face turned so that its normal is +z; it lies on a plane z = const.
TopoDS_Face facingUp(TopoDS_Face face) {
  Handle(Geom_Plane) plane = Handle(Geom_Plane)::DownCast(BRep_Tool::Surface(face));
  if (plane.IsNull()) return face;
  const bool surfaceUp = plane->Axis().Direction().Z() > 0;
  const bool faceUp = (face.Orientation() == TopAbs_REVERSED) ? !surfaceUp : surfaceUp;
  if (!faceUp) face.Reverse();
  return face;
}

// The shadow of the placed face on z = 0, or a null face.
TopoDS_Face shadowOf(const TopoDS_Shape& placed) {
  Bnd_Box box;
  BRepBndLib::Add(placed, box);
  if (box.IsVoid()) return TopoDS_Face();
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);

  gp_Trsf down;
  down.SetTranslation(gp_Vec(0, 0, -(z1 + kBelow)));
  const TopoDS_Shape low = BRepBuilderAPI_Transform(placed, down, Standard_True).Shape();
  BRepPrimAPI_MakePrism sweep(low, gp_Vec(0, 0, (z1 - z0) + kBeyond), Standard_True);
  if (!sweep.IsDone()) return TopoDS_Face();

  // A plane face wider than the shadow on every side, so that its own edges
  // never take part in the cut.
  const double grow = 1.0 + 0.1 * std::max(x1 - x0, y1 - y0);
  const TopoDS_Face cutter =
      BRepBuilderAPI_MakeFace(gp_Pln(gp::XOY()), x0 - grow, x1 + grow, y0 - grow, y1 + grow);
  TopTools_ListOfShape solid, tool;
  solid.Append(sweep.Shape());
  tool.Append(cutter);
  BRepAlgoAPI_Common cut;
  cut.SetArguments(solid);
  cut.SetTools(tool);
  cut.SetRunParallel(Standard_False);  // results must not depend on thread timing
  cut.Build();
  if (!cut.IsDone() || cut.HasErrors()) return TopoDS_Face();

  std::vector<TopoDS_Face> pieces;
  for (TopExp_Explorer x(cut.Shape(), TopAbs_FACE); x.More(); x.Next())
    pieces.push_back(TopoDS::Face(x.Current()));
  if (pieces.size() != 1) return TopoDS_Face();
  const TopoDS_Face shadow = facingUp(pieces.front());
  const double area = areaOf(shadow);
  if (area < kMinArea || !BRepCheck_Analyzer(shadow).IsValid()) return TopoDS_Face();
  // Every line along z through the shadow crosses the swept solid of a face
  // that does not fold over itself in exactly the sweep's length, so the
  // solid holds the shadow's area times that length. A face seen edge-on
  // sweeps no volume (OCCT still closes a solid round it, and the cut then
  // finds a region the face does not cover), and one that folds over
  // itself sweeps its overlap twice or not at all.
  const double height = (z1 - z0) + kBeyond;
  if (std::abs(volumeOf(sweep.Shape()) - area * height) > kVolumeFit * area * height)
    return TopoDS_Face();
  return shadow;
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_FACE_project_to_sheet(PK_ENTITY_t face, PK_ENTITY_t transf,
                                         PK_ENTITY_t* sheet) {
  NOXK_PK_ENTRY("PK_FACE_project_to_sheet", true, [&]() -> int {
    if (!sheet) return KERR_null_argument;
    *sheet = 0;
    Session& s = Session::get();
    noxk::FaceRef f;
    if (int code = noxk::findFace(face, &f)) return code;
    const noxk::TransformPayload* t = nullptr;
    if (transf != 0) {
      int code = 0;
      t = noxk::findTransform(s, transf, &code);
      if (!t) return code;
    }
    const TopoDS_Face source = f.shape();
    if (BRep_Tool::Surface(source).IsNull()) return KERR_geometry_failure;
    const TopoDS_Shape placed = inFrame(source, t);
    if (placed.IsNull()) return KERR_geometry_failure;
    const TopoDS_Face shadow = shadowOf(placed);
    if (shadow.IsNull()) return KERR_geometry_failure;
    // The sheet owns its face alone, apart from the cut's other shapes.
    const TopoDS_Shape own = BRepBuilderAPI_Copy(shadow, Standard_True, Standard_False).Shape();
    *sheet = noxk::makeBody(s, own, TOKEN_BODY_sheet);
    return KERR_ok;
  });
}

}  // extern "C"
