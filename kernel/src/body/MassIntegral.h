// Mass-property integrals of faces and edges to a requested relative
// accuracy, within a bounded amount of work.
//
// OCCT's fixed Gauss rules are exact on planes and far finer than any
// accuracy a caller asks on analytic faces bounded by lines and circles, so
// those go straight to BRepGProp's per-face integrators. Everything else (B-
// surfaces, swept and offset surfaces, trims by free-form curves, free-form
// edges) is integrated here: nested Gauss-Kronrod (3/7) rules along the
// face's boundary (Green's theorem, as BRepGProp does), refined where the
// estimated error is largest until every group meets its tolerance or the
// next step would pass the evaluation budget. The error estimates are kept, so a caller can
// be told what accuracy was reached.
#pragma once

#include <GProp_GProps.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Pnt.hxx>
#include <memory>
#include <vector>

namespace noxk {

// How far the moments are needed: the amount only, with the centre, or with
// the inertia as well. Only what is needed is integrated and refined.
enum class MassLevel { amount = 0, centre = 1, inertia = 2 };

// GProp_GProps with values set from outside (BRepGProp's own integrators
// fill theirs the same way).
class MassProps : public GProp_GProps {
 public:
  MassProps() = default;
  // mass, first moments s (x, y, z) and second moments q (xx, yy, zz, xy,
  // yz, xz), all about loc.
  MassProps(const gp_Pnt& loc, double mass, const double s[3], const double q[6]);
};

class MassIntegral {
 public:
  // eps: the relative error allowed per group; budget: the most surface or
  // curve evaluations all refinement together may spend.
  MassIntegral(double eps, long budget, MassLevel level);
  ~MassIntegral();
  MassIntegral(const MassIntegral&) = delete;
  MassIntegral& operator=(const MassIntegral&) = delete;

  // A new group: one result, integrated about loc. Its tolerance is eps
  // relative to its own amount (and size, for the moments).
  int newGroup(const gp_Pnt& loc);
  // The face's share of the volume it bounds (oriented as given), or its
  // area; the edge's length.
  void addVolume(int group, const TopoDS_Face& face);
  void addArea(int group, const TopoDS_Face& face);
  void addLength(int group, const TopoDS_Edge& edge);

  // Refines until every group is within its tolerance or the budget is out.
  void run();

  // The group's result (exactly integrated parts included).
  GProp_GProps result(int group) const;
  // The largest estimated relative error of the amount, centre or inertia
  // (as asked) over all groups after run().
  double achievedError() const { return achieved_; }
  bool budgetSpent() const { return spent_; }
  long evaluations() const { return evaluations_; }

  // True when BRepGProp's fixed rule is exact or far finer than any accuracy
  // asked: planes and the elementary surfaces bounded by lines and circles.
  static bool fixedRuleSuffices(const TopoDS_Face& face);
  static bool fixedRuleSuffices(const TopoDS_Edge& edge);

 private:
  void addFace(int group, const TopoDS_Face& face, bool volume);
  struct Impl;
  std::unique_ptr<Impl> impl_;
  double achieved_ = 0;
  bool spent_ = false;
  long evaluations_ = 0;
};

}  // namespace noxk
