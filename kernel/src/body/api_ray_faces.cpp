// RAYFIR: the faces a ray passes through, nearest first, by OCCT's
// curve-face intersector on the body's shape.
#include <IntCurvesFace_ShapeIntersector.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <cmath>
#include <gp_Lin.hxx>
#include <vector>

#include "kernel/api/pk_pick.h"
#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/RayPick.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/lists/ListPayload.h"
#include "kernel/src/lists/MadeLists.h"

using noxk::Session;

namespace {

// The intersector's tolerance for where the ray meets a face: the modelling
// tolerance, so that a ray through an edge meets both faces there.
constexpr double kMeetTol = 1e-7;
// Two meetings of one face this close along the ray are one (a seam the ray
// passes through is met on both its sides).
constexpr double kSameMeeting = 1e-9;

struct Meeting {
  double t;
  int face;  // index in the body's view
  gp_Pnt p;
};

}  // namespace

extern "C" {

void RAYFIR(const PK_ENTITY_t* body, const double* point, const double* direction,
            const int* nhits, PK_ENTITY_t* faces, PK_ENTITY_t* points, int* count, int* ifail) {
  NOXK_KI_ENTRY("RAYFIR", ifail, true, [&]() -> int {
    if (!body || !point || !direction || !nhits || !faces || !points || !count)
      return KERR_null_argument;
    *faces = 0;
    *points = 0;
    *count = 0;
    Session& s = Session::get();
    int code = KERR_ok;
    noxk::BodyPayload* b = noxk::findBody(s, *body, &code);
    if (!b) return code;
    noxk::Ray ray;
    if (int c = noxk::readRay(point, direction, &ray)) return c;
    std::vector<Meeting> met;
    double lo = 0.0, hi = 0.0;
    noxk::TopologyView& view = b->view();
    if (view.count(PK_CLASS_face) > 0 && noxk::rayReach(b->shape, ray, 1.0, &lo, &hi) && hi >= 0.0) {
      IntCurvesFace_ShapeIntersector inter;
      inter.Load(b->shape, kMeetTol);
      inter.Perform(gp_Lin(ray.start, ray.dir), 0.0, hi);
      if (!inter.IsDone()) return KERR_geometry_failure;
      for (int i = 1; i <= inter.NbPnt(); ++i) {
        const int f = view.faceIndex(inter.Face(i));
        if (f < 0) continue;
        met.push_back({inter.WParameter(i), f, inter.Pnt(i)});
      }
    }
    std::stable_sort(met.begin(), met.end(), [](const Meeting& a, const Meeting& c) {
      return a.t != c.t ? a.t < c.t : a.face < c.face;
    });
    met.erase(std::unique(met.begin(), met.end(),
                          [](const Meeting& a, const Meeting& c) {
                            return a.face == c.face && std::fabs(a.t - c.t) < kSameMeeting;
                          }),
              met.end());
    if (*nhits > 0 && met.size() > static_cast<std::size_t>(*nhits))
      met.resize(static_cast<std::size_t>(*nhits));
    std::vector<int> tags;
    std::vector<double> xyz;
    for (const Meeting& m : met) {
      tags.push_back(noxk::subEntityTagAt(s, *body, *b, PK_CLASS_face, m.face));
      xyz.insert(xyz.end(), {m.p.X(), m.p.Y(), m.p.Z()});
    }
    noxk::MadeLists made(s, {faces, points});
    *faces = noxk::newIntList(s, LIST_TYPE_tag, tags, made.tags());
    *points = noxk::newRealList(s, xyz, made.tags());
    made.keep();
    *count = static_cast<int>(tags.size());
    return KERR_ok;
  });
}

}  // extern "C"
