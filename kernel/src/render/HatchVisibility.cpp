#include "kernel/src/render/HatchVisibility.h"

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <gp_Lin.hxx>

#include <cmath>

namespace noxk {

namespace {

// Samples along a chord: a change of visibility between two of them is
// found; two changes closer than a sixteenth of the chord may be missed.
constexpr int kSamples = 16;
constexpr int kBisections = 40;

}  // namespace

HatchOccluders::HatchOccluders(const std::vector<RenderBody>& bodies, const ViewFrame& view)
    : view_(view) {
  Bnd_Box all;
  for (const RenderBody& b : bodies) BRepBndLib::Add(b.shape, all);
  const double size = all.IsVoid() ? 1.0 : std::sqrt(all.SquareExtent());
  // Far enough off the hatched face not to meet it again, near enough not
  // to step over a face in front.
  gap_ = 1e-6 * size;
  for (const RenderBody& b : bodies) {
    auto x = std::make_unique<IntCurvesFace_ShapeIntersector>();
    x->Load(b.shape, 1e-7 * size);
    bodies_.push_back(std::move(x));
  }
}

bool HatchOccluders::seen(const gp_Pnt& p) {
  gp_Vec towards = gp_Vec(view_.c3);
  double reach = 1e100;
  if (view_.perspective) {
    towards = gp_Vec(p, view_.eye);
    reach = towards.Magnitude();
    if (reach <= gap_) return true;
  }
  const gp_Lin ray(p, gp_Dir(towards));
  for (const std::unique_ptr<IntCurvesFace_ShapeIntersector>& x : bodies_) {
    x->Perform(ray, gap_, reach);
    if (x->IsDone() && x->NbPnt() > 0) return false;
  }
  return true;
}

std::vector<HatchSection> HatchOccluders::sections(const HatchChord& c) {
  const gp_Vec along(c.p0, c.p1);
  auto at = [&](double t) { return c.p0.Translated(along * t); };
  std::vector<HatchSection> out;
  bool state = seen(at(0.0));
  double t0 = 0.0;
  for (int i = 1; i <= kSamples; ++i) {
    const double t1 = static_cast<double>(i) / kSamples;
    const bool s1 = seen(at(t1));
    if (s1 != state) {
      double a = t0, b = t1;
      for (int k = 0; k < kBisections; ++k) {
        const double m = 0.5 * (a + b);
        (seen(at(m)) == state ? a : b) = m;
      }
      out.push_back({0.5 * (a + b), state});
      state = s1;
    }
    t0 = t1;
  }
  out.push_back({1.0, state});
  return out;
}

}  // namespace noxk
