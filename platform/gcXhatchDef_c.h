// One family of parallel hatch lines of a pattern: the lines run at the
// drawing angle through the start location, one increment apart, each
// shifted along itself by the offset from the one before, and are cut into
// dashes and gaps by the draw lengths (positive a dash, negative a gap; a
// pattern length of 0 draws them solid).
#pragma once

#include "platform/mgVector_c.h"
#include "platform/platformExport.h"
#include "platform/suDynamicArray.h"

class PLATFORM_API gcXhatchDef_c {
 public:
  gcXhatchDef_c() = default;
  gcXhatchDef_c(double drawAngle, const mgVector_c& startLoc, double increment, double offset,
                const double* lengths, int count)
      : angle_(drawAngle), start_(startLoc), increment_(increment), offset_(offset) {
    for (int i = 0; i < count; ++i) {
      lengths_.add(lengths[i]);
      pattern_ += lengths[i] < 0.0 ? -lengths[i] : lengths[i];
    }
  }

  double getDrawAngle() const { return angle_; }
  const mgVector_c& getStartLoc() const { return start_; }
  double getIncrement() const { return increment_; }
  double getOffset() const { return offset_; }
  // The sum of the draw lengths' magnitudes.
  double getPatternLength() const { return pattern_; }
  const suDynamicArray<double>& getDrawLengthArray() const { return lengths_; }

 private:
  double angle_ = 0.0;
  mgVector_c start_;
  double increment_ = 0.0;
  double offset_ = 0.0;
  double pattern_ = 0.0;
  suDynamicArray<double> lengths_;
};
