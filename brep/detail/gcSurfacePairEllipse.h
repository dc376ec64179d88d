// The ellipse in which a plane meets a cylinder or a cone, in closed form:
// for edges whose curve is a general one although their two surfaces meet
// in a conic.
#pragma once

#include "session/gcExport.h"

class gcCone_w;
class gcCylinder_w;
class gcPlane_w;
class mgPoint_c;
class mgUnitVector_c;

// The ellipse of the plane and the cylinder: its centre (where the axis
// meets the plane), first axis along the axis's tilt in the plane with
// radius r / |n.a|, second axis across it with radius r. 0 when the plane is
// within 0.01 (in |n.a|) of running along the axis. Outputs but the second
// axis may be null.
GC_API int gc_planeCylinderEllipse(const gcPlane_w* plane, const gcCylinder_w* cylinder,
                                   mgPoint_c* centre, mgUnitVector_c* firstAxis,
                                   mgUnitVector_c* secondAxis, double* firstRadius,
                                   double* secondRadius);

// The ellipse of the plane and the cone's nappe: 0 unless the plane cuts
// every generator on one side of the apex (|n.a| at least 0.001 above both
// cos and sin of the half angle, half angle below pi/2 - 0.01) at least
// 1e-6 from the apex. Outputs but the second axis may be null.
GC_API int gc_planeConeEllipse(const gcPlane_w* plane, const gcCone_w* cone, mgPoint_c* centre,
                               mgUnitVector_c* firstAxis, mgUnitVector_c* secondAxis,
                               double* firstRadius, double* secondRadius);
