// PK_FACE_check_pair: whether two faces are consistent with each other, that
// is whether they meet only along their boundaries. Where their section runs
// through the inside of either face (faces crossing, an edge of one lying on
// the inside of the other, faces overlapping), the pair is faulty.
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <vector>

#include "kernel/src/body/FaceAccess.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/core/Memory.h"

namespace {

// A section point this close to a face's boundary lies on it; the faces'
// own tolerances count when larger.
constexpr double kOnBoundary = 1e-6;

double boundaryDistance(const TopoDS_Face& face, const gp_Pnt& p) {
  const TopoDS_Vertex probe = BRepBuilderAPI_MakeVertex(p);
  double best = 1e100;
  for (TopExp_Explorer x(face, TopAbs_EDGE); x.More(); x.Next()) {
    BRepExtrema_DistShapeShape d(probe, x.Current());
    if (d.IsDone()) best = std::min(best, d.Value());
  }
  return best;
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_FACE_check_pair(PK_ENTITY_t face1, PK_ENTITY_t face2, int* n_faults,
                                   PK_FACE_pair_fault_t** faults) {
  NOXK_PK_ENTRY("PK_FACE_check_pair", true, [&]() -> int {
    if (!n_faults) return KERR_null_argument;
    *n_faults = 0;
    if (faults) *faults = nullptr;
    noxk::FaceRef a, b;
    if (int code = noxk::findFace(face1, &a)) return code;
    if (int code = noxk::findFace(face2, &b)) return code;
    if (face1 == face2) return KERR_bad_argument;
    const TopoDS_Face fa = a.shape(), fb = b.shape();
    const double tol =
        std::max({kOnBoundary, BRep_Tool::Tolerance(fa), BRep_Tool::Tolerance(fb)});
    BRepAlgoAPI_Section section(fa, fb, Standard_False);
    section.ComputePCurveOn1(Standard_False);
    section.Approximation(Standard_False);
    section.Build();
    if (!section.IsDone()) return KERR_geometry_failure;
    std::vector<PK_FACE_pair_fault_t> found;
    for (TopExp_Explorer x(section.Shape(), TopAbs_EDGE); x.More(); x.Next()) {
      BRepAdaptor_Curve c(TopoDS::Edge(x.Current()));
      const gp_Pnt mid = c.Value(0.5 * (c.FirstParameter() + c.LastParameter()));
      if (boundaryDistance(fa, mid) <= tol && boundaryDistance(fb, mid) <= tol) continue;
      PK_FACE_pair_fault_t f;
      f.state = PK_FACE_pair_faces_clash;
      f.point[0] = mid.X(), f.point[1] = mid.Y(), f.point[2] = mid.Z();
      found.push_back(f);
      // One fault tells the pair apart; more would only repeat it.
      break;
    }
    if (found.empty()) {
      // Faces lying on each other meet along boundaries only where their
      // edges coincide, so the section alone cannot tell: any area they
      // have in common is an overlap.
      BRepAlgoAPI_Common common(fa, fb);
      if (common.IsDone()) {
        for (TopExp_Explorer x(common.Shape(), TopAbs_FACE); x.More() && found.empty(); x.Next()) {
          GProp_GProps props;
          BRepGProp::SurfaceProperties(x.Current(), props);
          if (props.Mass() <= tol * tol) continue;
          PK_FACE_pair_fault_t f;
          f.state = PK_FACE_pair_faces_clash;
          const gp_Pnt c = props.CentreOfMass();
          f.point[0] = c.X(), f.point[1] = c.Y(), f.point[2] = c.Z();
          found.push_back(f);
        }
      }
    }
    if (faults && !found.empty()) {
      auto* out = noxk::newCallerArray<PK_FACE_pair_fault_t>(found.size());
      std::copy(found.begin(), found.end(), out);
      *faults = out;
    }
    *n_faults = static_cast<int>(found.size());
    return KERR_ok;
  });
}

}  // extern "C"
