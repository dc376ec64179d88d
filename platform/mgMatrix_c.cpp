/*
 * Copies rows, columns and entries; setRow ignores an index out of range, while getColumn falls
 * back to column 0.
 */
#include "platform/mgMatrix_c.h"

void mgMatrix_c::setRow(int i, const mgUnitVector_c& row) {
  if (i >= 0 && i < 3) rows_[i] = row;
}

mgVector_c mgMatrix_c::getColumn(int j) const {
  if (j < 0 || j > 2) j = 0;
  return mgVector_c(rows_[0][j], rows_[1][j], rows_[2][j]);
}

void mgMatrix_c::getData(double out[9]) const {
  if (!out) return;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) out[3 * i + j] = rows_[i][j];
}
