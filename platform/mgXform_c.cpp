/*
 * Composes, inverts and tests transforms whose matrix, translation and scale are stored apart. The
 * array setter neither normalises nor checks its entries, so inverse asks isInvertible before it
 * divides by the determinant and the scale. Composition folds the second transform into the first
 * in place, and getGLData merges matrix and scale into one 4x4 matrix.
 */
#include "platform/mgXform_c.h"

#include "platform/mgTolerance.h"

#include <cmath>

// Starts from the identity because setMatrix ignores a null pointer: the matrix then stays the
// identity, while translation and scale are still taken.
mgXform_c::mgXform_c(const double matrix[9], const mgVector_c& translation, double scale) : mgXform_c() {
  setMatrix(matrix);
  t_ = translation;
  s_ = scale;
}

double mgXform_c::getMatrixElement(int row, int col) const {
  if (row < 0 || row > 2 || col < 0 || col > 2) return 0.0;
  return m_[3 * row + col];
}

mgMatrix_c mgXform_c::getMatrix() const {
  return mgMatrix_c(mgUnitVector_c(m_[0], m_[1], m_[2]), mgUnitVector_c(m_[3], m_[4], m_[5]),
                    mgUnitVector_c(m_[6], m_[7], m_[8]));
}

void mgXform_c::setMatrix(const double matrix[9]) {
  if (!matrix) return;
  for (int k = 0; k < 9; ++k) m_[k] = matrix[k];
}

void mgXform_c::setMatrix(const mgMatrix_c& m) { m.getData(m_); }

bool mgXform_c::isIdentity() const {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (std::fabs(m_[3 * i + j] - (i == j ? 1.0 : 0.0)) > mg::identityTolerance) return false;
  if (std::fabs(s_ - 1.0) > mg::identityTolerance) return false;
  return t_.length() <= mg::linearTolerance;
}

namespace {

double determinant(const double* m) {
  return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
         m[2] * (m[3] * m[7] - m[4] * m[6]);
}

// A matrix is taken as singular when its determinant is negligible against
// the size of its entries: rounding alone leaves about 1e-16 of that.
bool isRegular(const double* m) {
  double big = 0.0;
  for (int k = 0; k < 9; ++k) big = std::fmax(big, std::fabs(m[k]));
  if (big == 0.0) return false;
  // The determinant sums products of three entries, so the limit grows with the cube of the
  // largest. A matrix of 0.001 times the identity has determinant 1e-9 against a limit of 1e-21
  // and counts as regular.
  return std::fabs(determinant(m)) > 1e-12 * big * big * big;
}

}  // namespace

bool mgXform_c::isInvertible() const { return s_ != 0.0 && std::isfinite(s_) && isRegular(m_); }

mgXform_c mgXform_c::inverse() const {
  if (!isInvertible()) return mgXform_c();
  // The general inverse (adjugate over determinant): the matrix of a
  // composed or restored transform need not be exactly orthonormal.
  const double* m = m_;
  double det = determinant(m);
  double inv[9] = {
      (m[4] * m[8] - m[5] * m[7]) / det, (m[2] * m[7] - m[1] * m[8]) / det, (m[1] * m[5] - m[2] * m[4]) / det,
      (m[5] * m[6] - m[3] * m[8]) / det, (m[0] * m[8] - m[2] * m[6]) / det, (m[2] * m[3] - m[0] * m[5]) / det,
      (m[3] * m[7] - m[4] * m[6]) / det, (m[1] * m[6] - m[0] * m[7]) / det, (m[0] * m[4] - m[1] * m[3]) / det};
  // p = ((p' - t) . R^-1) / s
  mgXform_c r;
  r.setMatrix(inv);
  r.s_ = 1.0 / s_;
  // rotOnly keeps scale 1, so the division by s happens just once, in the next step. With R the
  // identity, s = 2 and t = (4, 0, 0), the new translation is (-2, 0, 0): x = 1 goes to 6, and 6 *
  // 0.5 - 2 gives 1 again.
  mgXform_c rotOnly;
  rotOnly.setMatrix(inv);
  r.t_ = -(t_ * rotOnly) * r.s_;
  return r;
}

void mgXform_c::getGLData(double out[16]) const {
  if (!out) return;
  for (int c = 0; c < 3; ++c) {
    // Transposing for column vectors and storing by columns cancel out, so the entries keep their
    // order in m_.
    for (int r = 0; r < 3; ++r) out[4 * c + r] = s_ * m_[3 * c + r];  // M[r][c] = s.R[c][r]
    out[4 * c + 3] = 0.0;
  }
  out[12] = t_.x();
  out[13] = t_.y();
  out[14] = t_.z();
  out[15] = 1.0;
}

mgXform_c& mgXform_c::operator*=(const mgXform_c& then) {
  // p.(A*B) = sB.((sA.(p.RA) + tA).RB) + tB
  //         = (sA.sB).(p.(RA.RB)) + (sB.(tA.RB) + tB)
  double prod[9];
  const double* b = then.m_;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      prod[3 * i + j] = m_[3 * i] * b[j] + m_[3 * i + 1] * b[3 + j] + m_[3 * i + 2] * b[6 + j];
  // Updated before s_ and m_, so that x *= x still reads the old scale and matrix through then.
  // Scale 2 with translation 3 along x, applied twice, gives translation 3 * 2 + 3 = 9 and scale
  // 4.
  t_ = t_ * then + then.t_;
  s_ *= then.s_;
  setMatrix(prod);
  return *this;
}

mgXform_c operator*(const mgXform_c& a, const mgXform_c& b) {
  mgXform_c r(a);
  r *= b;
  return r;
}
