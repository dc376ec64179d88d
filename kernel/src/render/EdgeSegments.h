// An edge's piece as a geometry segment: exact where the curve is a line,
// circle or ellipse (so arcs reach the host as arcs), a polyline within the
// curve tolerance otherwise. Points run in the edge's direction as the body
// has it; a circle's or ellipse's axis is turned so that the piece runs
// counter-clockwise about it.
#pragma once

#include <TopoDS_Edge.hxx>
#include <vector>

namespace noxk {

struct CurveTolerance {
  double chord = 0.0;  // 0: a tenth of a percent of the curve's size
  double angle = 0.0;  // 0: no limit between consecutive chords
};

struct GeometrySegment {
  int lineType = 0;          // 3001 ... 3006
  std::vector<double> geom;  // the layout of the line type
  int count = 0;             // doubles, or points for a polyline
  double startPoint[3] = {}, endPoint[3] = {};
};

// The piece of the edge between its curve parameters t0 < t1 (the whole
// edge when whole is set, where a closed circle becomes a full circle).
// False when the edge has no curve or the piece has no length.
bool edgeSegment(const TopoDS_Edge& edge, double t0, double t1, bool whole,
                 const CurveTolerance& tol, GeometrySegment* out);

// The edge's curve range.
void edgeRange(const TopoDS_Edge& edge, double* t0, double* t1);

}  // namespace noxk
