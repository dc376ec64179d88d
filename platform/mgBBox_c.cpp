/*
 * Keeps a box as sorted low and high corners plus an empty flag, and answers containment, overlap
 * and ray queries axis by axis. The six-number set sorts the corners and clears the flag; the
 * other setters and growth by a point go through it. Emptying a box leaves its old corners in
 * place, so the flag, not the corner values, decides whether they count. The free operators work
 * on a copy or build a new box, leaving their operands unchanged.
 */
#include "platform/mgBBox_c.h"

#include "platform/mgXform_c.h"

#include <algorithm>
#include <cmath>

mgBBox_c::mgBBox_c(const mgPoint_c& a, const mgPoint_c& b) { set(a, b); }

mgBBox_c mgBBox_c::maxBox() {
  const double h = 1e6;
  mgBBox_c b;
  b.set(-h, -h, -h, h, h, h);
  return b;
}

void mgBBox_c::set(double xmin, double ymin, double zmin, double xmax, double ymax, double zmax) {
  min_.set(std::min(xmin, xmax), std::min(ymin, ymax), std::min(zmin, zmax));
  max_.set(std::max(xmin, xmax), std::max(ymin, ymax), std::max(zmin, zmax));
  empty_ = false;
}

void mgBBox_c::set(const double v[6]) {
  if (!v) return;
  set(v[0], v[1], v[2], v[3], v[4], v[5]);
}

void mgBBox_c::set(const mgPoint_c& a, const mgPoint_c& b) { set(a.x(), a.y(), a.z(), b.x(), b.y(), b.z()); }

mgPoint_c mgBBox_c::getCentre() const {
  return mgPoint_c((min_.x() + max_.x()) / 2, (min_.y() + max_.y()) / 2, (min_.z() + max_.z()) / 2);
}

void mgBBox_c::getData(double out[6]) const {
  if (!out) return;
  for (int a = 0; a < 3; ++a) {
    out[a] = empty_ ? 0.0 : min_[a];
    out[3 + a] = empty_ ? 0.0 : max_[a];
  }
}

double mgBBox_c::diagonalLength() const { return empty_ ? 0.0 : min_.distance(max_); }

void mgBBox_c::grow(double d) {
  if (empty_) return;
  double lo[3], hi[3];
  for (int a = 0; a < 3; ++a) {
    lo[a] = min_[a] - d;
    hi[a] = max_[a] + d;
    // Each axis collapses separately: a side from 0 to 4 grown by -3 gives 3 and 1, so both become
    // the centre, 2.
    if (lo[a] > hi[a]) lo[a] = hi[a] = (min_[a] + max_[a]) / 2;
  }
  min_.set(lo[0], lo[1], lo[2]);
  max_.set(hi[0], hi[1], hi[2]);
}

void mgBBox_c::grow(const mgPoint_c& p) {
  // The stored corners of an empty box may be stale, so they must not enter the minimum and
  // maximum below.
  if (empty_) {
    set(p, p);
    return;
  }
  set(std::min(min_.x(), p.x()), std::min(min_.y(), p.y()), std::min(min_.z(), p.z()), std::max(max_.x(), p.x()),
      std::max(max_.y(), p.y()), std::max(max_.z(), p.z()));
}

void mgBBox_c::unite(const mgBBox_c& other) {
  if (other.empty_) return;
  grow(other.min_);
  grow(other.max_);
}

// Exact closed comparisons: kernel boxes already include the entities'
// tolerances, and callers that want slack grow the box themselves.
bool mgBBox_c::clash(const mgBBox_c& other) const {
  if (empty_ || other.empty_) return false;
  for (int a = 0; a < 3; ++a)
    if (max_[a] < other.min_[a] || other.max_[a] < min_[a]) return false;
  return true;
}

bool mgBBox_c::containsPoint(const mgPoint_c& p) const {
  if (empty_) return false;
  for (int a = 0; a < 3; ++a)
    if (p[a] < min_[a] || p[a] > max_[a]) return false;
  return true;
}

int mgBBox_c::limitRay(const mgPoint_c& start, const mgVector_c& dir, double& t0, double& t1) const {
  t0 = t1 = 0.0;
  if (empty_ || dir.isNull()) return 0;
  // Each axis not parallel to the line narrows this interval. For a box from 0 to 2 on every axis,
  // start (-1, 1, 1) and dir (1, 0, 0) give t0 = 1 and t1 = 3.
  double lo = -HUGE_VAL, hi = HUGE_VAL;
  for (int a = 0; a < 3; ++a) {
    double d = dir[a], s = start[a];
    if (d == 0.0) {
      // Parallel to this slab: inside it everywhere or nowhere.
      if (s < min_[a] || s > max_[a]) return 0;
      continue;
    }
    double ta = (min_[a] - s) / d, tb = (max_[a] - s) / d;
    // With a negative component the line reaches the high side first.
    if (ta > tb) std::swap(ta, tb);
    lo = std::max(lo, ta);
    hi = std::min(hi, tb);
    if (lo > hi) return 0;
  }
  t0 = lo;
  t1 = hi;
  return 1;
}

mgBBox_c& mgBBox_c::operator*=(const mgXform_c& x) {
  if (empty_) return *this;
  // Collected in a separate box because the loop still reads the old corners; bits 0, 1 and 2 of k
  // choose high or low x, y and z.
  mgBBox_c r;
  for (int k = 0; k < 8; ++k) {
    mgPoint_c c((k & 1) ? max_.x() : min_.x(), (k & 2) ? max_.y() : min_.y(), (k & 4) ? max_.z() : min_.z());
    r.grow(c * x);
  }
  *this = r;
  return *this;
}

mgBBox_c operator+(const mgBBox_c& a, const mgBBox_c& b) {
  mgBBox_c r(a);
  r.unite(b);
  return r;
}

mgBBox_c operator+(const mgBBox_c& a, double d) {
  mgBBox_c r(a);
  r.grow(d);
  return r;
}

mgBBox_c operator*(const mgBBox_c& a, double k) {
  if (a.isEmpty()) return a;
  mgPoint_c c = a.getCentre();
  // The magnitude of k is used, so -2 scales like 2. A side from 0 to 4 with k = 1.5 has centre 2
  // and half-size 3, giving -1 to 5.
  mgVector_c half = (a.getMax() - c) * std::fabs(k);
  return mgBBox_c(c - half, c + half);
}

mgBBox_c operator*(const mgBBox_c& a, const mgXform_c& x) {
  mgBBox_c r(a);
  r *= x;
  return r;
}
