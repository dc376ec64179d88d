// RETLEN: an edge's tolerance brought back to what its geometry needs.
#include <BRep_TEdge.hxx>
#include <BRep_Tool.hxx>
#include <Precision.hxx>
#include <ShapeAnalysis_Edge.hxx>
#include <TopoDS.hxx>
#include <algorithm>

#include "kernel/src/body/TopolQuery.h"
#include "kernel/src/core/Entry.h"

namespace topol = noxk::topol;

namespace {

// The deviation measured is of sampled points; the tolerance kept covers it
// with this margin, as OCCT's own tolerance updates do.
constexpr double kMargin = 1.05;

}  // namespace

extern "C" {

void RETLEN(const PK_ENTITY_t* entity, int* status, int* ifail) {
  NOXK_KI_ENTRY("RETLEN", ifail, true, [&]() -> int {
    if (!entity || !status) return KERR_null_argument;
    topol::Sub e;
    if (int code = topol::find(*entity, PK_CLASS_edge, &e)) return code;
    const TopoDS_Edge shape = TopoDS::Edge(e.view().shapeOf(*e.ref.key));
    // How far the curves on the faces stray from the 3D curve: what the
    // tolerance must still cover once the widening is taken back.
    double worst = 0.0;
    ShapeAnalysis_Edge analysis;
    for (int f : e.view().facesOfEdge(shape)) {
      double dev = 0.0;
      analysis.CheckSameParameter(shape,
                                  TopoDS::Face(e.view().faces()[static_cast<std::size_t>(f)]), dev);
      worst = std::max(worst, dev);
    }
    const double needed = worst * kMargin;
    const bool exact = needed <= Precision::Confusion();
    const double tol = exact ? Precision::Confusion() : needed;
    // Only ever lowered here: the vertices keep covering the edge.
    auto t = Handle(BRep_TEdge)::DownCast(shape.TShape());
    if (tol < t->Tolerance()) t->Tolerance(tol);
    *status = exact ? TOKEN_PRECISION_reset : TOKEN_PRECISION_not_reset;
    return KERR_ok;
  });
}

}  // extern "C"
