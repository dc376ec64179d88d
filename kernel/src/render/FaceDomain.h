// Whether a point of a face's surface, given by its parameters, lies inside
// the face, decided exactly for faces bounded by lines and circles in their
// parameter plane: the boundary is cut into pieces along which v rises or
// falls, and a ray from the point towards +u crosses them an odd number of
// times exactly when the point is inside. No polygon stands in for a circle,
// so a point a hair's breadth inside a hole's rim is still found in the hole.
#pragma once

#include <TopoDS_Face.hxx>
#include <gp_Pnt2d.hxx>
#include <vector>

namespace noxk {

class FaceDomain {
 public:
  // False when a boundary curve is neither a line nor a circle in the
  // parameter plane (the caller then needs the general algorithm). A point
  // within tolU and tolV of the boundary counts as inside: a sight line that
  // grazes a face's rim, as along a face seen edge on, is stopped by it.
  bool build(const TopoDS_Face& face, double tolU, double tolV);

  bool inside(double u, double v) const;

  // Whether a straight piece of the boundary runs along the line u = u0.
  bool boundaryAlongU(double u0) const;

  // Where the line u = u0 crosses the boundary, in v, unsorted.
  void crossingsAtU(double u0, std::vector<double>* vs) const;

  double umin = 0.0, umax = 0.0, vmin = 0.0, vmax = 0.0;  // the parameter box

 private:
  // A piece along which v is monotone: a segment, or an arc of the circle
  // (cu, cv, r) between angles a0 and a1 (a0 < a1).
  struct Piece {
    bool arc = false;
    double u0 = 0.0, v0 = 0.0, u1 = 0.0, v1 = 0.0;  // ends (segment and arc)
    double cu = 0.0, cv = 0.0, r = 0.0, a0 = 0.0, a1 = 0.0;
    double xu = 1.0, xv = 0.0, yu = 0.0, yv = 1.0;  // the circle's axes
    double lo = 0.0, hi = 0.0;  // v range
    double side = 1.0;          // the arc's side of its centre in u
    double reach = 0.0;         // its largest u
  };
  static gp_Pnt2d at(const Piece& p, double t);
  // The angles on the arc where u (or v when alongV) takes the value w.
  static void anglesAt(const Piece& p, bool alongV, double w, std::vector<double>* ts);

  // The u where the piece crosses the line at v (v within its range).
  static double uAt(const Piece& p, double v);
  bool near(const Piece& p, double u, double v) const;

  std::vector<Piece> pieces_;
  // The pieces by rows of v, so a point meets only those of its row.
  std::vector<std::vector<int>> rows_;
  double rowHeight_ = 1.0;
  double tolU_ = 0.0, tolV_ = 0.0;
};

}  // namespace noxk
