#include "kernel/src/transform/TransformEntity.h"

#include "kernel/api/nox_tokens.h"
#include "kernel/src/core/Attrib.h"
#include "kernel/src/core/InputChecks.h"
#include "kernel/src/core/Session.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace noxk {

namespace {
// Relative tolerances: entries of a well-formed matrix are exact zeros or of
// the order of the others, so anything below 1e-12 of the largest entry is
// rounding; a 3x3 part whose determinant is that small against its size
// would map solids onto planes.
constexpr double kRelZero = 1e-12;
}  // namespace

int MatrixTransformPayload::copyEntity(Session& s, const Entity& self, int* newTag) const {
  auto copy = std::make_unique<MatrixTransformPayload>();
  copy->trsf = trsf;
  std::copy(matrix, matrix + 16, copy->matrix);
  int tag = s.entities().create(PK_CLASS_transf, std::move(copy)).tag;
  copyAttributesOrUndo(s, self.tag, tag);
  *newTag = tag;
  return KERR_ok;
}

bool affineFromMatrix(const double m[16], gp_GTrsf* out) {
  double big = 0.0;
  for (int i = 0; i < 16; ++i) {
    if (!std::isfinite(m[i])) return false;
    big = std::max(big, std::fabs(m[i]));
  }
  if (big == 0.0) return false;
  for (int j = 0; j < 3; ++j)
    if (std::fabs(m[12 + j]) > kRelZero * big) return false;  // perspective
  double w = m[15];
  if (std::fabs(w) <= kRelZero * big) return false;
  gp_Mat linear;
  gp_XYZ shift;
  double norm2 = 0.0;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      double v = m[4 * r + c] / w;
      linear.SetValue(r + 1, c + 1, v);
      norm2 += v * v;
    }
    shift.SetCoord(r + 1, m[4 * r + 3] / w);
  }
  double size = std::sqrt(norm2 / 3.0);
  if (std::fabs(linear.Determinant()) <= kRelZero * size * size * size) return false;
  *out = gp_GTrsf(linear, shift);
  return true;
}

void matrixOf(const TransformPayload& t, double m[16]) {
  if (auto* mt = dynamic_cast<const MatrixTransformPayload*>(&t)) {
    std::copy(mt->matrix, mt->matrix + 16, m);
    return;
  }
  gp_Mat linear;
  gp_XYZ shift;
  affineParts(t.trsf, &linear, &shift);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) m[4 * r + c] = linear.Value(r + 1, c + 1);
    m[4 * r + 3] = shift.Coord(r + 1);
  }
  m[12] = m[13] = m[14] = 0.0;
  m[15] = 1.0;
}

int newTransform(Session& s, const double m[16], int* tag) {
  auto p = std::make_unique<MatrixTransformPayload>();
  // The translation moves the origin to a point that must lie in the size
  // box; a scale beyond the box would carry any point out of it.
  if (std::isfinite(m[15]) && m[15] != 0.0)
    for (int i = 0; i < 12; ++i)
      if (valueCode(m[i] / m[15]) == KERR_beyond_size_box) return KERR_beyond_size_box;
  if (!affineFromMatrix(m, &p->trsf)) return KERR_bad_argument;
  std::copy(m, m + 16, p->matrix);
  *tag = s.entities().create(PK_CLASS_transf, std::move(p)).tag;
  return KERR_ok;
}

TransformPayload* findTransform(Session& s, int tag, int* code) {
  Entity* e = s.entities().find(tag);
  if (!e) {
    *code = KERR_bad_tag;
    return nullptr;
  }
  auto* t = e->as<TransformPayload>();
  *code = t ? KERR_ok : KERR_wrong_class;
  return t;
}

void affineParts(const gp_GTrsf& t, gp_Mat* linear, gp_XYZ* translation) {
  // Value() folds in the scale that gp_GTrsf may keep apart from its matrix.
  for (int r = 1; r <= 3; ++r) {
    for (int c = 1; c <= 3; ++c) linear->SetValue(r, c, t.Value(r, c));
    translation->SetCoord(r, t.Value(r, 4));
  }
}

}  // namespace noxk
