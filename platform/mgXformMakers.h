// The ways a transform is made from geometry.
#pragma once

#include "platform/mgMatrix_c.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "platform/mgXform_c.h"
#include "platform/platformExport.h"

// Translation by v.
PLATFORM_API mgXform_c mg_TranslateXform(const mgVector_c& v);

// Rotation by angle (radians, right-handed) about the line through centre
// along axis. A null axis gives the identity.
PLATFORM_API mgXform_c mg_RotateXform(const mgPoint_c& centre, const mgUnitVector_c& axis, double angle);

// The rigid transform that moves p0 onto p1 and turns the direction v0 into
// v1 (the shortest turn, about v0 x v1; half a turn about a normal of v0
// when they are opposite), followed by a turn of twist radians about v1 at
// p1. A null v0 or v1 gives the translation from p0 to p1 (and the twist).
PLATFORM_API mgXform_c mg_PointVectorXform(const mgPoint_c& p0, const mgPoint_c& p1, const mgVector_c& v0,
                                           const mgVector_c& v1, double twist);

// As mg_PointVectorXform without twist, scaled by scale about p0: p0 goes
// to p1 and the segment (p0, p0 + v0) onto (p1, p1 + scale.|v0|.unit(v1)).
PLATFORM_API mgXform_c mg_PointVecScaleXform(const mgPoint_c& p0, const mgPoint_c& p1, const mgVector_c& v0,
                                             const mgVector_c& v1, double scale);

// The frame at origin with x axis unit(x), z axis unit(x x y) and y axis z x x:
// it takes local coordinates to model space (its matrix rows are the three
// axes, its translation the origin); its inverse takes model space into the
// frame. y is only used for the plane it spans with x: when it is null or
// parallel to x, the y axis is x.anyUnitNormal(). A null x gives the
// translation to origin alone.
PLATFORM_API mgXform_c mg_CoordinateXform(const mgPoint_c& origin, const mgVector_c& x, const mgVector_c& y);

// The transform with the given matrix, translation and scale.
PLATFORM_API mgXform_c mg_RestoreXform(const mgMatrix_c& matrix, const mgVector_c& translation, double scale);
