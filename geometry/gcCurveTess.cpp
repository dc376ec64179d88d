// Polylines along curves, lengths, and points at a fraction of the length.
// Lines and circles, also under a trimmed curve, are measured exactly; every
// other curve through the kernel's chord polyline with fixed tolerances.
#include "geometry/gcCurve_w.h"

#include "brep/gcEdge_w.h"
#include "geometry/detail/gcKernelTemp.h"
#include "geometry/gcSpline_w.h"
#include "geometry/gcTrimmedCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/suDynamicArray.h"
#include "session/gcKernelLock.h"
#include "session/gcRealList_c.h"

#include <cmath>
#include <vector>

namespace {

constexpr double kChord = 1e-4;
constexpr double kLengthAngle = 0.31415926535898;  // pi/10
constexpr double kPolylineAngle = 0.0;

// The curve's point at t (ENPOPC, position only); false on a kernel error.
bool pointAt(int curve, double t, mgPoint_c* p) {
  const int nderiv = 0;
  double v[3];
  int ifail = KERR_ok;
  gc_kernelCall([&] { ENPOPC(&curve, &t, &nderiv, v, &ifail); });
  if (ifail != KERR_ok) return false;
  *p = mgPoint_c(v);
  return true;
}

// The kernel's chord polyline from p0 to p1 appended to out; the number of
// points appended (0 on a kernel failure, nothing appended).
int chordPolyline(int curve, const mgPoint_c& p0, const mgPoint_c& p1, double chord,
                  double angle, suDynamicArray<mgPoint_c>* out) {
  gcRealList_c list;
  int length = 0, ifail = KERR_ok;
  const double third = 0.0;
  int* listTag = list;
  gc_kernelCall([&] {
    OUCOCU(&curve, p0.data(), p1.data(), &chord, &angle, &third, listTag, &length, &ifail);
  });
  if (ifail != KERR_ok || length < 3) return 0;
  std::vector<double> xyz(static_cast<std::size_t>(length));
  xyz[0] = std::nan("");
  list.getAt(0, length, xyz.data());
  if (std::isnan(xyz[0])) return 0;  // the list could not be read
  const int n = length / 3;
  const int before = out->count();
  for (int i = 0; i < n; ++i) {
    if (out->add(mgPoint_c(&xyz[3 * static_cast<std::size_t>(i)])) < 0) {
      out->remove(before, out->count() - before);
      return 0;
    }
  }
  return n;
}

// What a curve is for measuring: a line or a circle (also as the base of a
// trimmed curve, with the base's radius), or anything else.
struct Measure {
  enum Kind { other, line, circle } kind = other;
  double radius = 0.0;
  bool trimmed = false;
  const gcCurve_w* base = nullptr;  // trimmed: its base
};

Measure measureOf(const gcCurve_w* curve) {
  Measure m;
  int kind = curve->curveType(0);
  const gcCurve_w* exact = curve;
  if (kind == gcCurve_w::trimmedType()) {
    gcCurve_w* base = nullptr;
    mgPoint_c p0, p1;
    double t0 = 0.0, t1 = 0.0;
    if (!static_cast<const gcTrimmedCurve_w*>(curve)->getData(&base, &p0, &p1, &t0, &t1))
      return m;
    m.trimmed = true;
    m.base = base;
    exact = base;
    kind = base->curveType(0);
  }
  if (kind == gcCurve_w::lineType()) {
    m.kind = Measure::line;
  } else if (kind == gcCurve_w::circleType()) {
    mgPoint_c centre;
    mgUnitVector_c normal;
    if (exact->getCircleData(&m.radius, &centre, &normal)) m.kind = Measure::circle;
  }
  return m;
}

// The interval asked for, or the curve's own range.
void intervalOf(const gcCurve_w* curve, const double* interval, double* t0, double* t1) {
  if (interval) {
    *t0 = interval[0];
    *t1 = interval[1];
    return;
  }
  double range[2] = {0.0, 0.0};
  curve->getEndParams(range, nullptr);
  *t0 = range[0];
  *t1 = range[1];
}

double polylineLength(const suDynamicArray<mgPoint_c>& pts) {
  double length = 0.0;
  for (int i = 0; i + 1 < pts.count(); ++i) length += (pts[i + 1] - pts[i]).length();
  return length;
}

// The length-measuring polyline of the interval [t0, t1]; empty on failure.
int measuringPolyline(const gcCurve_w* curve, double t0, double t1,
                      suDynamicArray<mgPoint_c>* pts) {
  mgPoint_c p0, p1;
  if (!pointAt(curve->tag(), t0, &p0) || !pointAt(curve->tag(), t1, &p1)) return 0;
  return chordPolyline(curve->tag(), p0, p1, kChord, kLengthAngle, pts);
}

}  // namespace

int gcCurve_w::tesselate(double t0, double t1, suDynamicArray<mgPoint_c>* out,
                         double chord) const {
  if (!out) return 0;
  mgPoint_c p0, p1;
  if (!pointAt(tag(), t0, &p0) || !pointAt(tag(), t1, &p1)) return 0;
  return tesselate(p0, p1, out, chord);
}

int gcCurve_w::tesselate(const mgPoint_c& p0, const mgPoint_c& p1,
                         suDynamicArray<mgPoint_c>* out, double chord) const {
  if (!out || !tag()) return 0;
  return chordPolyline(tag(), p0, p1, chord < 0.0 ? kChord : chord, kPolylineAngle, out);
}

int gcCurve_w::tesselate(mgPoint_c** out) const {
  if (!out || !tag()) return 0;
  double range[2] = {0.0, 0.0};
  getEndParams(range, nullptr);
  mgPoint_c p0, p1;
  if (!pointAt(tag(), range[0], &p0) || !pointAt(tag(), range[1], &p1)) return 0;
  suDynamicArray<mgPoint_c> pts;
  const int n = chordPolyline(tag(), p0, p1, kChord, kPolylineAngle, &pts);
  if (n <= 0) return 0;
  mgPoint_c* array = new mgPoint_c[static_cast<std::size_t>(n)];
  for (int i = 0; i < n; ++i) array[i] = pts[i];
  *out = array;
  return n;
}

double gcCurve_w::getLength(double* interval) const {
  if (!tag()) return 0.0;
  const Measure m = measureOf(this);
  double t0 = 0.0, t1 = 0.0;
  // A trimmed curve without an interval is measured over its own range, so
  // a trimmed line or arc gives its whole length; with one, the interval.
  intervalOf(this, interval, &t0, &t1);
  // An interval with no ends measures nothing, as a failed polyline does.
  if (!std::isfinite(t0) || !std::isfinite(t1)) return 0.0;
  if (m.kind == Measure::circle) return std::fabs((t1 - t0) * m.radius);
  if (m.kind == Measure::line) {
    mgPoint_c p0, p1;
    if (!pointAt(tag(), t0, &p0) || !pointAt(tag(), t1, &p1)) return 0.0;
    return (p1 - p0).length();
  }
  if (interval && t0 == t1) return 0.0;  // not the whole loop of a closed curve
  suDynamicArray<mgPoint_c> pts;
  measuringPolyline(this, t0, t1, &pts);
  return polylineLength(pts);
}

mgPoint_c gcCurve_w::getPointAtLength(int fromStart, double* interval, double fraction,
                                      mgUnitVector_c* dir1, mgUnitVector_c* dir2) const {
  const Measure m = measureOf(this);
  double t0 = 0.0, t1 = 0.0;
  intervalOf(this, interval, &t0, &t1);
  const double share = fromStart ? fraction : 1.0 - fraction;

  if (m.kind == Measure::line) {
    mgPoint_c p0, p1;
    pointAt(tag(), t0, &p0);
    pointAt(tag(), t1, &p1);
    const mgPoint_c p = fromStart ? p0 + (p1 - p0) * fraction : p1 + (p0 - p1) * fraction;
    if (m.trimmed) {
      if (dir1) *dir1 = mgUnitVector_c(p1 - p0);
    } else if (dir1 || dir2) {
      mgVector_c d1, d2;
      if (getParamPnt(t0, nullptr, &d1, &d2, nullptr)) {
        if (dir1) *dir1 = mgUnitVector_c(d1);
        if (dir2) *dir2 = mgUnitVector_c(d2);
      }
    }
    return p;
  }
  if (m.kind == Measure::circle) {
    // A trimmed arc is evaluated on its base circle.
    const gcCurve_w* on = m.trimmed ? m.base : this;
    const double u = t0 + share * (t1 - t0);
    mgPoint_c p;
    mgVector_c d1, d2;
    if (on->getParamPnt(u, &p, &d1, &d2, nullptr)) {
      if (dir1) *dir1 = mgUnitVector_c(d1);
      if (dir2) *dir2 = mgUnitVector_c(d2);
    }
    return p;
  }

  suDynamicArray<mgPoint_c> pts;
  if (measuringPolyline(this, t0, t1, &pts) < 2) {
    // No polyline to walk: the end measured from.
    mgPoint_c p;
    pointAt(tag(), fromStart ? t0 : t1, &p);
    return p;
  }
  const double total = polylineLength(pts);
  const double d = fromStart ? fraction * total : total - fraction * total;
  mgPoint_c p = pts[pts.count() - 1];
  double before = 0.0;
  for (int i = 0; i + 1 < pts.count(); ++i) {
    const mgVector_c seg = pts[i + 1] - pts[i];
    const double after = before + seg.length();
    if (after > d) {
      p = pts[i] + mgUnitVector_c(seg) * (d - before);
      break;
    }
    before = after;
  }
  if (dir1 || dir2) {
    double u = 0.0;
    mgVector_c d1, d2;
    if (getPtParam(p, &u) && getParamPnt(u, nullptr, &d1, &d2, nullptr)) {
      if (dir1) *dir1 = mgUnitVector_c(d1);
      if (dir2) *dir2 = mgUnitVector_c(d2);
    }
  }
  return p;
}

namespace {

// A polyline as a new array the caller releases with delete[]; null for
// none.
mgPoint_c* newPointArray(const suDynamicArray<mgPoint_c>& pts) {
  if (pts.count() == 0) return nullptr;
  mgPoint_c* array = new mgPoint_c[static_cast<std::size_t>(pts.count())];
  for (int i = 0; i < pts.count(); ++i) array[i] = pts[i];
  return array;
}

}  // namespace

int gcSpline_w::tesselate(mgPoint_c** out, double* chord, mgPoint_c* p0, mgPoint_c* p1) {
  if (!out || !tag()) return 0;
  mgPoint_c a, b;
  if (p0) a = *p0;
  else endPoint(&a, 0);
  if (p1) b = *p1;
  else endPoint(&b, 1);
  // A piece of a spline is tessellated on the whole spline it lies on.
  const int base = gc_detail::trimmedBase(tag());
  suDynamicArray<mgPoint_c> pts;
  const int n = chordPolyline(base ? base : tag(), a, b, chord ? *chord : kChord, kPolylineAngle,
                              &pts);
  if (n <= 0) return 0;
  *out = newPointArray(pts);
  return n;
}

int gcSpline_w::tesselateByParams(mgPoint_c** out, double t0, double t1) {
  if (!out || !tag()) return 0;
  mgPoint_c p0, p1;
  if (!pointAt(tag(), t0, &p0) || !pointAt(tag(), t1, &p1)) return 0;
  suDynamicArray<mgPoint_c> pts;
  if (t0 <= t1) {
    if (chordPolyline(tag(), p0, p1, kChord, kPolylineAngle, &pts) <= 0) return 0;
  } else {
    // Across the seam of a closed spline: on to its end, then from its
    // start; the seam point comes twice.
    mgPoint_c end, start;
    endPoint(&end, 1);
    endPoint(&start, 0);
    if (chordPolyline(tag(), p0, end, kChord, kPolylineAngle, &pts) <= 0 ||
        chordPolyline(tag(), start, p1, kChord, kPolylineAngle, &pts) <= 0)
      return 0;
  }
  *out = newPointArray(pts);
  return pts.count();
}

double gcCurve_w::getLengthByParams(double t0, double t1) const {
  constexpr double kFailed = -2.0;
  // The interval as a wire body of its own, measured as an edge; the body
  // takes the piece (and the piece its copy of the curve) with it.
  gcTrimmedCurve_w* piece = gcTrimmedCurve_w::make(const_cast<gcCurve_w*>(this), t0, t1);
  if (!piece) return kFailed;
  gc_detail::KernelTemp keep(gc_tagOf(piece));
  int curve = keep.get(), body = 0, ifail = KERR_ok;
  const int nopts = 0;
  gc_kernelCall([&] { CRBYGE(&curve, &nopts, nullptr, nullptr, &body, &ifail); });
  if (ifail != KERR_ok || body == 0) return kFailed;
  keep.release();  // the body's now
  gc_detail::KernelTemp bodyKeeper(body);
  int edge = 0;
  if (gc_kernelCall([&] { return PK_BODY_ask_first_edge(body, &edge); }) != KERR_ok || edge == 0)
    return kFailed;
  double length = 0.0;
  return gc_wrap<gcEdge_w>(edge)->getLength(&length, -1.0, nullptr) ? length : kFailed;
}
