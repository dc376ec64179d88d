// Recognising free-form geometry that is analytic: the B-surfaces and
// Bezier surfaces that are planes, cylinders, cones, spheres or tori, and
// the B-curves and Bezier curves that are lines or circles, within a
// tolerance. SIMPEN gives faces and edges these forms in their place.
#pragma once

#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>

namespace noxk {

// The analytic surface the free-form surface is, everywhere on its domain,
// within tol; *deviation gets the largest distance found. Null when the
// surface is not free-form or not within tol of one of the five forms.
Handle(Geom_Surface) analyticSurfaceOf(const Handle(Geom_Surface)& surface, double tol,
                                       double* deviation);

// The line or circle the free-form curve is between t0 and t1 within tol,
// running the same way; *deviation as above. Null otherwise.
Handle(Geom_Curve) analyticCurveOf(const Handle(Geom_Curve)& curve, double t0, double t1,
                                   double tol, double* deviation);

}  // namespace noxk
