// PK_FACE_imprint_curves_isocline: the parting lines of faces for a pull
// direction, where the normal makes a given angle with the plane across the
// direction. Only surfaces whose isoclines are exact curves are taken.
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <algorithm>
#include <cmath>

#include "kernel/api/pk_body_local.h"
#include "kernel/src/body/LocalEdit.h"
#include "kernel/src/body/TopolQuery.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/core/InputChecks.h"
#include "kernel/src/core/Memory.h"

using noxk::Session;

namespace {

Handle(Geom_Surface) basisOf(const TopoDS_Face& f) {
  Handle(Geom_Surface) s = BRep_Tool::Surface(f);
  if (auto t = Handle(Geom_RectangularTrimmedSurface)::DownCast(s)) s = t->BasisSurface();
  return s;
}

// The angles u where cx cos u + cy sin u = k.
std::vector<double> solveCosSin(double cx, double cy, double k) {
  const double r = std::hypot(cx, cy);
  if (r < 1e-12 || std::abs(k) > r) return {};
  const double base = std::atan2(cy, cx), off = std::acos(std::min(1.0, std::abs(k) / r) * (k < 0 ? -1 : 1));
  if (off < 1e-12) return {base};
  return {base + off, base - off};
}

// Lines along the v direction of the surface at the angles, over the face's
// v range.
void linesAt(const Handle(Geom_Surface)& s, const TopoDS_Face& f, const std::vector<double>& us,
             BRep_Builder& b, TopoDS_Compound& out) {
  double u0, u1, v0, v1;
  BRepTools::UVBounds(f, u0, u1, v0, v1);
  for (double u : us) {
    Handle(Geom_Curve) line = s->UIso(u);
    b.Add(out, BRepBuilderAPI_MakeEdge(line, v0, v1).Edge());
  }
}

// The isoclines of one face into out; false when the face's surface has
// none that are exact.
void isoclines(const TopoDS_Face& f, const gp_Dir& d, double sine, BRep_Builder& b,
               TopoDS_Compound& out) {
  const Handle(Geom_Surface) s = basisOf(f);
  // The normal the caller sees is turned with the face.
  const double sense = f.Orientation() == TopAbs_REVERSED ? -1.0 : 1.0;
  if (auto cyl = Handle(Geom_CylindricalSurface)::DownCast(s)) {
    const gp_Ax3 a = cyl->Position();
    // n = sense hand (cos u X + sin u Y): outwards in a direct frame, inwards
    // in an indirect one.
    const double hand = a.Direct() ? 1.0 : -1.0;
    linesAt(s, f,
            solveCosSin(d.Dot(a.XDirection()), d.Dot(a.YDirection()), sense * hand * sine), b,
            out);
  } else if (auto cone = Handle(Geom_ConicalSurface)::DownCast(s)) {
    const gp_Ax3 a = cone->Position();
    const double alpha = cone->SemiAngle(), hand = a.Direct() ? 1.0 : -1.0;
    // n = sense hand (cos a (cos u X + sin u Y) - sin a Z).
    const double k =
        (sense * hand * sine + std::sin(alpha) * d.Dot(a.Direction())) / std::cos(alpha);
    linesAt(s, f, solveCosSin(d.Dot(a.XDirection()), d.Dot(a.YDirection()), k), b, out);
  } else if (auto sphere = Handle(Geom_SphericalSurface)::DownCast(s)) {
    // n = sense hand (p - o) / R: the circle where (p - o) . d = c R.
    const double hand = sphere->Position().Direct() ? 1.0 : -1.0;
    const double c = sense * hand * sine, r = sphere->Radius();
    if (std::abs(c) >= 1.0) return;
    const gp_Pnt centre = sphere->Location().Translated(gp_Vec(d) * (c * r));
    Handle(Geom_Circle) circle = new Geom_Circle(gp_Ax2(centre, d), r * std::sqrt(1 - c * c));
    b.Add(out, BRepBuilderAPI_MakeEdge(circle).Edge());
  }
}

// 1 when the face's normal at a point inside it leans towards d beyond the
// sine, else -1.
int leaning(const TopoDS_Face& f, const gp_Dir& d, double sine) {
  double u0, u1, v0, v1;
  BRepTools::UVBounds(f, u0, u1, v0, v1);
  const Handle(Geom_Surface) s = BRep_Tool::Surface(f);
  double u = (u0 + u1) / 2, v = (v0 + v1) / 2;
  BRepClass_FaceClassifier inside(f, gp_Pnt2d(u, v), 1e-9);
  if (inside.State() != TopAbs_IN) {
    // A piece whose box middle falls outside it: a point a quarter in.
    u = u0 + (u1 - u0) / 4, v = v0 + (v1 - v0) / 4;
  }
  GeomLProp_SLProps props(s, u, v, 1, 1e-9);
  if (!props.IsNormalDefined()) return -1;
  gp_Dir n = props.Normal();
  if (f.Orientation() == TopAbs_REVERSED) n.Reverse();
  return n.Dot(d) > sine ? 1 : -1;
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_FACE_imprint_curves_isocline(int n_faces, const PK_ENTITY_t* faces,
                                                const double* direction, double angle,
                                                double tolerance, int* n_new_faces,
                                                PK_ENTITY_t** new_faces, int** values,
                                                int* n_new_edges, PK_ENTITY_t** new_edges) {
  NOXK_PK_ENTRY("PK_FACE_imprint_curves_isocline", true, [&]() -> int {
    if (!faces || !direction || !n_new_faces || !n_new_edges) return KERR_null_argument;
    *n_new_faces = *n_new_edges = 0;
    if (new_faces) *new_faces = nullptr;
    if (values) *values = nullptr;
    if (new_edges) *new_edges = nullptr;
    gp_Dir d;
    if (n_faces <= 0 || !noxk::direction(direction, &d) || !std::isfinite(angle) ||
        std::abs(angle) >= M_PI / 2 || !std::isfinite(tolerance) || tolerance <= 0 ||
        tolerance > 1e-3)
      return KERR_bad_argument;
    Session& s = Session::get();
    noxk::FaceSet set;
    if (int code = noxk::readFaces(s, std::vector<int>(faces, faces + n_faces), &set)) return code;
    const double sine = std::sin(angle);
    TopoDS_Compound lines;
    BRep_Builder b;
    b.MakeCompound(lines);
    for (const TopoDS_Shape& f : set.faces) isoclines(TopoDS::Face(f), d, sine, b, lines);
    if (!TopoDS_Iterator(lines).More()) return KERR_ok;

    TopoDS_Shape result;
    Handle(BRepTools_History) history;
    if (!noxk::splitAlong(*set.body, lines, tolerance, &result, &history))
      return KERR_geometry_failure;
    std::vector<TopoDS_Shape> made = noxk::madeEdges(set.body->shape, result, history);
    if (made.empty()) return KERR_ok;
    std::vector<TopoDS_Shape> pieces;
    for (const TopoDS_Shape& f : set.faces) {
      const TopTools_ListOfShape& images = history->Modified(f);
      if (images.IsEmpty()) {
        if (!history->IsRemoved(f)) pieces.push_back(f);
        continue;
      }
      for (const TopoDS_Shape& im : images) pieces.push_back(im);
    }
    noxk::replaceShape(s, set.bodyTag, result, history);
    noxk::BodyPayload* body = noxk::findBody(s, set.bodyTag, &n_faces);
    std::vector<int> faceTags, faceValues;
    for (const TopoDS_Shape& p : pieces) {
      const int at = body->view().faceIndex(p);
      if (at < 0) continue;
      faceTags.push_back(noxk::subEntityTagAt(s, set.bodyTag, *body, PK_CLASS_face, at));
      faceValues.push_back(leaning(TopoDS::Face(body->view().faces()[static_cast<std::size_t>(at)]),
                                   d, sine));
    }
    std::vector<int> edgeTags = noxk::tagsShown(s, set.bodyTag, PK_CLASS_edge, made);
    if (new_faces) noxk::topol::handOut(faceTags, n_new_faces, new_faces);
    *n_new_faces = static_cast<int>(faceTags.size());
    if (values && !faceValues.empty()) {
      int* v = noxk::newCallerArray<int>(faceValues.size());
      std::copy(faceValues.begin(), faceValues.end(), v);
      *values = v;
    }
    if (new_edges) noxk::topol::handOut(edgeTags, n_new_edges, new_edges);
    *n_new_edges = static_cast<int>(edgeTags.size());
    return KERR_ok;
  });
}

}  // extern "C"
