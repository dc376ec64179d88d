// Intersection curves (class 3004): where two surfaces meet, as OCCT
// approximates it. The geometry is OCCT's B-spline, but the curve is no
// B-curve of the caller's: it has no exact B-curve form (CRCUPC answers 10)
// and the B-curve readers and editors refuse it, so that callers treat it
// as the general curve it stands for.
//
// Curve entities hold an IntersectionCurve. Shapes keep plain B-splines,
// because OCCT's adaptors take any subclass for a general curve and then
// project, intersect and approximate it less well; the B-splines under
// section edges are registered instead, and an edge's curve entity made on
// one of them is an intersection curve.
#pragma once

#include <Geom_BSplineCurve.hxx>
#include <Standard_Type.hxx>

namespace noxk {

class IntersectionCurve : public Geom_BSplineCurve {
 public:
  explicit IntersectionCurve(const Geom_BSplineCurve& approximation);
  // Copies, and so transformed and reversed copies, stay intersection curves.
  Handle(Geom_Geometry) Copy() const override;

  DEFINE_STANDARD_RTTIEXT(IntersectionCurve, Geom_BSplineCurve)
};

bool isIntersectionCurve(const Handle(Geom_Curve)& g);

// The intersection curve standing for a section curve that OCCT gives as a
// B-spline; any other curve (lines, conics: exact sections) unchanged.
Handle(Geom_Curve) asIntersectionCurve(const Handle(Geom_Curve)& g);

// The registry of B-splines that section edges lie on. A registered curve
// is held only while something else holds it too (the registry forgets
// curves that only it still holds as it grows), and no longer than the
// session: stopping it empties the registry.
void registerSectionCurve(const Handle(Geom_Curve)& g);
bool isSectionCurve(const Handle(Geom_Curve)& g);
void clearSectionCurves();

}  // namespace noxk
