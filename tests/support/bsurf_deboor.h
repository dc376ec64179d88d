// An independent evaluator of the kernel's B-surface record: the curve de
// Boor of bcurve_deboor.h along u on each row, then along v, on the
// homogeneous control points.
#pragma once

#include "support/bcurve_deboor.h"

#include <array>
#include <vector>

namespace noxtest {

struct SurfRecord {
  int dim = 3, orderU = 0, orderV = 0, nU = 0, nV = 0;
  bool periodicU = false, periodicV = false;
  std::vector<double> coords, knotsU, knotsV;
};

namespace detail {
// The homogeneous value (x w, y w, z w, w) at t of n homogeneous points.
inline std::array<double, 4> homogeneous(const std::vector<std::array<double, 4>>& pts,
                                         int order, bool periodic,
                                         const std::vector<double>& knots, double t) {
  Record a, b;
  a.order = b.order = order;
  a.count = b.count = static_cast<int>(pts.size());
  a.periodic = b.periodic = periodic;
  a.knots = b.knots = knots;
  for (const auto& p : pts) {
    a.coords.insert(a.coords.end(), {p[0], p[1], p[2]});
    b.coords.insert(b.coords.end(), {p[3], 0.0, 0.0});
  }
  auto xyz = deBoor(a, t);
  return {xyz[0], xyz[1], xyz[2], deBoor(b, t)[0]};
}
}  // namespace detail

inline std::array<double, 3> deBoor(const SurfRecord& r, double u, double v) {
  std::vector<std::array<double, 4>> column;
  for (int j = 0; j < r.nV; ++j) {
    std::vector<std::array<double, 4>> row;
    for (int i = 0; i < r.nU; ++i) {
      const double* c = &r.coords[(static_cast<std::size_t>(j) * r.nU + i) * r.dim];
      double w = r.dim == 4 ? c[3] : 1.0;
      row.push_back({c[0] * w, c[1] * w, c[2] * w, w});
    }
    column.push_back(detail::homogeneous(row, r.orderU, r.periodicU, r.knotsU, u));
  }
  auto h = detail::homogeneous(column, r.orderV, r.periodicV, r.knotsV, v);
  return {h[0] / h[3], h[1] / h[3], h[2] / h[3]};
}

inline double rangeStartU(const SurfRecord& r) {
  return r.periodicU ? r.knotsU[0] : r.knotsU[r.orderU - 1];
}
inline double rangeEndU(const SurfRecord& r) { return r.knotsU[r.nU]; }
inline double rangeStartV(const SurfRecord& r) {
  return r.periodicV ? r.knotsV[0] : r.knotsV[r.orderV - 1];
}
inline double rangeEndV(const SurfRecord& r) { return r.knotsV[r.nV]; }

// A test net: nV rows of nU points on a wavy sheet, weights (dim 4) between
// 0.5 and 2.
inline SurfRecord sampleNet(int dim, int orderU, int orderV, int nU, int nV, bool periodicU,
                            bool periodicV) {
  SurfRecord r;
  r.dim = dim;
  r.orderU = orderU;
  r.orderV = orderV;
  r.nU = nU;
  r.nV = nV;
  r.periodicU = periodicU;
  r.periodicV = periodicV;
  for (int j = 0; j < nV; ++j)
    for (int i = 0; i < nU; ++i) {
      r.coords.insert(r.coords.end(), {1.0 * i + 0.3 * j, 1.0 * j, 0.2 * ((i * 7 + j * 3) % 5)});
      if (dim == 4) r.coords.push_back(0.5 + 0.25 * ((i + 2 * j) % 7));
    }
  auto knots = [](int n, int k, bool periodic) {
    std::vector<double> kv;
    if (periodic) {
      for (int i = 0; i <= n; ++i) kv.push_back(i * 0.5);
    } else {
      for (int i = 0; i < k; ++i) kv.push_back(0.0);
      for (int i = 1; i <= n - k; ++i) kv.push_back(i * 0.5);
      for (int i = 0; i < k; ++i) kv.push_back((n - k + 1) * 0.5);
    }
    return kv;
  };
  r.knotsU = knots(nU, orderU, periodicU);
  r.knotsV = knots(nV, orderV, periodicV);
  return r;
}

}  // namespace noxtest
