// Transform entities as CRETFM, CREROT and PK_TRANSF_create make them: the
// affine map APPTRA applies, plus the 4x4 matrix it was made from, which
// OUTRAN gives back verbatim (a caller may keep a scale in M[3][3]).
#pragma once

#include "kernel/src/core/Transform.h"

#include <gp_Mat.hxx>
#include <gp_XYZ.hxx>

namespace noxk {

struct MatrixTransformPayload : TransformPayload {
  double matrix[16] = {};  // row by row, for column vectors
  int copyEntity(Session& s, const Entity& self, int* newTag) const override;
};

// The affine map of a 4x4 matrix (row by row, column vectors, homogeneous
// last row). False, with *out untouched, when the matrix is not an
// invertible affine map: a value not finite, a perspective row, a zero
// M[3][3] or a singular 3x3 part.
bool affineFromMatrix(const double matrix[16], gp_GTrsf* out);

// The matrix of any transform payload (derived, with M[3][3] = 1, for one
// that was not made from a matrix).
void matrixOf(const TransformPayload& t, double matrix[16]);

// A new transform entity from the matrix; KERR_bad_argument when
// affineFromMatrix refuses it.
int newTransform(Session& s, const double matrix[16], int* tag);

// The transform payload of a live transform entity, or null with *code set.
TransformPayload* findTransform(Session& s, int tag, int* code);

// The linear part (scale included) and translation of an affine map.
void affineParts(const gp_GTrsf& t, gp_Mat* linear, gp_XYZ* translation);

}  // namespace noxk
