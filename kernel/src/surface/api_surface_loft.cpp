// CRLFPS: a B-surface lofted through section curves. The sections are made
// compatible (one degree, one knot vector on [0, 1]); then every column of
// poles, in homogeneous form, is interpolated across the rows at their loft
// parameters, with the end derivatives as extra conditions. All of it is
// exact interpolation: each row and each given derivative is met, which
// the result is checked against before it is handed out.
#include <BSplCLib.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/api/pk_surface.h"
#include "kernel/api/tokens_surface.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/curve/BcurveMatch.h"
#include "kernel/src/curve/CurvePayload.h"
#include "kernel/src/lists/ListPayload.h"
#include "kernel/src/surface/SurfacePayload.h"
#include "kernel/src/transform/EntityBox.h"

using noxk::Session;

namespace {

// Sections a lofted surface must pass within (checked at sample points).
constexpr double kOnSection = 1e-7;
// Derivatives met to this, relative to the largest given.
constexpr double kDerivMet = 1e-9;
constexpr int kCheckSamples = 8;

// The values of the real-list options, copied out of their lists.
struct Options {
  bool periodic = false;
  bool cubic = false;
  std::vector<double> store[5];
  const std::vector<double>* params = nullptr;
  const std::vector<double>* startApex = nullptr;
  const std::vector<double>* endApex = nullptr;
  const std::vector<double>* startDerivs = nullptr;
  const std::vector<double>* endDerivs = nullptr;
};

int readOptions(Session& s, int nopts, const int* tokens, const PK_ENTITY_t* values,
                Options* o) {
  if (nopts < 0 || (nopts > 0 && (!tokens || !values))) return KERR_null_argument;
  for (int i = 0; i < nopts; ++i) {
    const std::vector<double>** slot = nullptr;
    int which = 0;
    switch (tokens[i]) {
      case TOKEN_LOFT_sections_as_given:
        continue;
      case TOKEN_LOFT_cubic:
        o->cubic = true;
        continue;
      case TOKEN_LOFT_periodic:
        o->periodic = true;
        continue;
      case TOKEN_LOFT_parameters: slot = &o->params, which = 0; break;
      case TOKEN_LOFT_start_apex: slot = &o->startApex, which = 1; break;
      case TOKEN_LOFT_end_apex: slot = &o->endApex, which = 2; break;
      case TOKEN_LOFT_start_derivs: slot = &o->startDerivs, which = 3; break;
      case TOKEN_LOFT_end_derivs: slot = &o->endDerivs, which = 4; break;
      default:
        return KERR_bad_argument;
    }
    int code = KERR_ok;
    noxk::ListPayload* l = noxk::findList(s, values[i], LIST_TYPE_real, &code);
    if (!l) return code;
    for (double x : l->reals)
      if (!std::isfinite(x)) return KERR_bad_argument;
    o->store[which].assign(l->reals.begin(), l->reals.end());
    *slot = &o->store[which];
  }
  return KERR_ok;
}

// The section's knot values on [0, 1], the seam of a periodic one once:
// where the caller's derivative vectors belong.
std::vector<double> knotPointParams(const Handle(Geom_BSplineCurve)& b) {
  std::vector<double> u;
  const double a = b->Knot(1), z = b->Knot(b->NbKnots());
  for (int i = 1; i <= b->NbKnots(); ++i) u.push_back((b->Knot(i) - a) / (z - a));
  if (b->IsPeriodic() && u.size() > 1) u.pop_back();
  return u;
}

// The rational basis of the compatible section at u: what pole i
// contributes to the point.
std::vector<double> basisAt(const Handle(Geom_BSplineCurve)& b, double u) {
  const int n = b->NbPoles();
  std::vector<double> r(static_cast<std::size_t>(n));
  Handle(Geom_BSplineCurve) probe = Handle(Geom_BSplineCurve)::DownCast(b->Copy());
  for (int i = 1; i <= n; ++i) probe->SetPole(i, gp_Pnt(0, 0, 0));
  for (int i = 1; i <= n; ++i) {
    probe->SetPole(i, gp_Pnt(1, 0, 0));
    r[i - 1] = probe->Value(u).X();
    probe->SetPole(i, gp_Pnt(0, 0, 0));
  }
  return r;
}

// Solves A x = b (m x m, row major, several right-hand sides in columns of
// b) by elimination with partial pivoting; false when singular.
bool solve(int m, std::vector<double> A, int rhs, std::vector<double>* b) {
  for (int c = 0; c < m; ++c) {
    int p = c;
    for (int r = c + 1; r < m; ++r)
      if (std::abs(A[r * m + c]) > std::abs(A[p * m + c])) p = r;
    if (std::abs(A[p * m + c]) < 1e-14) return false;
    if (p != c) {
      for (int k = 0; k < m; ++k) std::swap(A[c * m + k], A[p * m + k]);
      for (int k = 0; k < rhs; ++k) std::swap((*b)[c * rhs + k], (*b)[p * rhs + k]);
    }
    for (int r = 0; r < m; ++r) {
      if (r == c) continue;
      const double f = A[r * m + c] / A[c * m + c];
      if (f == 0.0) continue;
      for (int k = c; k < m; ++k) A[r * m + k] -= f * A[c * m + k];
      for (int k = 0; k < rhs; ++k) (*b)[r * rhs + k] -= f * (*b)[c * rhs + k];
    }
  }
  for (int r = 0; r < m; ++r)
    for (int k = 0; k < rhs; ++k) (*b)[r * rhs + k] /= A[r * m + r];
  return true;
}

// Pole derivatives D (n x 3) with sum_i R_ki D_i = V_k at every knot point
// k, exactly: the least-norm solution. False when the vectors cannot all
// be met.
bool poleDerivatives(const Handle(Geom_BSplineCurve)& section, const std::vector<double>& at,
                     const std::vector<double>& V, std::vector<gp_Vec>* D) {
  const int n = section->NbPoles(), k = static_cast<int>(at.size());
  std::vector<double> R;
  for (double u : at) {
    const std::vector<double> r = basisAt(section, u);
    R.insert(R.end(), r.begin(), r.end());
  }
  // (R R^T) y = V, then D = R^T y.
  std::vector<double> M(static_cast<std::size_t>(k * k), 0.0), y = V;
  for (int a = 0; a < k; ++a)
    for (int b = 0; b < k; ++b)
      for (int i = 0; i < n; ++i) M[a * k + b] += R[a * n + i] * R[b * n + i];
  if (!solve(k, M, 3, &y)) return false;
  D->assign(static_cast<std::size_t>(n), gp_Vec(0, 0, 0));
  for (int i = 0; i < n; ++i)
    for (int a = 0; a < k; ++a)
      (*D)[i] += gp_Vec(y[a * 3], y[a * 3 + 1], y[a * 3 + 2]) * R[a * n + i];
  double big = 1.0;
  for (double x : V) big = std::max(big, std::abs(x));
  for (int a = 0; a < k; ++a) {
    gp_Vec got(0, 0, 0);
    for (int i = 0; i < n; ++i) got += (*D)[i] * R[a * n + i];
    if ((got - gp_Vec(V[a * 3], V[a * 3 + 1], V[a * 3 + 2])).Magnitude() > kDerivMet * big)
      return false;
  }
  return true;
}

struct Rows {
  int nU = 0, dimH = 3;
  std::vector<std::vector<double>> data;  // per row: nU x dimH homogeneous
};

std::vector<double> homogeneous(const Handle(Geom_BSplineCurve)& b, int dimH) {
  std::vector<double> h;
  for (int i = 1; i <= b->NbPoles(); ++i) {
    const gp_Pnt p = b->Pole(i);
    const double w = dimH == 4 ? b->Weight(i) : 1.0;
    h.insert(h.end(), {w * p.X(), w * p.Y(), w * p.Z()});
    if (dimH == 4) h.push_back(w);
  }
  return h;
}

std::vector<double> apexRow(const Handle(Geom_BSplineCurve)& b, int dimH,
                            const std::vector<double>& list) {
  std::vector<double> h;
  for (int i = 1; i <= b->NbPoles(); ++i) {
    const double w = dimH == 4 ? b->Weight(i) : 1.0;
    h.insert(h.end(), {w * list[0], w * list[1], w * list[2]});
    if (dimH == 4) h.push_back(w);
  }
  return h;
}

std::vector<double> derivRow(const std::vector<gp_Vec>& D, const Handle(Geom_BSplineCurve)& b,
                             int dimH) {
  // The weights are held still across the end row, so that the pole
  // derivatives carry over to the surface unchanged.
  std::vector<double> h;
  for (int i = 1; i <= b->NbPoles(); ++i) {
    const double w = dimH == 4 ? b->Weight(i) : 1.0;
    const gp_Vec& d = D[static_cast<std::size_t>(i - 1)];
    h.insert(h.end(), {w * d.X(), w * d.Y(), w * d.Z()});
    if (dimH == 4) h.push_back(0.0);
  }
  return h;
}

struct VResult {
  int degree = 0;
  bool periodic = false;
  std::vector<double> knots;
  std::vector<int> mults;
  std::vector<std::vector<double>> poles;  // per v pole: nU x dimH
};

// Open loft: one interpolation of all columns at once.
int interpolateOpen(const std::vector<double>& v, const std::vector<std::vector<double>>& rows,
                    const std::vector<double>* d0, const std::vector<double>* d1, VResult* out) {
  std::vector<double> params, data;
  std::vector<int> contact;
  const std::size_t R = rows.size();
  for (std::size_t j = 0; j < R; ++j) {
    params.push_back(v[j]);
    contact.push_back(0);
    data.insert(data.end(), rows[j].begin(), rows[j].end());
    const std::vector<double>* d = j == 0 ? d0 : j + 1 == R ? d1 : nullptr;
    if (d) {
      params.push_back(v[j]);
      contact.push_back(1);
      data.insert(data.end(), d->begin(), d->end());
    }
  }
  const int L = static_cast<int>(params.size());
  const int p = std::min(3, L - 1);
  if (p < 1) return KERR_bad_argument;
  std::vector<double> flat(static_cast<std::size_t>(p + L + 1));
  for (int i = 0; i <= p; ++i) {
    flat[i] = params.front();
    flat[L + i] = params.back();
  }
  for (int j = 1; j <= L - p - 1; ++j) {
    double sum = 0.0;
    for (int i = j; i < j + p; ++i) sum += params[i];
    flat[p + j] = sum / p;
  }
  TColStd_Array1OfReal flatK(1, static_cast<int>(flat.size()));
  for (std::size_t i = 0; i < flat.size(); ++i) flatK(static_cast<int>(i) + 1) = flat[i];
  const int nk = BSplCLib::KnotsLength(flatK);
  TColStd_Array1OfReal knots(1, nk);
  TColStd_Array1OfInteger mults(1, nk);
  BSplCLib::Knots(flatK, knots, mults);
  // The collocation matrix, row c the value (or first derivative) at
  // condition c of every basis function, read off a probe curve with one
  // unit pole at a time.
  TColgp_Array1OfPnt zero(1, L);
  for (int j = 1; j <= L; ++j) zero(j) = gp_Pnt(0, 0, 0);
  Handle(Geom_BSplineCurve) probe = new Geom_BSplineCurve(zero, knots, mults, p);
  std::vector<double> A(static_cast<std::size_t>(L * L));
  for (int j = 1; j <= L; ++j) {
    probe->SetPole(j, gp_Pnt(1, 0, 0));
    for (int c = 0; c < L; ++c) {
      gp_Pnt q;
      gp_Vec d;
      probe->D1(params[c], q, d);
      A[c * L + (j - 1)] = contact[c] == 0 ? q.X() : d.X();
    }
    probe->SetPole(j, gp_Pnt(0, 0, 0));
  }
  const int dim = static_cast<int>(rows.front().size());
  if (!solve(L, A, dim, &data)) return KERR_geometry_failure;
  out->degree = p;
  for (int i = 1; i <= nk; ++i) {
    out->knots.push_back(knots(i));
    out->mults.push_back(mults(i));
  }
  for (int j = 0; j < L; ++j)
    out->poles.emplace_back(data.begin() + j * dim, data.begin() + (j + 1) * dim);
  return KERR_ok;
}

// Periodic loft: the columns one coordinate pair at a time (interpolation
// is linear in the data, so each coordinate comes out as if alone), with
// the loft parameter as third coordinate to keep the points apart.
int interpolatePeriodic(const std::vector<double>& v, const std::vector<std::vector<double>>& rows,
                        VResult* out) {
  const int R = static_cast<int>(rows.size()), dim = static_cast<int>(rows.front().size());
  Handle(TColStd_HArray1OfReal) par = new TColStd_HArray1OfReal(1, R + 1);
  for (int j = 0; j <= R; ++j) par->SetValue(j + 1, v[j]);
  std::vector<Handle(Geom_BSplineCurve)> parts;
  for (int c = 0; c < dim; c += 2) {
    Handle(TColgp_HArray1OfPnt) pts = new TColgp_HArray1OfPnt(1, R);
    for (int j = 0; j < R; ++j)
      pts->SetValue(j + 1, gp_Pnt(rows[j][c], c + 1 < dim ? rows[j][c + 1] : 0.0, v[j]));
    GeomAPI_Interpolate interp(pts, par, Standard_True, 1e-12);
    interp.Perform();
    if (!interp.IsDone()) return KERR_geometry_failure;
    parts.push_back(interp.Curve());
  }
  const Handle(Geom_BSplineCurve)& f = parts.front();
  for (const auto& b : parts)
    if (b->NbPoles() != f->NbPoles() || b->NbKnots() != f->NbKnots()) return KERR_geometry_failure;
  out->degree = f->Degree();
  out->periodic = true;
  for (int i = 1; i <= f->NbKnots(); ++i) {
    out->knots.push_back(f->Knot(i));
    out->mults.push_back(f->Multiplicity(i));
  }
  for (int j = 1; j <= f->NbPoles(); ++j) {
    std::vector<double> row(static_cast<std::size_t>(dim));
    for (int c = 0; c < dim; c += 2) {
      const gp_Pnt q = parts[static_cast<std::size_t>(c / 2)]->Pole(j);
      row[c] = q.X();
      if (c + 1 < dim) row[c + 1] = q.Y();
    }
    out->poles.push_back(row);
  }
  return KERR_ok;
}

}  // namespace

extern "C" {

void CRLFPS(const int* nsections, const PK_ENTITY_t* sections, const int* nopts,
            const int* tokens, const PK_ENTITY_t* values, PK_SURF_t* surface, int* ifail) {
  NOXK_KI_ENTRY("CRLFPS", ifail, true, [&]() -> int {
    if (!surface) return KERR_null_argument;
    *surface = 0;
    if (!nsections || !sections || !nopts) return KERR_null_argument;
    if (*nsections < 1) return KERR_bad_argument;
    Session& s = Session::get();
    Options o;
    if (int c = readOptions(s, *nopts, tokens, values, &o)) return c;
    std::vector<Handle(Geom_BSplineCurve)> given;
    for (int i = 0; i < *nsections; ++i) {
      int code = KERR_ok;
      noxk::CurvePayload* c = noxk::findCurve(s, sections[i], &code);
      if (!c) return code;
      Handle(Geom_BSplineCurve) b = noxk::exactBspline(c->geom);
      if (b.IsNull()) return KERR_wrong_class;
      given.push_back(b);
    }
    if (o.periodic && (o.startApex || o.endApex)) return KERR_bad_argument;
    if (o.periodic && (o.startDerivs || o.endDerivs)) return KERR_unsupported;
    for (const auto* a : {o.startApex, o.endApex})
      if (a && a->size() < 3) return KERR_bad_argument;
    std::vector<Handle(Geom_BSplineCurve)> sec;
    if (!noxk::matchBsplines(given, true, &sec)) return KERR_geometry_failure;
    bool rational = false;
    for (const auto& b : sec) rational = rational || b->IsRational();
    const int dimH = rational ? 4 : 3;

    std::vector<std::vector<double>> rows;
    if (o.startApex) rows.push_back(apexRow(sec.front(), dimH, *o.startApex));
    for (const auto& b : sec) rows.push_back(homogeneous(b, dimH));
    if (o.endApex) rows.push_back(apexRow(sec.back(), dimH, *o.endApex));
    const int R = static_cast<int>(rows.size());
    const int nv = R + (o.periodic ? 1 : 0);
    std::vector<double> v;
    if (o.params) {
      if (static_cast<int>(o.params->size()) != nv) return KERR_bad_argument;
      v = *o.params;
    } else {
      if (nv < 2) return KERR_bad_argument;
      for (int j = 0; j < nv; ++j) v.push_back(double(j) / (nv - 1));
    }
    for (int j = 1; j < nv; ++j)
      if (!(v[j] > v[j - 1])) return KERR_bad_argument;

    // End derivatives as pole derivatives of the end rows.
    std::vector<double> d0, d1;
    for (int end = 0; end < 2; ++end) {
      const std::vector<double>* V = end == 0 ? o.startDerivs : o.endDerivs;
      if (!V) continue;
      const Handle(Geom_BSplineCurve)& orig = end == 0 ? given.front() : given.back();
      const Handle(Geom_BSplineCurve)& row = end == 0 ? sec.front() : sec.back();
      // At an apex end the derivatives belong to the apex row, read at the
      // knot points of the section next to it (the apex list's own).
      const std::vector<double> at = knotPointParams(orig);
      if (V->size() != 3 * at.size()) return KERR_bad_argument;
      std::vector<gp_Vec> D;
      if (!poleDerivatives(row, at, *V, &D)) return KERR_geometry_failure;
      (end == 0 ? d0 : d1) = derivRow(D, row, dimH);
    }

    VResult vr;
    const int code = o.periodic ? interpolatePeriodic(v, rows, &vr)
                                : interpolateOpen(v, rows, o.startDerivs ? &d0 : nullptr,
                                                  o.endDerivs ? &d1 : nullptr, &vr);
    if (code != KERR_ok) return code;

    const Handle(Geom_BSplineCurve)& f = sec.front();
    const int nU = f->NbPoles(), nV = static_cast<int>(vr.poles.size());
    TColgp_Array2OfPnt poles(1, nU, 1, nV);
    TColStd_Array2OfReal weights(1, nU, 1, nV);
    for (int j = 0; j < nV; ++j)
      for (int i = 0; i < nU; ++i) {
        const double* h = &vr.poles[j][static_cast<std::size_t>(i * dimH)];
        const double w = dimH == 4 ? h[3] : 1.0;
        if (!(w > 1e-12)) return KERR_geometry_failure;
        poles(i + 1, j + 1) = gp_Pnt(h[0] / w, h[1] / w, h[2] / w);
        weights(i + 1, j + 1) = w;
      }
    TColStd_Array1OfReal uk(1, f->NbKnots()), vk(1, static_cast<int>(vr.knots.size()));
    TColStd_Array1OfInteger um(1, f->NbKnots()), vm(1, static_cast<int>(vr.knots.size()));
    f->Knots(uk);
    f->Multiplicities(um);
    for (std::size_t i = 0; i < vr.knots.size(); ++i) {
      vk(static_cast<int>(i) + 1) = vr.knots[i];
      vm(static_cast<int>(i) + 1) = vr.mults[i];
    }
    Handle(Geom_BSplineSurface) g =
        rational ? new Geom_BSplineSurface(poles, weights, uk, vk, um, vm, f->Degree(),
                                           vr.degree, f->IsPeriodic(), vr.periodic)
                 : new Geom_BSplineSurface(poles, uk, vk, um, vm, f->Degree(), vr.degree,
                                           f->IsPeriodic(), vr.periodic);
    // Asked for a cubic loft direction with too few conditions for one: the
    // same surface with its v degree raised, exactly.
    if (o.cubic && g->VDegree() < 3) g->IncreaseDegree(g->UDegree(), 3);
    // Every section row lies on the surface at its parameter.
    const int first = o.startApex ? 1 : 0;
    for (std::size_t k = 0; k < sec.size(); ++k) {
      const double vv = v[first + k];
      for (int t = 0; t <= kCheckSamples; ++t) {
        const double u = double(t) / kCheckSamples;
        if (g->Value(u, vv).Distance(sec[k]->Value(u)) > kOnSection) return KERR_geometry_failure;
      }
    }
    *surface = noxk::newSurfaceEntity(s, g);
    return noxk::keepInSizeBox(s, surface);
  });
}

}  // extern "C"
