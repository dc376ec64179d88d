// The rotation part of a transform: three unit vectors as rows. Row i is
// where the transform turns the i-th coordinate axis (points are rows,
// p' = p . M), so for a frame made by mg_CoordinateXform the rows are the
// frame's axes.
#pragma once

#include "platform/mgUnitVector_c.h"
#include "platform/platformExport.h"

class PLATFORM_API mgMatrix_c {
 public:
  // The identity.
  constexpr mgMatrix_c() : rows_{mgUnitVector_c::xAxis, mgUnitVector_c::yAxis, mgUnitVector_c::zAxis} {}
  mgMatrix_c(const mgUnitVector_c& row0, const mgUnitVector_c& row1, const mgUnitVector_c& row2)
      : rows_{row0, row1, row2} {}

  // Rows 0, 1, 2; any other index gives row 0.
  const mgUnitVector_c& getRow(int i) const { return rows_[i >= 0 && i < 3 ? i : 0]; }
  void setRow(int i, const mgUnitVector_c& row);
  const mgUnitVector_c& getXAxis() const { return rows_[0]; }
  const mgUnitVector_c& getYAxis() const { return rows_[1]; }
  const mgUnitVector_c& getZAxis() const { return rows_[2]; }
  // Column j (0, 1, 2): the model direction that becomes coordinate j. For a
  // view transform, column 2 is the viewing direction.
  mgVector_c getColumn(int j) const;
  // The nine entries row by row.
  void getData(double out[9]) const;

 private:
  mgUnitVector_c rows_[3];
};
