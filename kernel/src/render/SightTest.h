// Whether the viewer of a parallel view sees a point, answered on the exact
// faces: the ray from the point towards the viewer is met with each plane and
// cylinder in front of it in closed form, and a meeting counts when it lies
// inside its face. Faces are found through a grid over the picture, so a
// point costs a few faces, not all of them.
#pragma once

#include <gp_Cylinder.hxx>
#include <gp_Pln.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <gp_Pnt.hxx>
#include <vector>

#include "kernel/src/render/FaceDomain.h"
#include "kernel/src/render/RenderTargets.h"
#include "kernel/src/render/ViewFrame.h"

namespace noxk {

class SightTest {
 public:
  // False when a face is neither a plane nor a cylinder bounded by lines and
  // circles, or the view is a perspective one.
  bool build(const std::vector<RenderBody>& bodies, const ViewFrame& view);

  // A point of the given faces (indices from facesOfEdge, faceIndex) is not
  // hidden by those faces where it lies on them: they are passed over for
  // the first stretch of the sight line.
  bool seen(const gp_Pnt& p, const std::vector<int>& own) const;

  // The faces an edge of the bodies bounds, and a face's index (-1: none).
  std::vector<int> facesOfEdge(const TopoDS_Shape& edge) const;
  int faceIndex(const TopoDS_Shape& face) const;

  // The face's domain, for faces of the bodies built (null otherwise).
  const FaceDomain* domainOf(const TopoDS_Shape& face) const;
  // How far from its own faces a sight line starts.
  double gap() const { return gap_; }

  double size() const { return size_; }

 private:
  struct Occluder {
    TopoDS_Shape face;
    bool plane = true;
    gp_Pln pln;
    gp_Cylinder cyl;
    FaceDomain domain;
    double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0;  // in the picture
  };
  bool hides(const Occluder& o, const gp_Pnt& p, bool own) const;
  bool insideAt(const Occluder& o, const gp_Pnt& q) const;

  std::vector<Occluder> occluders_;
  std::vector<std::vector<int>> cells_;
  int n_ = 1;
  double gx0_ = 0.0, gy0_ = 0.0, cx_ = 1.0, cy_ = 1.0;
  gp_XYZ c1_, c2_, c3_;
  double size_ = 1.0, gap_ = 1e-7, near_ = 1e-10;
  TopTools_IndexedDataMapOfShapeListOfShape edgeFaces_;
  TopTools_IndexedMapOfShape faces_;  // index i + 1 is occluder i
};

}  // namespace noxk
