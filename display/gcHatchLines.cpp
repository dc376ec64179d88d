// Dashes of kernel hatch lines and their visibility.
#include "display/gcHatch.h"

#include "platform/gcBucket_c.h"
#include "platform/gcXhatchDef_c.h"
#include "platform/mgXform_c.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kVisible = 1006;
constexpr int kGap = -1;
// Below this a length along a line, a pattern or a spacing is no length.
constexpr double kNoLength = 1e-8;
// A pattern so fine against its line that it would take more pieces than
// this is drawn solid: the host could not tell the dashes apart, and the
// work stays bounded whatever the table says.
constexpr int kMostPieces = 100000;

mgVector_c unit(const mgVector_c& v) {
  const double l = v.length();
  return l > 0.0 ? v * (1.0 / l) : v;
}

double roundHalfAway(double x) { return x < 0.0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5); }

}  // namespace

void gc_addDashLines(gcBucket_c* sink, const std::vector<mgPoint_c>& points,
                     const std::vector<int>& codes, int forward) {
  if (!sink || points.size() < 2 || codes.size() != points.size()) return;
  const std::size_t n = points.size();
  if (forward) {
    for (std::size_t i = 0; i + 1 < n; ++i)
      sink->addScratchLine(points[i], points[i + 1], -1, -1, codes[i + 1]);
  } else {
    for (std::size_t i = n - 1; i >= 1; --i)
      sink->addScratchLine(points[i], points[i - 1], -1, -1, codes[i]);
  }
}

void gc_dashHatchLine(const mgPoint_c line[2], int code, gcBucket_c* sink) {
  if (!sink || !line) return;
  const mgPoint_c p0 = line[0], p1 = line[1];
  const gcXhatchDef_c* def = gc_getCurrentHatchDef();
  if (!def) {
    // No family to cut by: the line is one dash.
    sink->addScratchLine(p0, p1, -1, -1, code);
    return;
  }
  const double s = gc_getHatchScale();
  const mgXform_c& x = gc_getHatchXform();
  double inc = s * def->getIncrement(), off = s * def->getOffset();
  const double pattern = s * def->getPatternLength();
  const mgVector_c start = def->getStartLoc() * s;
  const mgPoint_c origin = mgPoint_c(start.x(), start.y(), start.z()) * x;
  const double a = def->getDrawAngle();
  const mgVector_c d = unit(mgVector_c(std::cos(a), std::sin(a), 0.0) * x);
  const mgVector_c nrm = unit(mgVector_c(-std::sin(a), std::cos(a), 0.0) * x);

  const mgVector_c along = p1 - p0;
  const double lambda = along % d;
  if (std::fabs(lambda) < kNoLength) return;
  const double lo = lambda > 0.0 ? 0.0 : lambda, hi = lambda > 0.0 ? lambda : 0.0;

  const suDynamicArray<double>& lengths = def->getDrawLengthArray();
  const int count = lengths.count();
  double sum = 0.0, shortest = 0.0;
  for (int i = 0; i < count; ++i) {
    const double l = std::fabs(lengths[i]) * s;
    sum += l;
    if (l >= kNoLength && (shortest == 0.0 || l < shortest)) shortest = l;
  }
  // A solid family, or one whose lengths add up to nothing (its walk would
  // never advance), or one too fine to walk: one dash.
  if (pattern < kNoLength || sum < kNoLength ||
      (hi - lo) / shortest > static_cast<double>(kMostPieces)) {
    sink->addScratchLine(p0, p1, -1, -1, code);
    return;
  }
  if (inc < 0.0) {
    inc = -inc;
    off = -off;
  }
  // The family member the line belongs to sets the dash phase.
  const double k = inc >= kNoLength ? roundHalfAway(((p0 - origin) % nrm) / inc) : 0.0;
  double phase = ((origin - p0) % d) + k * off;
  phase += std::floor((lo - phase) / pattern + kNoLength) * pattern;

  // Positions along d from p0; the point at t lies on the kernel's line.
  auto at = [&](double t) { return p0 + along * (t / lambda); };
  std::vector<mgPoint_c> points = {at(lo)};
  std::vector<int> codes = {code};
  double last = lo;
  for (int i = 0; phase < hi; i = (i + 1) % count) {
    const double l = lengths[i] * s;
    const double end = phase + std::fabs(l);
    if (end > lo && std::min(end, hi) > last) {
      last = std::min(end, hi);
      points.push_back(at(last));
      codes.push_back(l >= -kNoLength ? code : kGap);
    }
    phase = end;
  }
  gc_addDashLines(sink, points, codes, lambda > 0.0);
}

void gc_addHatchLines(int ncodes, const int* codes, const mgPoint_c* points, gcBucket_c* sink,
                      int entity) {
  if (!sink) return;
  std::vector<gcBucketLine_c>& held = sink->heldLines();
  if (held.empty()) return;
  const std::vector<gcBucketLine_c> lines = std::move(held);
  held.clear();
  if (ncodes < 1 || !codes) return;
  const mgVector_c axis = points && ncodes > 1 ? points[ncodes] - points[0] : mgVector_c();
  if (ncodes == 1 || axis.length() < kNoLength) {
    if (codes[0] != kVisible) return;
    for (const gcBucketLine_c& l : lines)
      if (l.getCode() != kGap) sink->addHatchLine(l.getStartPoint(), l.getEndPoint(), entity, 0, 10);
    return;
  }
  // Sections along the kernel's line between the change points; each piece
  // of a dash takes the code of the section it lies in.
  const mgVector_c dir = unit(axis);
  std::vector<double> bounds;
  for (int j = 1; j < ncodes; ++j) bounds.push_back((points[j] - points[0]) % dir);
  auto sectionOf = [&](double t) {
    int j = 0;
    while (j < static_cast<int>(bounds.size()) && bounds[static_cast<std::size_t>(j)] <= t) ++j;
    return j;
  };
  for (const gcBucketLine_c& l : lines) {
    if (l.getCode() == kGap) continue;
    const mgPoint_c& s = l.getStartPoint();
    const mgPoint_c& e = l.getEndPoint();
    const double ts = (s - points[0]) % dir, te = (e - points[0]) % dir;
    if (std::fabs(te - ts) < kNoLength) continue;
    std::vector<double> cuts = {0.0};
    for (double b : bounds) {
      const double f = (b - ts) / (te - ts);
      if (f > 0.0 && f < 1.0) cuts.push_back(f);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.push_back(1.0);
    const mgVector_c se = e - s;
    for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
      const double mid = ts + (te - ts) * 0.5 * (cuts[c] + cuts[c + 1]);
      if (codes[sectionOf(mid)] != kVisible) continue;
      sink->addHatchLine(s + se * cuts[c], s + se * cuts[c + 1], entity, 0, 10);
    }
  }
}
