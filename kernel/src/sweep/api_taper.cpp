// TAPFAS and PK_FACE_install_surfs_isocline: faces of a body turned about a
// neutral line so that they lean from a direction (a mould draft), in place.
#include <BRepCheck_Analyzer.hxx>
#include <BRepOffsetAPI_DraftAngle.hxx>
#include <BRepTools_History.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <cmath>
#include <gp_Pln.hxx>
#include <unordered_set>
#include <vector>

#include "kernel/src/body/FaceAccess.h"
#include "kernel/src/body/History.h"
#include "kernel/src/body/ImagesAsModified.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/core/InputChecks.h"
#include "kernel/src/topology/TopologyView.h"

namespace {

struct DraftFace {
  TopoDS_Face face;
  gp_Pln neutral;
};

// Drafts the faces of one body: KERR_ok with the body changed, or a failure
// with the body as it was.
int draft(noxk::Session& s, int bodyTag, const std::vector<DraftFace>& faces, const gp_Dir& dir,
          double angle, bool check) {
  int code = 0;
  noxk::BodyPayload* b = noxk::findBody(s, bodyTag, &code);
  if (!b) return code;
  BRepOffsetAPI_DraftAngle maker(b->shape);
  for (const DraftFace& f : faces) {
    // OCCT's positive angle leans the face into the material along the
    // direction: a mould draft, narrowing the body.
    maker.Add(f.face, dir, angle, f.neutral);
    if (!maker.AddDone()) return KERR_geometry_failure;
  }
  maker.Build();
  if (!maker.IsDone() || maker.Shape().IsNull()) return KERR_geometry_failure;
  if (check && !BRepCheck_Analyzer(maker.Shape()).IsValid()) return KERR_geometry_failure;
  noxk::Remodel r;
  r.inputs.push_back(bodyTag);
  r.pieces.push_back(maker.Shape());
  r.history = noxk::imagesAsModified(maker, b->shape);
  noxk::remodel(s, r, nullptr);
  return KERR_ok;
}

// The faces behind the tags, all of one body (its tag into *body).
int findFaces(int n, const PK_ENTITY_t* tags, std::vector<noxk::FaceRef>* out, int* body) {
  if (n <= 0) return KERR_bad_argument;
  std::unordered_set<int> seen;
  out->resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    if (int code = noxk::findFace(tags[i], &(*out)[static_cast<std::size_t>(i)])) return code;
    if (!seen.insert(tags[i]).second) return KERR_bad_argument;
    if ((*out)[static_cast<std::size_t>(i)].ref.bodyTag != (*out)[0].ref.bodyTag)
      return KERR_bad_argument;
  }
  *body = (*out)[0].ref.bodyTag;
  return KERR_ok;
}

int directionOf(const double* d, gp_Dir* out) {
  if (int code = noxk::valuesCode(d, 3)) return code;
  const gp_Vec v(d[0], d[1], d[2]);
  if (v.Magnitude() < 1e-8) return KERR_bad_argument;
  *out = gp_Dir(v);
  return KERR_ok;
}

// A draft turns a face by less than a right angle; at a right angle it
// would lie across the direction.
bool usableAngle(double a) { return std::isfinite(a) && std::abs(a) < 1.5707963267948966 - 1e-8; }

}  // namespace

extern "C" {

void TAPFAS(const int* nfaces, const PK_ENTITY_t* faces, const double* point,
            const double* direction, const double* angle, const int* check, int* state,
            int* ifail) {
  NOXK_KI_ENTRY("TAPFAS", ifail, true, [&]() -> int {
    if (!nfaces || !faces || !point || !direction || !angle || !check || !state)
      return KERR_null_argument;
    *state = 0;
    std::vector<noxk::FaceRef> refs;
    int body = 0;
    if (int code = findFaces(*nfaces, faces, &refs, &body)) return code;
    if (int code = noxk::valuesCode(point, 3)) return code;
    gp_Dir dir;
    if (int code = directionOf(direction, &dir)) return code;
    if (!usableAngle(*angle)) return KERR_bad_argument;
    const gp_Pln plane(gp_Pnt(point[0], point[1], point[2]), dir);
    std::vector<DraftFace> drafted;
    for (const noxk::FaceRef& f : refs) drafted.push_back({f.shape(), plane});
    if (int code = draft(noxk::Session::get(), body, drafted, dir, *angle, *check != 0))
      return code;
    *state = SWEEP_state_ok;
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_FACE_install_surfs_isocline(int n_faces, const PK_ENTITY_t* faces,
                                               const PK_ENTITY_t* ref_edges,
                                               const double* direction, double angle,
                                               double tolerance, int check) {
  (void)tolerance;
  NOXK_PK_ENTRY("PK_FACE_install_surfs_isocline", true, [&]() -> int {
    if (!faces || !ref_edges || !direction) return KERR_null_argument;
    std::vector<noxk::FaceRef> refs;
    int body = 0;
    if (int code = findFaces(n_faces, faces, &refs, &body)) return code;
    gp_Dir dir;
    if (int code = directionOf(direction, &dir)) return code;
    if (!usableAngle(angle)) return KERR_bad_argument;
    noxk::Session& s = noxk::Session::get();
    // Each face turns about the line its reference edge draws in the
    // neutral plane: the plane through the edge's start normal to the
    // direction.
    std::vector<DraftFace> drafted;
    gp_Pln first;
    bool haveFirst = false;
    for (int i = 0; i < n_faces; ++i) {
      gp_Pln plane;
      if (ref_edges[i] != 0) {
        const TopoDS_Shape e = noxk::shapeOfEntity(s, ref_edges[i]);
        if (e.IsNull() || e.ShapeType() != TopAbs_EDGE) return KERR_wrong_class;
        double t0 = 0, t1 = 0;
        Handle(Geom_Curve) c = BRep_Tool::Curve(TopoDS::Edge(e), t0, t1);
        if (c.IsNull()) return KERR_geometry_failure;
        plane = gp_Pln(c->Value(t0), dir);
        if (!haveFirst) {
          first = plane;
          haveFirst = true;
        }
      } else if (haveFirst) {
        plane = first;
      } else {
        return KERR_bad_argument;
      }
      drafted.push_back({refs[static_cast<std::size_t>(i)].shape(), plane});
    }
    return draft(s, body, drafted, dir, angle, check != 0);
  });
}

}  // extern "C"
