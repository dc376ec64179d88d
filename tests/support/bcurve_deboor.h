// An independent evaluator of the kernel's B-curve record (de Boor on the
// homogeneous control points), for checking what the kernel makes of one.
#pragma once

#include <array>
#include <cmath>
#include <vector>

namespace noxtest {

struct Record {
  int dim = 3, order = 0, count = 0;
  bool periodic = false;
  std::vector<double> coords, knots;
};

// The point of the record at t, within the range [knots[k-1], knots[n]]
// (periodic: [knots[0], knots[n]]).
inline std::array<double, 3> deBoor(const Record& r, double t) {
  const int k = r.order, n = r.count;
  std::vector<double> u;
  std::vector<std::array<double, 4>> q;
  auto pole = [&](int i) {
    const double* c = &r.coords[static_cast<std::size_t>((i % n) * r.dim)];
    double w = r.dim == 4 ? c[3] : 1.0;
    return std::array<double, 4>{c[0] * w, c[1] * w, c[2] * w, w};
  };
  if (!r.periodic) {
    u = r.knots;
    for (int i = 0; i < n; ++i) q.push_back(pole(i));
  } else {
    // Unwrapped: poles P(m mod n), knots t(m - k + 1) extended by the period.
    const double period = r.knots[n] - r.knots[0];
    auto ext = [&](int j) {
      if (j < 0) return r.knots[j + n] - period;
      if (j > n) return r.knots[j - n] + period;
      return r.knots[j];
    };
    for (int m = 0; m < n + 2 * k - 1; ++m) u.push_back(ext(m - k + 1));
    for (int m = 0; m < n + k - 1; ++m) q.push_back(pole(m));
  }
  const int N = static_cast<int>(q.size());
  int j = k - 1;
  while (j < N - 1 && !(t < u[j + 1])) ++j;
  std::vector<std::array<double, 4>> d(k);
  for (int i = 0; i < k; ++i) d[i] = q[j - k + 1 + i];
  for (int s = 1; s < k; ++s)
    for (int i = k - 1; i >= s; --i) {
      double lo = u[j - k + 1 + i], hi = u[i + 1 + j - s];
      double a = hi > lo ? (t - lo) / (hi - lo) : 0.0;
      for (int c = 0; c < 4; ++c) d[i][c] = (1 - a) * d[i - 1][c] + a * d[i][c];
    }
  return {d[k - 1][0] / d[k - 1][3], d[k - 1][1] / d[k - 1][3], d[k - 1][2] / d[k - 1][3]};
}

inline double rangeStart(const Record& r) {
  return r.periodic ? r.knots[0] : r.knots[r.order - 1];
}
inline double rangeEnd(const Record& r) { return r.knots[r.count]; }

}  // namespace noxtest
