#include "kernel/src/render/SightTest.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>

namespace noxk {

namespace {

constexpr double kTwoPi = 6.28318530717958647692;
// A plane within this of containing the line of sight is seen edge on: it
// hides nothing.
constexpr double kEdgeOn = 1e-9;

// The cell holding x (in units of cells), kept within [0, n).
int indexIn(double x, int n) {
  if (!(x >= 0.0)) return 0;
  if (x >= n) return n - 1;
  return static_cast<int>(x);
}

}  // namespace

bool SightTest::build(const std::vector<RenderBody>& bodies, const ViewFrame& view) {
  if (view.perspective) return false;
  c1_ = view.c1.XYZ(), c2_ = view.c2.XYZ(), c3_ = view.c3.XYZ();
  occluders_.clear();
  faces_.Clear();
  edgeFaces_.Clear();
  Bnd_Box all;
  for (const RenderBody& b : bodies) {
    TopExp::MapShapesAndAncestors(b.shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces_);
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(b.shape, TopAbs_FACE, faces);
    for (int i = 1; i <= faces.Extent(); ++i) {
      Occluder o;
      o.face = faces(i);
      if (faces_.Contains(o.face)) continue;
      const TopoDS_Face& f = TopoDS::Face(o.face);
      BRepAdaptor_Surface s(f, Standard_False);
      if (s.GetType() == GeomAbs_Plane) {
        o.pln = s.Plane();
      } else if (s.GetType() == GeomAbs_Cylinder) {
        o.plane = false;
        o.cyl = s.Cylinder();
      } else {
        return false;
      }
      Bnd_Box box;
      BRepBndLib::Add(f, box, Standard_False);
      if (box.IsVoid()) return false;
      all.Add(box);
      double xmin, ymin, zmin, xmax, ymax, zmax;
      box.Get(xmin, ymin, zmin, xmax, ymax, zmax);
      o.x0 = o.y0 = 1e300, o.x1 = o.y1 = -1e300;
      for (int k = 0; k < 8; ++k) {
        const gp_XYZ c(k & 1 ? xmax : xmin, k & 2 ? ymax : ymin, k & 4 ? zmax : zmin);
        o.x0 = std::min(o.x0, c.Dot(c1_)), o.x1 = std::max(o.x1, c.Dot(c1_));
        o.y0 = std::min(o.y0, c.Dot(c2_)), o.y1 = std::max(o.y1, c.Dot(c2_));
      }
      faces_.Add(o.face);
      occluders_.push_back(std::move(o));
    }
  }
  size_ = all.IsVoid() ? 1.0 : std::sqrt(all.SquareExtent());
  // As for hatch lines: off the point's own faces, short of any face in
  // front.
  gap_ = 1e-6 * size_;
  // Other faces count from much nearer: a face in front by less than this
  // is within the edges' own tolerance.
  near_ = std::max(1e-9 * size_, 1e-12);
  // Points of edges further off their faces than the gap would be hidden by
  // the faces next to them: such bodies take the exact algorithm.
  for (int i = 1; i <= edgeFaces_.Extent(); ++i)
    if (BRep_Tool::Tolerance(TopoDS::Edge(edgeFaces_.FindKey(i))) > gap_) return false;
  // A sight line within this of a face's rim meets the face.
  for (Occluder& o : occluders_) {
    const double tolU = o.plane ? near_ : near_ / o.cyl.Radius();
    if (!o.domain.build(TopoDS::Face(o.face), tolU, near_)) return false;
  }
  double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
  for (const Occluder& o : occluders_)
    x0 = std::min(x0, o.x0), x1 = std::max(x1, o.x1), y0 = std::min(y0, o.y0), y1 = std::max(y1, o.y1);
  n_ = std::clamp(static_cast<int>(2.0 * std::sqrt(static_cast<double>(occluders_.size()))), 1, 256);
  gx0_ = x0, gy0_ = y0;
  cx_ = std::max((x1 - x0) / n_, 1e-12), cy_ = std::max((y1 - y0) / n_, 1e-12);
  cells_.assign(static_cast<std::size_t>(n_) * n_, {});
  auto cell = [&](double x, double x00, double c) { return indexIn((x - x00) / c, n_); };
  for (std::size_t i = 0; i < occluders_.size(); ++i) {
    const Occluder& o = occluders_[i];
    for (int a = cell(o.x0, gx0_, cx_); a <= cell(o.x1, gx0_, cx_); ++a)
      for (int b = cell(o.y0, gy0_, cy_); b <= cell(o.y1, gy0_, cy_); ++b)
        cells_[static_cast<std::size_t>(a) * n_ + b].push_back(static_cast<int>(i));
  }
  return true;
}

const FaceDomain* SightTest::domainOf(const TopoDS_Shape& face) const {
  const int i = faceIndex(face);
  return i < 0 ? nullptr : &occluders_[static_cast<std::size_t>(i)].domain;
}

int SightTest::faceIndex(const TopoDS_Shape& face) const {
  const TopoDS_Shape f = face.Oriented(TopAbs_FORWARD);
  for (const TopAbs_Orientation o : {TopAbs_FORWARD, TopAbs_REVERSED}) {
    const int i = faces_.FindIndex(f.Oriented(o));
    if (i > 0) return i - 1;
  }
  return -1;
}

std::vector<int> SightTest::facesOfEdge(const TopoDS_Shape& edge) const {
  std::vector<int> out;
  const int i = edgeFaces_.FindIndex(edge);
  if (i <= 0) return out;
  for (const TopoDS_Shape& f : edgeFaces_(i)) {
    const int k = faceIndex(f);
    if (k >= 0 && std::find(out.begin(), out.end(), k) == out.end()) out.push_back(k);
  }
  return out;
}

bool SightTest::insideAt(const Occluder& o, const gp_Pnt& q) const {
  // The surfaces' own parameters (as ElSLib has them), without building a
  // transformation for every point.
  if (o.plane) {
    const gp_Ax3& ax = o.pln.Position();
    const gp_XYZ w = q.XYZ() - ax.Location().XYZ();
    return o.domain.inside(w.Dot(ax.XDirection().XYZ()), w.Dot(ax.YDirection().XYZ()));
  }
  const gp_Ax3& ax = o.cyl.Position();
  const gp_XYZ w = q.XYZ() - ax.Location().XYZ();
  double u = std::atan2(w.Dot(ax.YDirection().XYZ()), w.Dot(ax.XDirection().XYZ()));
  // The face's own period.
  u -= kTwoPi * std::floor((u - o.domain.umin) / kTwoPi);
  return o.domain.inside(u, w.Dot(ax.Direction().XYZ()));
}

bool SightTest::hides(const Occluder& o, const gp_Pnt& p, bool own) const {
  const gp_XYZ d = c3_;
  // A plane meets a sight line once: where the point lies on its own plane
  // the plane cannot hide it.
  if (o.plane && own) return false;
  if (o.plane) {
    const gp_XYZ n = o.pln.Axis().Direction().XYZ();
    const double along = n.Dot(d);
    if (std::fabs(along) < kEdgeOn) return false;
    const double t = n.Dot(o.pln.Location().XYZ() - p.XYZ()) / along;
    return t > near_ && insideAt(o, gp_Pnt(p.XYZ() + d * t));
  }
  const gp_XYZ a = o.cyl.Axis().Direction().XYZ();
  const gp_XYZ w = p.XYZ() - o.cyl.Location().XYZ();
  const gp_XYZ dp = d - a * d.Dot(a), wp = w - a * w.Dot(a);
  const double qa = dp.SquareModulus();
  if (qa < 1e-18) return false;  // the sight line runs along the axis
  const double r = o.cyl.Radius();
  const double qb = 2.0 * wp.Dot(dp), qc = wp.SquareModulus() - r * r;
  const double disc = qb * qb - 4.0 * qa * qc;
  if (disc < 0.0) return false;
  const double sq = std::sqrt(disc);
  // The stable form of the two roots.
  const double q = -0.5 * (qb + (qb >= 0.0 ? sq : -sq));
  double t[2] = {q / qa, q != 0.0 ? qc / q : q / qa};
  if (own) {
    // The point itself is one meeting (within the edge's tolerance); only
    // the other one, further on, can hide it.
    const double other = std::fabs(t[0]) > std::fabs(t[1]) ? t[0] : t[1];
    return other > gap_ && insideAt(o, gp_Pnt(p.XYZ() + d * other));
  }
  for (double ti : t)
    if (ti > near_ && insideAt(o, gp_Pnt(p.XYZ() + d * ti))) return true;
  return false;
}

bool SightTest::seen(const gp_Pnt& p, const std::vector<int>& own) const {
  const double x = p.XYZ().Dot(c1_), y = p.XYZ().Dot(c2_);
  // Off the grid nothing is in front; on its far rim the last cell holds.
  const double fx = (x - gx0_) / cx_, fy = (y - gy0_) / cy_;
  if (!(fx >= 0.0 && fy >= 0.0 && fx <= n_ && fy <= n_)) return true;
  const int a = indexIn(fx, n_), b = indexIn(fy, n_);
  for (int i : cells_[static_cast<std::size_t>(a) * n_ + b]) {
    const Occluder& o = occluders_[static_cast<std::size_t>(i)];
    if (x < o.x0 || x > o.x1 || y < o.y0 || y > o.y1) continue;
    const bool mine = std::find(own.begin(), own.end(), i) != own.end();
    if (hides(o, p, mine)) return false;
  }
  return true;
}

}  // namespace noxk
