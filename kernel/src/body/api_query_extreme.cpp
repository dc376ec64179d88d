// PK_EDGE_find_extreme and PK_FACE_find_extreme: the point of an edge or
// face furthest along a direction, ties broken by two more directions.
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <Bnd_Box.hxx>
#include <gp_Pln.hxx>

#include <cmath>

#include "kernel/src/body/QueryShapes.h"
#include "kernel/src/core/Entry.h"

using noxk::QueryShape;
using noxk::Session;

namespace {

// Difference in length along a direction below which two candidates count as level and the next
// direction decides.
constexpr double kTie = 1e-9;

// Turns a caller's vector into a unit one, so that kTie means a length whatever the input's scale.
// Null and near-zero vectors are refused, and the negated comparison refuses NaN as well.
bool direction(const double* d, gp_Vec* out) {
  if (!d) return false;
  gp_Vec v(d[0], d[1], d[2]);
  if (!(v.Magnitude() > 1e-12)) return false;
  *out = v.Normalized();
  return true;
}

// The nearest points to a far plane normal to d1 are the furthest along d1;
// every solution of equal distance is a candidate for the tie-breaks.
int findExtreme(PK_ENTITY_t entity, int cls, const double* d1, const double* d2,
                const double* d3, double* position, PK_ENTITY_t* topol) {
  if (!position || !topol) return KERR_null_argument;
  gp_Vec a, b, c;
  if (!direction(d1, &a) || !direction(d2, &b) || !direction(d3, &c)) return KERR_bad_argument;
  Session& s = Session::get();
  QueryShape q;
  if (int code = noxk::queryShapeOf(s, entity, &q)) return code;
  // Keeps each entry point to its own class: a face tag given to PK_EDGE_find_extreme ends here.
  if (q.cls != cls) return KERR_wrong_class;

  Bnd_Box box;
  BRepBndLib::Add(q.shape, box);
  if (box.IsVoid()) return KERR_geometry_failure;
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  const gp_Pnt centre((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2);
  // The added 1 keeps the size positive for a box shrunk to a point.
  const double size = gp_Pnt(x0, y0, z0).Distance(gp_Pnt(x1, y1, z1)) + 1.0;
  // The box reaches at most half its diagonal from the centre, so a plane 2 * size away lies clear
  // of the shape. For a box of diagonal 3, size is 4, the plane stands 8 away and its face spans
  // 16 to each side, wide enough for every point of the shape to have its perpendicular foot on
  // it. Distance to the plane then falls exactly as reach along d1 grows.
  const gp_Pln far(centre.Translated(a * (2 * size)), gp_Dir(a));
  BRepBuilderAPI_MakeFace plane(far, -4 * size, 4 * size, -4 * size, 4 * size);
  if (!plane.IsDone()) return KERR_geometry_failure;
  BRepExtrema_DistShapeShape d(q.shape, plane.Face(), Extrema_ExtFlag_MIN);
  if (!d.IsDone() || d.NbSolution() < 1) return KERR_geometry_failure;

  int best = 1;
  // Solutions are numbered from 1, and shape 1 is the entity, so these are its own points and not
  // those on the plane.
  auto along = [&](int i, const gp_Vec& v) { return gp_Vec(d.PointOnShape1(i).XYZ()).Dot(v); };
  for (int i = 2; i <= d.NbSolution(); ++i) {
    const double da = along(i, a) - along(best, a);
    // A clear lead along d1 wins outright; d2 counts only when d1 is level, and d3 only when both
    // are. With d1 = z and d2 = x, candidate (1,0,1) replaces (0,0,1): level in z, ahead by 1 in
    // x.
    if (da > kTie) {
      best = i;
      continue;
    }
    if (da < -kTie) continue;
    const double db = along(i, b) - along(best, b);
    if (db > kTie || (std::abs(db) <= kTie && along(i, c) - along(best, c) > kTie)) best = i;
  }
  const gp_Pnt p = d.PointOnShape1(best);
  position[0] = p.X();
  position[1] = p.Y();
  position[2] = p.Z();
  *topol = noxk::subEntityOf(s, q, d.SupportOnShape1(best));
  return KERR_ok;
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_EDGE_find_extreme(PK_ENTITY_t edge, const double* d1, const double* d2,
                                     const double* d3, double* position, PK_ENTITY_t* topol) {
  NOXK_PK_ENTRY("PK_EDGE_find_extreme", true, [&]() -> int {
    return findExtreme(edge, PK_CLASS_edge, d1, d2, d3, position, topol);
  });
}

PK_ERROR_code_t PK_FACE_find_extreme(PK_ENTITY_t face, const double* d1, const double* d2,
                                     const double* d3, double* position, PK_ENTITY_t* topol) {
  NOXK_PK_ENTRY("PK_FACE_find_extreme", true, [&]() -> int {
    return findExtreme(face, PK_CLASS_face, d1, d2, d3, position, topol);
  });
}

}  // extern "C"
