// A similarity transform: a 3x3 matrix R (row by row), a translation t and
// a scale s. A point p, taken as a row, goes to s.(p.R) + t; a vector v to
// s.(v.R). Products compose left to right: p * (A * B) == (p * A) * B, so
// X * T applies T after X.
#pragma once

#include "platform/mgMatrix_c.h"
#include "platform/mgPoint_c.h"
#include "platform/mgVector_c.h"
#include "platform/platformExport.h"

class mgBBox_c;

class PLATFORM_API mgXform_c {
 public:
  // The identity.
  constexpr mgXform_c() : m_{1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0}, t_(), s_(1.0) {}
  // From the nine matrix entries row by row, the translation and the scale.
  mgXform_c(const double matrix[9], const mgVector_c& translation, double scale);

  const double* getMatrixData() const { return m_; }
  // Entry (row, col), each 0..2; 0 outside.
  double getMatrixElement(int row, int col) const;
  // The rows, each made unit.
  mgMatrix_c getMatrix() const;
  const mgVector_c& getTranslation() const { return t_; }
  double getScale() const { return s_; }
  void setMatrix(const double matrix[9]);
  void setMatrix(const mgMatrix_c& m);
  void setTranslation(const mgVector_c& t) { t_ = t; }
  void setScale(double s) { s_ = s; }

  // Within mg::identityTolerance on matrix and scale and mg::linearTolerance
  // on the translation.
  bool isIdentity() const;
  // The matrix is regular and the scale not zero.
  bool isInvertible() const;
  // The transform that undoes this one; the identity when this one cannot be
  // inverted (isInvertible).
  mgXform_c inverse() const;
  // The 16 numbers of a drawing interface: a 4x4 matrix for column vectors,
  // stored column by column (out[4c + r] = M[r][c]), M = [s.R^T t; 0 1].
  void getGLData(double out[16]) const;

  mgXform_c& operator*=(const mgXform_c& then);

 private:
  double m_[9];
  mgVector_c t_;
  double s_;
};

// a first, then b.
PLATFORM_API mgXform_c operator*(const mgXform_c& a, const mgXform_c& b);
