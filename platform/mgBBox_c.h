// An axis-aligned box: its low and high corners, or empty. Boxes are closed:
// a point or box on the boundary is inside or clashing.
#pragma once

#include "platform/mgPoint_c.h"
#include "platform/mgVector_c.h"
#include "platform/platformExport.h"

class mgXform_c;

class PLATFORM_API mgBBox_c {
 public:
  // Empty.
  mgBBox_c() = default;
  // The box spanned by two corners in any order.
  mgBBox_c(const mgPoint_c& a, const mgPoint_c& b);

  // A box far larger than any model (half-size 1e6 about the origin), for
  // "unbounded" searches: large enough to hold any part, small enough that
  // parameters of a ray clipped to it keep ~1e-10 absolute precision.
  static mgBBox_c maxBox();

  // From xmin, ymin, zmin, xmax, ymax, zmax (the kernel's box order); a low
  // value above its high value is swapped.
  void set(double xmin, double ymin, double zmin, double xmax, double ymax, double zmax);
  void set(const double lowsThenHighs[6]);
  void set(const mgPoint_c& a, const mgPoint_c& b);
  void setEmpty() { empty_ = true; }

  bool isEmpty() const { return empty_; }
  // The corners; the origin for an empty box.
  const mgPoint_c& getMin() const { return min_; }
  const mgPoint_c& getMax() const { return max_; }
  mgPoint_c getCentre() const;
  // xmin, ymin, zmin, xmax, ymax, zmax; zeros for an empty box.
  void getData(double out[6]) const;
  // 0 for an empty box.
  double diagonalLength() const;

  // Moves every side outwards by d (inwards when negative; a box that would
  // turn inside out shrinks onto its centre). An empty box stays empty.
  void grow(double d);
  // Takes in a point (an empty box becomes that point).
  void grow(const mgPoint_c& p);
  // The union; an empty box adds nothing.
  void unite(const mgBBox_c& other);

  // The boxes overlap or touch; never with an empty box.
  bool clash(const mgBBox_c& other) const;
  bool containsPoint(const mgPoint_c& p) const;

  // Clips the line start + t.dir to the box: t0 and t1 are where it enters
  // and leaves (t0 <= t1, either may be negative; with a unit dir they are
  // distances). Returns 1 when the line meets the box; 0 when it misses,
  // when dir is null or the box empty, and then t0 = t1 = 0.
  int limitRay(const mgPoint_c& start, const mgVector_c& dir, double& t0, double& t1) const;

  mgBBox_c& operator+=(const mgBBox_c& other) { unite(other); return *this; }
  mgBBox_c& operator+=(const mgPoint_c& p) { grow(p); return *this; }
  // The box of the eight transformed corners.
  mgBBox_c& operator*=(const mgXform_c& x);

 private:
  mgPoint_c min_;
  mgPoint_c max_;
  bool empty_ = true;
};

// Union.
PLATFORM_API mgBBox_c operator+(const mgBBox_c& a, const mgBBox_c& b);
// Grown by d on every side.
PLATFORM_API mgBBox_c operator+(const mgBBox_c& a, double d);
// Scaled by k about its own centre, so that for k >= 1 it still holds the
// original box wherever that lies (a scale about the origin would not).
PLATFORM_API mgBBox_c operator*(const mgBBox_c& a, double k);
PLATFORM_API mgBBox_c operator*(const mgBBox_c& a, const mgXform_c& x);
