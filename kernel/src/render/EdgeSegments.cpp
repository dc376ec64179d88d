#include "kernel/src/render/EdgeSegments.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_TangentialDeflection.hxx>
#include <gp_Circ.hxx>
#include <gp_Elips.hxx>
#include <gp_Lin.hxx>

#include <cmath>

namespace noxk {

namespace {

constexpr double kTwoPi = 6.28318530717958647692;
// The whole turn of a closed conic, within the parameter noise OCCT leaves.
constexpr double kTurnTol = 1e-9;
// Without a chord of the caller's a polyline follows its curve within this
// part of the curve's extent.
constexpr double kRelativeChord = 0.001;
constexpr double kDefaultAngle = 0.5;

void push(std::vector<double>& g, const gp_XYZ& v) {
  g.push_back(v.X());
  g.push_back(v.Y());
  g.push_back(v.Z());
}

}  // namespace

void edgeRange(const TopoDS_Edge& edge, double* t0, double* t1) {
  BRep_Tool::Range(edge, *t0, *t1);
}

bool edgeSegment(const TopoDS_Edge& edge, double t0, double t1, bool whole,
                 const CurveTolerance& tol, GeometrySegment* out) {
  if (!BRep_Tool::IsGeometric(edge) || !(t1 > t0)) return false;
  BRepAdaptor_Curve c(edge);
  const bool reversed = edge.Orientation() == TopAbs_REVERSED;
  // In the edge's direction the piece runs from a to b.
  const double a = reversed ? t1 : t0, b = reversed ? t0 : t1;
  const gp_Pnt pa = c.Value(a), pb = c.Value(b);
  out->geom.clear();
  for (int i = 0; i < 3; ++i) {
    out->startPoint[i] = pa.XYZ().Coord(i + 1);
    out->endPoint[i] = pb.XYZ().Coord(i + 1);
  }
  switch (c.GetType()) {
    case GeomAbs_Line:
      out->lineType = 3001;
      push(out->geom, pa.XYZ());
      push(out->geom, pb.XYZ());
      out->count = 6;
      return true;
    case GeomAbs_Circle: {
      const gp_Circ circ = c.Circle();
      gp_XYZ axis = circ.Axis().Direction().XYZ();
      if (reversed) axis.Reverse();
      push(out->geom, circ.Location().XYZ());
      push(out->geom, axis);
      out->geom.push_back(circ.Radius());
      if (whole && std::fabs((t1 - t0) - kTwoPi) < kTurnTol) {
        out->lineType = 3003;
        out->count = 7;
        return true;
      }
      out->lineType = 3002;
      push(out->geom, pa.XYZ());
      push(out->geom, pb.XYZ());
      out->count = 13;
      return true;
    }
    case GeomAbs_Ellipse: {
      // A closed ellipse goes as a polyline: its start cannot be told from
      // a full ellipse's data.
      if (std::fabs((t1 - t0) - kTwoPi) < kTurnTol) break;
      const gp_Elips e = c.Ellipse();
      gp_XYZ minor = e.YAxis().Direction().XYZ();
      if (reversed) minor.Reverse();
      push(out->geom, e.Location().XYZ());
      push(out->geom, e.XAxis().Direction().XYZ());
      push(out->geom, minor);
      out->geom.push_back(e.MajorRadius());
      out->geom.push_back(e.MinorRadius());
      push(out->geom, pa.XYZ());
      push(out->geom, pb.XYZ());
      out->lineType = 3004;
      out->count = 17;
      return true;
    }
    default:
      break;
  }
  double chord = tol.chord;
  if (chord <= 0.0) chord = kRelativeChord * (pa.Distance(c.Value(0.5 * (t0 + t1))) + pa.Distance(pb) + 1e-9);
  const double angle = tol.angle > 0.0 ? tol.angle : kDefaultAngle;
  GCPnts_TangentialDeflection pts(c, t0, t1, angle, chord, 2);
  const int n = pts.NbPoints();
  if (n < 2) return false;
  for (int k = 0; k < n; ++k) push(out->geom, pts.Value(reversed ? n - k : k + 1).XYZ());
  out->lineType = 3006;
  out->count = n;
  return true;
}

}  // namespace noxk
