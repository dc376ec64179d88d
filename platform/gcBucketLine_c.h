// One line held in a display sink while its visibility is settled.
#pragma once

#include "platform/mgPoint_c.h"
#include "platform/platformExport.h"

class PLATFORM_API gcBucketLine_c {
 public:
  gcBucketLine_c() = default;
  gcBucketLine_c(const mgPoint_c& start, const mgPoint_c& end, int code = 0, int second = 0)
      : start_(start), end_(end), code_(code), second_(second) {}

  const mgPoint_c& getStartPoint() const { return start_; }
  const mgPoint_c& getEndPoint() const { return end_; }
  void setStartPoint(const mgPoint_c& p) { start_ = p; }
  void setEndPoint(const mgPoint_c& p) { end_ = p; }
  // Visibility code (1006 visible, 1009 hidden, ...) and second code (1014
  // tangent edge).
  int getCode() const { return code_; }
  int getSecondCode() const { return second_; }
  void setCodes(int code, int second) {
    code_ = code;
    second_ = second;
  }
  // True when p lies on the segment within tol (ends included).
  bool brackets(const mgPoint_c& p, double tol) const;

 private:
  mgPoint_c start_, end_;
  int code_ = 0;
  int second_ = 0;
};
