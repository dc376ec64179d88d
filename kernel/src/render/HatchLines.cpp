/*
 * Turns the hatch of a face into straight chords by two routes. A planar hatch is cut in space,
 * one section per plane, with the seven values that hatchMarkOf reads from the attribute. A
 * parametric hatch is laid out as lines in the surface's parameter plane, trimmed there by
 * insideRanges and only then lifted onto the surface as iso curves. Both routes check the number
 * of lines before any costly work, poll for an abort at each line, and append to the caller's list
 * without clearing it.
 */
#include "kernel/src/render/HatchLines.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepBndLib.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_TangentialDeflection.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <Geom2dHatch_Hatcher.hxx>
#include <Geom2dHatch_Intersector.hxx>
#include <Geom2d_Line.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Geom_Surface.hxx>
#include <HatchGen_Domain.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <utility>

#include "kernel/api/nox_kernel.h"
#include "kernel/src/core/Attrib.h"
#include "kernel/src/attrib/AttribAccess.h"
#include "kernel/src/core/Session.h"
#include "kernel/src/render/RenderAbort.h"

namespace noxk {

namespace {

// More hatch lines than this across one face cannot be told apart on any
// display; a request for them is a mistake, and refusing it keeps the work
// bounded.
constexpr int kMostLines = 20000;
// The hatcher's confusion in the parameter plane and along the iso line.
constexpr double kHatchConfusion = 1e-8;
constexpr double kIntersectConfusion = 1e-10;

// The chords of the curve between a and b within the tolerance (a straight
// curve gives one).
void chordsOf(const Adaptor3d_Curve& c, double a, double b, const CurveTolerance& tol,
              double size, std::vector<HatchChord>* out) {
  if (c.GetType() == GeomAbs_Line) {
    out->push_back({c.Value(a), c.Value(b)});
    return;
  }
  // A tolerance that is zero or negative counts as not given: the chord then defaults to a
  // thousandth of the face's size (0.2 for a size of 200) and the angle to 0.5 radians.
  const double chord = tol.chord > 0.0 ? tol.chord : 0.001 * size;
  const double angle = tol.angle > 0.0 ? tol.angle : 0.5;
  GCPnts_TangentialDeflection pts(c, a, b, angle, chord);
  // OCCT numbers the points from 1, and n points make n - 1 chords, so the loop stops one short of
  // the last.
  for (int i = 1; i < pts.NbPoints(); ++i) out->push_back({pts.Value(i), pts.Value(i + 1)});
}

double sizeOf(const TopoDS_Face& face) {
  Bnd_Box box;
  BRepBndLib::Add(face, box);
  // An empty box yields 1 rather than 0, so the default chord tolerance derived from it stays
  // positive.
  return box.IsVoid() ? 1.0 : std::sqrt(box.SquareExtent());
}

// The ranges of each line of the parameter plane that lie inside the face.
std::vector<std::vector<std::pair<double, double>>> insideRanges(
    const TopoDS_Face& face, const std::vector<Handle(Geom2d_Line)>& lines) {
  // The explorer combines the face's orientation with each edge's. On a reversed face that would
  // flip every edge, and the hatcher would take the outside for the inside.
  const TopoDS_Face f = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
  Geom2dHatch_Hatcher hatcher(Geom2dHatch_Intersector(kIntersectConfusion, kIntersectConfusion),
                              kHatchConfusion, kHatchConfusion, Standard_True, Standard_False);
  for (TopExp_Explorer x(f, TopAbs_EDGE); x.More(); x.Next()) {
    const TopoDS_Edge& e = TopoDS::Edge(x.Current());
    double a = 0.0, b = 0.0;
    // A seam edge comes up twice, once in each orientation, and the orientation selects which of
    // its two parameter curves is returned, so both sides of the seam bound the domain.
    Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(e, f, a, b);
    if (pc.IsNull() || !(b > a)) continue;
    hatcher.AddElement(Geom2dAdaptor_Curve(pc, a, b), e.Orientation());
  }
  // The hatcher hands out its own numbers; index[i] is the one for lines[i], which keeps the
  // result parallel to the input.
  std::vector<int> index;
  for (const Handle(Geom2d_Line)& l : lines) index.push_back(hatcher.AddHatching(Geom2dAdaptor_Curve(l)));
  // Trim intersects the lines with the boundary, and ComputeDomains builds the inside ranges from
  // those intersections, so the order matters.
  hatcher.Trim();
  hatcher.ComputeDomains();
  std::vector<std::vector<std::pair<double, double>>> out(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int h = index[i];
    if (!hatcher.IsDone(h)) continue;
    for (int d = 1; d <= hatcher.NbDomains(h); ++d) {
      const HatchGen_Domain& dom = hatcher.Domain(h, d);
      // A domain open at one end runs off the parameter box: not a piece
      // of a bounded face.
      if (!dom.HasFirstPoint() || !dom.HasSecondPoint()) continue;
      const double a = dom.FirstPoint().Parameter(), b = dom.SecondPoint().Parameter();
      if (b > a) out[i].push_back({a, b});
    }
  }
  return out;
}

}  // namespace

// Without the definition or an attribute on the face both flags stay false. An attribute with
// fewer than seven reals, or one that is not finite, sets only present. Callers must test planar
// before using values, which may be partly filled. Only the face's first such attribute is read.
HatchMark hatchMarkOf(Session& s, int faceTag) {
  HatchMark m;
  const int def = findDefinition(s, "SDL/TYSA_PLANAR_HATCH");
  if (def == 0) return m;
  const std::vector<int> attribs = attributesOn(s, faceTag, def);
  if (attribs.empty()) return m;
  m.present = true;
  int code = KERR_ok;
  const AttribPayload* a = findAttribute(s, attribs.front(), &code);
  if (!a || a->fields.empty() || a->fields.front().reals().size() < 7) return m;
  for (int i = 0; i < 7; ++i) {
    m.values[i] = a->fields.front().reals()[static_cast<std::size_t>(i)];
    if (!std::isfinite(m.values[i])) return m;
  }
  m.planar = true;
  return m;
}

int planarHatchChords(const TopoDS_Face& face, const double v[7], const CurveTolerance& tol,
                      std::vector<HatchChord>* out) {
  const gp_Vec nv(v[0], v[1], v[2]);
  const double spacing = v[3];
  // Written as a negated test so that a NaN spacing is refused too. The normal's length does not
  // matter beyond this, as gp_Dir scales it to one: (0, 0, 2) with spacing 5 still gives planes 5
  // apart.
  if (nv.Magnitude() < 1e-12 || !(spacing > 0.0)) return KERR_bad_argument;
  const gp_Dir n(nv);
  const gp_Pnt start(v[4], v[5], v[6]);
  Bnd_Box box;
  BRepBndLib::Add(face, box);
  if (box.IsVoid()) return KERR_ok;
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  // The planes that can meet the face: those through the box's range along n.
  double lo = 1e300, hi = -1e300;
  // The three low bits of c pick the corner: c = 5 takes x1, y0, z1.
  for (int c = 0; c < 8; ++c) {
    const gp_Pnt p(c & 1 ? x1 : x0, c & 2 ? y1 : y0, c & 4 ? z1 : z0);
    const double d = gp_Vec(start, p).Dot(gp_Vec(n));
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
  // With lo = -3.2, hi = 7.1 and spacing 2, k runs from -1 to 3: five planes, at -2, 0, 2, 4 and
  // 6. The count stays in double, so a huge one is refused below instead of overflowing an int.
  const double k0 = std::ceil(lo / spacing), k1 = std::floor(hi / spacing);
  if (k1 - k0 + 1 > kMostLines) return KERR_bad_argument;
  const double size = std::sqrt(box.SquareExtent());
  for (double k = k0; k <= k1; k += 1.0) {
    checkRenderAbort();
    const gp_Pln plane(start.Translated(gp_Vec(n) * (k * spacing)), n);
    // Standard_False puts off the computation, so that the two settings below take effect before
    // Build.
    BRepAlgoAPI_Section cut(face, plane, Standard_False);
    cut.ComputePCurveOn1(Standard_False);
    cut.Approximation(Standard_False);
    cut.Build();
    // A plane whose section fails loses its own line only; the rest of the hatch is still drawn.
    if (!cut.IsDone()) continue;
    for (TopExp_Explorer x(cut.Shape(), TopAbs_EDGE); x.More(); x.Next()) {
      const TopoDS_Edge& e = TopoDS::Edge(x.Current());
      BRepAdaptor_Curve c(e);
      chordsOf(c, c.FirstParameter(), c.LastParameter(), tol, size, out);
    }
  }
  return KERR_ok;
}

int isoHatchChords(const TopoDS_Face& face, double du, double dv, const CurveTolerance& tol,
                   std::vector<HatchChord>* out) {
  if (!(du > 0.0) || !(dv > 0.0)) return KERR_bad_argument;
  double u0, u1, v0, v1;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  const double nu = std::floor((u1 - u0) / du), nv = std::floor((v1 - v0) / dv);
  // The negated test also refuses the infinite or NaN counts that an unbounded parameter range
  // gives.
  if (!(nu + nv <= kMostLines)) return KERR_bad_argument;
  // Placed where the face is, so its iso lines are too.
  Handle(Geom_Surface) srf = BRep_Tool::Surface(face);
  if (srf.IsNull()) return KERR_ok;
  std::vector<Handle(Geom2d_Line)> lines;
  std::vector<std::pair<bool, double>> iso;  // (along v at this u, or along u at this v)
  // The first line lies one step in, and the margin drops a line that falls on the upper bound:
  // from 0 to 10 with du = 2.5 the lines are at 2.5, 5 and 7.5.
  for (double u = u0 + du; u < u1 - kHatchConfusion; u += du) {
    // The line starts at v = 0 with a unit direction, so its parameter is v itself and the trimmed
    // ranges apply directly to the iso curve.
    lines.push_back(new Geom2d_Line(gp_Pnt2d(u, 0.0), gp_Dir2d(0.0, 1.0)));
    iso.push_back({true, u});
  }
  for (double v = v0 + dv; v < v1 - kHatchConfusion; v += dv) {
    lines.push_back(new Geom2d_Line(gp_Pnt2d(0.0, v), gp_Dir2d(1.0, 0.0)));
    iso.push_back({false, v});
  }
  if (lines.empty()) return KERR_ok;
  const double size = sizeOf(face);
  const std::vector<std::vector<std::pair<double, double>>> ranges = insideRanges(face, lines);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    checkRenderAbort();
    if (ranges[i].empty()) continue;
    Handle(Geom_Curve) c = iso[i].first ? srf->UIso(iso[i].second) : srf->VIso(iso[i].second);
    if (c.IsNull()) continue;
    GeomAdaptor_Curve ac(c);
    for (const std::pair<double, double>& r : ranges[i])
      chordsOf(ac, r.first, r.second, tol, size, out);
  }
  return KERR_ok;
}

}  // namespace noxk
