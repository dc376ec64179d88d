// Which parts of a hatch chord the viewer sees: a point is hidden when the
// ray from it towards the viewer (along the view's third axis, or to the
// eye of a perspective view) meets a face of any body drawn. Changes are
// found by sampling the chord and bisecting between samples that differ.
#pragma once

#include <IntCurvesFace_ShapeIntersector.hxx>
#include <memory>
#include <vector>

#include "kernel/src/render/HatchLines.h"
#include "kernel/src/render/RenderTargets.h"
#include "kernel/src/render/ViewFrame.h"

namespace noxk {

struct HatchSection {
  double t1 = 1.0;  // the section ends here (0 < t1 <= 1 along the chord)
  bool visible = true;
};

class HatchOccluders {
 public:
  HatchOccluders(const std::vector<RenderBody>& bodies, const ViewFrame& view);
  // The sections of the chord from p0 to p1, in order; the last ends at 1.
  std::vector<HatchSection> sections(const HatchChord& chord);

 private:
  bool seen(const gp_Pnt& p);

  std::vector<std::unique_ptr<IntCurvesFace_ShapeIntersector>> bodies_;
  ViewFrame view_;
  double gap_ = 1e-7;  // how far from its own face a ray starts
};

}  // namespace noxk
