// B-curves to and from the piecewise power form (OUPWPC, CRPWPC): each span
// as a Bezier segment, its Bernstein coefficients turned into powers.
#include "kernel/src/core/Entry.h"
#include "kernel/src/curve/BcurveRecord.h"
#include "kernel/src/curve/CurvePayload.h"
#include "kernel/src/lists/ListPayload.h"

#include <GeomConvert_BSplineCurveToBezierCurve.hxx>
#include <Geom_BezierCurve.hxx>

#include <cmath>
#include <memory>
#include <vector>

using noxk::CurvePayload;
using noxk::Session;

namespace {

// Segment joints further apart than this are not one curve.
constexpr double kJointGap = 1e-6;

// Builds the coefficient as a running product whose partial results are whole binomials
// themselves: binom(5, 2) goes 4/1 = 4, then 4 * 5 / 2 = 10. With k = 0 the loop does not run and
// the result is 1.
double binom(int n, int k) {
  double r = 1.0;
  for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
  return r;
}

}  // namespace

extern "C" {

void OUPWPC(const PK_ENTITY_t* curve, const int* form, int* dim, int* order, int* segments,
            int* coeffs, int* ifail) {
  NOXK_KI_ENTRY("OUPWPC", ifail, true, [&]() -> int {
    // The output tag is tested and zeroed ahead of the other arguments, so a failure found later
    // leaves the caller with 0 and not a stale tag.
    if (!coeffs) return KERR_null_argument;
    *coeffs = 0;
    if (!curve || !form || !dim || !order || !segments) return KERR_null_argument;
    if (*form != TOKEN_PW_power) return KERR_bad_argument;
    Session& s = Session::get();
    int code = KERR_ok;
    CurvePayload* c = noxk::findCurve(s, *curve, &code);
    if (!c) return code;
    // A trimmed curve is refused even when its basis is a B-curve; it takes the same wrong-class
    // exit as a curve with no B-spline form.
    Handle(Geom_BSplineCurve) src = c->trimmed ? nullptr : noxk::asBspline(c->geom);
    if (src.IsNull()) return KERR_wrong_class;
    // The spans as Bezier segments (a periodic curve cut at its seam).
    GeomConvert_BSplineCurveToBezierCurve split(src);
    const int segs = split.NbArcs(), p = src->Degree();
    const bool rational = src->IsRational();
    const int d = rational ? 4 : 3;
    std::vector<double> out;
    // Values are laid out by segment, then by rising power, then by coordinate, the order in which
    // CRPWPC reads them back.
    out.reserve(static_cast<std::size_t>(segs * (p + 1) * d));
    std::vector<double> h(static_cast<std::size_t>((p + 1) * d));
    for (int j = 0; j < segs; ++j) {
      Handle(Geom_BezierCurve) arc = split.Arc(j + 1);
      // The scratch array h has room for p + 1 poles, so each arc must have the degree of the
      // source.
      if (arc->Degree() != p) return KERR_geometry_failure;
      for (int i = 0; i <= p; ++i) {
        const gp_Pnt q = arc->Pole(i + 1);
        const double w = rational ? arc->Weight(i + 1) : 1.0;
        // Poles are taken in homogeneous form, multiplied by their weight. The change of basis is
        // linear only there; a rational segment gets a fourth polynomial for the weight itself.
        double* hi = &h[static_cast<std::size_t>(i * d)];
        hi[0] = w * q.X();
        hi[1] = w * q.Y();
        hi[2] = w * q.Z();
        if (rational) hi[3] = w;
      }
      for (int k = 0; k <= p; ++k)
        for (int m = 0; m < d; ++m) {
          // Coefficient k is binom(p, k) times the k-th forward difference of the Bernstein
          // values. For p = 2 and values 0, 1, 4 this gives 0, then 2 * (1 - 0) = 2, then 0 - 2 *
          // 1 + 4 = 2, that is 2t + 2t^2 with t running from 0 to 1 on the segment.
          double a = 0.0;
          for (int i = 0; i <= k; ++i)
            a += ((k - i) % 2 ? -1.0 : 1.0) * binom(k, i) * h[static_cast<std::size_t>(i * d + m)];
          out.push_back(binom(p, k) * a);
        }
    }
    auto list = std::make_unique<noxk::ListPayload>(LIST_TYPE_real);
    list->reals.assign(out.begin(), out.end());
    *coeffs = s.entities().create(PK_CLASS_list, std::move(list)).tag;
    *dim = d;
    *order = p + 1;
    *segments = segs;
    return KERR_ok;
  });
}

void CRPWPC(const int* dim, const int* order, const int* segments, const double* coeffs,
            const int* form, PK_ENTITY_t* curve, int* ifail) {
  NOXK_KI_ENTRY("CRPWPC", ifail, true, [&]() -> int {
    if (!curve) return KERR_null_argument;
    *curve = 0;
    if (!dim || !order || !segments || !coeffs || !form) return KERR_null_argument;
    const int d = *dim, k = *order, segs = *segments, p = k - 1;
    // An order of at least 2 makes p at least 1. These limits are tested before the total is
    // formed, because the next loop reads that many caller values.
    if (*form != TOKEN_PW_power || (d != 3 && d != 4) || k < 2 || k > KBCURVE_max_order ||
        segs < 1 || segs > (1 << 16))
      return KERR_bad_argument;
    const std::size_t total = static_cast<std::size_t>(segs) * k * d;
    // A NaN must be stopped here: the joint tests below compare with >, which is false for NaN,
    // and would let it through.
    for (std::size_t i = 0; i < total; ++i)
      if (!std::isfinite(coeffs[i])) return KERR_bad_argument;
    noxk::BcurveRecord r;
    r.dim = d;
    r.order = k;
    // Neighbouring segments share a pole, so three cubic segments give 3 * 3 + 1 = 10 poles.
    r.count = segs * p + 1;
    std::vector<double> h(static_cast<std::size_t>(k * d));
    for (int j = 0; j < segs; ++j) {
      const double* a = coeffs + static_cast<std::size_t>(j) * k * d;
      for (int i = 0; i <= p; ++i)
        for (int m = 0; m < d; ++m) {
          // Inverse of the sum in OUPWPC. With p = 2 and coefficients 0, 2, 2, the middle value is
          // 1/2 * 2 = 1 and the last is 2/2 * 2 + 1/1 * 2 = 4, which restores 0, 1, 4.
          double v = 0.0;
          for (int q = 0; q <= i; ++q) v += binom(i, q) / binom(p, q) * a[q * d + m];
          h[static_cast<std::size_t>(i * d + m)] = v;
        }
      for (int i = 0; i <= p; ++i) {
        const double* hi = &h[static_cast<std::size_t>(i * d)];
        const double w = d == 4 ? hi[3] : 1.0;
        // The division below needs a positive weight, and the negated test also turns away a NaN
        // made by overflow in the sums.
        if (!(w > 0.0)) return KERR_bad_argument;
        double pt[4] = {hi[0] / w, hi[1] / w, hi[2] / w, w};
        if (i == 0 && j > 0) {
          // The last pole stored is the end of the previous segment, since nothing has been added
          // for this one yet.
          const double* prev = &r.coords[r.coords.size() - static_cast<std::size_t>(d)];
          const double gap = std::hypot(pt[0] - prev[0], pt[1] - prev[1], pt[2] - prev[2]);
          if (gap > kJointGap) return KERR_bad_argument;
          // The weight tolerance is relative for weights above 1 and absolute below.
          if (d == 4 && std::fabs(w - prev[3]) > kJointGap * std::fmax(1.0, w))
            return KERR_bad_argument;  // a joint of the point but not of the weight
          continue;  // the joint pole is shared
        }
        r.coords.insert(r.coords.end(), pt, pt + d);
      }
    }
    // Each segment spans one unit of parameter, whatever span it had in a source curve. End knots
    // repeat k times and inner ones p times: two cubic segments give 0,0,0,0,1,1,1,2,2,2,2, which
    // is 11 knots for 7 poles of order 4.
    for (int i = 0; i < k; ++i) r.knots.push_back(0.0);
    for (int j = 1; j < segs; ++j)
      for (int i = 0; i < p; ++i) r.knots.push_back(j);
    for (int i = 0; i < k; ++i) r.knots.push_back(segs);
    int code = KERR_ok;
    Handle(Geom_BSplineCurve) g = noxk::curveFromRecord(r, &code);
    if (g.IsNull()) return code;
    *curve = noxk::newCurveEntity(Session::get(), g);
    return KERR_ok;
  });
}

}  // extern "C"
