// Fuzzed B-curve and B-surface records given to CRBSPC and CRBSPS. A record
// the kernel cannot hold is refused with a code and makes nothing; one it
// takes gives a curve or surface that every later question answers in
// bounded time (evaluation, length, polyline, the record read back), and
// once it is deleted kernel memory is where it started.
//
// The input, byte by byte:
//   0     bit 0 a surface (else a curve); bit 1 periodic (u for a
//         surface); bit 2 periodic in v; bit 3 rational (dim 4); bit 4 the
//         reals come raw (8 bytes each: any double, NaN and 1e300 too),
//         otherwise as small fixed-point numbers and knots as steps from
//         the last one (1 byte each), which keeps most records valid
//   1, 2  order (u, v), the byte modulo 64: orders out of range occur too
//   3, 4  control counts (u, v), likewise (a curve reads bytes 1 and 3)
//   then  the control reals, then the knots (u, then v); missing bytes read 0
// NOX_FUZZ_SEEDS=<dir> writes the seed inputs (records of real curves and
// surfaces) there and exits.
#include "fuzz_support.h"

#include "geometry/gcCurve_w.h"
#include "geometry/gcSurface_w.h"
#include "platform/mgPoint_c.h"
#include "platform/mgVector_c.h"

#include <cmath>

namespace {

enum { kSurface = 1, kPeriodicU = 2, kPeriodicV = 4, kRational = 8, kRaw = 16 };

// Reads the input's bytes in order; past the end everything reads 0.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}
  unsigned byte() { return p_ < end_ ? *p_++ : 0u; }
  double raw() {
    unsigned char b[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    for (unsigned char& c : b) c = static_cast<unsigned char>(byte());
    double v;
    std::memcpy(&v, b, sizeof v);
    return v;
  }
  // -128 .. 127.75 in quarters: coordinates of a modest part.
  double fixed() {
    const int hi = static_cast<int>(byte()), lo = static_cast<int>(byte());
    return static_cast<signed char>(hi) + (lo & 3) / 4.0;
  }

 private:
  const std::uint8_t* p_;
  const std::uint8_t* end_;
};

// n control reals; weights (every dim-th value when rational) kept above
// 0 in the fixed form, as a valid record has them.
std::vector<double> controls(Bytes& in, unsigned flags, int points, int dim) {
  std::vector<double> v;
  for (int i = 0; i < points * dim; ++i) {
    double x = (flags & kRaw) ? in.raw() : in.fixed();
    if (!(flags & kRaw) && dim == 4 && i % 4 == 3) x = 0.25 + std::fabs(x) / 16;
    v.push_back(x);
  }
  return v;
}

// n knots: raw, or non-decreasing steps of 0 to 3 halves from 0.
std::vector<double> knots(Bytes& in, unsigned flags, int n) {
  std::vector<double> k;
  double t = 0;
  for (int i = 0; i < n; ++i) {
    if (flags & kRaw) {
      k.push_back(in.raw());
    } else {
      if (i > 0) t += (in.byte() % 4) * 0.5;
      k.push_back(t);
    }
  }
  return k;
}

// The number of knots a record with this order and count carries.
int knotCount(int order, int count, bool periodic) { return periodic ? count + 1 : count + order; }

// Counts and orders far beyond any real record are kept small enough that a
// record is read from the input at all; the kernel sees them as they are.
int bounded(unsigned b) { return static_cast<int>(b % 64); }

void askCurve(gcCurve_w* curve) {
  double range[2] = {0, 0};
  int periodic = 0;
  curve->getEndParams(range, &periodic);
  mgPoint_c p;
  mgVector_c d1, d2;
  for (double f : {0.0, 0.5, 1.0})
    curve->getParamPnt(range[0] + f * (range[1] - range[0]), &p, &d1, &d2, nullptr);
  curve->getLength(nullptr);
  mgPoint_c* polyline = nullptr;
  if (curve->tesselate(&polyline) > 0) delete[] polyline;
  int tag = gc_tagOf(curve), coords = 0, dim = 0, order = 0, count = 0, k = 0, props = 0;
  int nprops = 0, ifail = -1;
  gc_kernelCall([&] { OUBSPC(&tag, &coords, &dim, &order, &count, &k, &props, &nprops, &ifail); });
  if (ifail != KERR_ok) fuzz::fail("a B-curve the kernel made does not give its record");
  for (int list : {coords, k, props}) gc_kernelCall([&] { DELIST(&list, &ifail); });
}

void askSurface(gcSurface_w* surface) {
  double u[2] = {0, 0}, v[2] = {0, 0};
  int uform = 0, vform = 0;
  surface->parameterization(u, v, &uform, &vform, nullptr, nullptr, nullptr, nullptr);
  mgPoint_c p;
  mgVector_c normal;
  double derivs[3 * 8];
  for (double fu : {0.0, 0.5, 1.0})
    for (double fv : {0.0, 0.5, 1.0}) {
      const double pu = u[0] + fu * (u[1] - u[0]), pv = v[0] + fv * (v[1] - v[0]);
      surface->evaluate(pu, pv, 1, 1, 1, &p, derivs, &normal);
      surface->evaluateNormal(pu, pv, &p, &normal);
    }
  int tag = gc_tagOf(surface), coords = 0, dim = 0, ou = 0, ov = 0, nu = 0, nv = 0, ku = 0;
  int kv = 0, props = 0, nprops = 0, ifail = -1;
  gc_kernelCall([&] {
    OUBSPS(&tag, &coords, &dim, &ou, &ov, &nu, &nv, &ku, &kv, &props, &nprops, &ifail);
  });
  if (ifail != KERR_ok) fuzz::fail("a B-surface the kernel made does not give its record");
  for (int list : {coords, ku, kv, props}) gc_kernelCall([&] { DELIST(&list, &ifail); });
}

void makeCurve(Bytes& in, unsigned flags) {
  const int dim = (flags & kRational) ? 4 : 3, order = bounded(in.byte());
  in.byte();
  const int count = bounded(in.byte());
  in.byte();
  const bool periodic = flags & kPeriodicU;
  const std::vector<double> c = controls(in, flags, count, dim);
  const std::vector<double> k = knots(in, flags, knotCount(order, count, periodic));
  const int nprops = periodic ? 1 : 0, props[1] = {TOKEN_BCURVE_periodic};
  int curve = 0, ifail = -1;
  gc_kernelCall([&] {
    CRBSPC(&dim, &order, &count, c.data(), k.data(), &nprops, props, &curve, &ifail);
  });
  if ((ifail == KERR_ok) != (curve != 0)) fuzz::fail("CRBSPC's code and its curve disagree");
  if (curve == 0) return;
  gcCurve_w* w = gc_wrap<gcCurve_w>(curve);
  askCurve(w);
  w->destroy();
}

void makeSurface(Bytes& in, unsigned flags) {
  const int dim = (flags & kRational) ? 4 : 3;
  const int orderU = bounded(in.byte()), orderV = bounded(in.byte());
  const int nU = bounded(in.byte()), nV = bounded(in.byte());
  const bool pu = flags & kPeriodicU, pv = flags & kPeriodicV;
  const std::vector<double> c = controls(in, flags, nU * nV, dim);
  const std::vector<double> ku = knots(in, flags, knotCount(orderU, nU, pu));
  const std::vector<double> kv = knots(in, flags, knotCount(orderV, nV, pv));
  std::vector<int> props;
  if (pu) props.push_back(TOKEN_BSURF_periodic_u);
  if (pv) props.push_back(TOKEN_BSURF_periodic_v);
  const int nprops = static_cast<int>(props.size());
  int surface = 0, ifail = -1;
  gc_kernelCall([&] {
    CRBSPS(&dim, &orderU, &orderV, &nU, &nV, c.data(), ku.data(), kv.data(), &nprops,
           props.data(), &surface, &ifail);
  });
  if ((ifail == KERR_ok) != (surface != 0)) fuzz::fail("CRBSPS's code and its surface disagree");
  if (surface == 0) return;
  gcSurface_w* w = gc_wrap<gcSurface_w>(surface);
  askSurface(w);
  w->destroy();
}

// ----------------------------------------------------------------- seeds

class Seed {
 public:
  explicit Seed(unsigned flags) { b_.push_back(static_cast<unsigned char>(flags)); }
  Seed& byte(unsigned v) {
    b_.push_back(static_cast<unsigned char>(v));
    return *this;
  }
  // A coordinate in the fixed form: whole part and quarters.
  Seed& fixed(double x) {
    const double whole = std::floor(x);
    byte(static_cast<unsigned>(static_cast<signed char>(whole)) & 0xffu);
    return byte(static_cast<unsigned>((x - whole) * 4) & 3u);
  }
  Seed& raw(double x) {
    unsigned char c[8];
    std::memcpy(c, &x, sizeof x);
    for (unsigned char v : c) byte(v);
    return *this;
  }
  void write(const std::string& path) const {
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
      std::fwrite(b_.data(), 1, b_.size(), f);
      std::fclose(f);
    }
  }

 private:
  std::vector<unsigned char> b_;
};

void writeSeeds(const char* dir) {
  const std::string d = std::string(dir) + "/";
  // A cubic of five points on a wave, clamped: knots 0 0 0 0 1 2 2 2 2.
  Seed wave(0);
  wave.byte(4).byte(0).byte(5).byte(0);
  const double pts[5][3] = {{0, 0, 0}, {1, 2, 0}, {3, -1, 1}, {5, 2, 0}, {6, 0, 0}};
  for (const auto& p : pts)
    for (double x : p) wave.fixed(x);
  for (unsigned step : {0, 0, 0, 2, 2, 0, 0, 0}) wave.byte(step);
  wave.write(d + "seed-cubic-wave");

  // A rational quadratic quarter circle of radius 4: weights 1, 1/sqrt 2, 1
  // (stored in the fixed form as 16 (w - 0.25): 12 and about 7.3).
  Seed arc(kRational);
  arc.byte(3).byte(0).byte(3).byte(0);
  arc.fixed(4).fixed(0).fixed(0).fixed(12);
  arc.fixed(4).fixed(4).fixed(0).fixed(7.25);
  arc.fixed(0).fixed(4).fixed(0).fixed(12);
  for (unsigned step : {0, 0, 2, 0, 0}) arc.byte(step);
  arc.write(d + "seed-rational-arc");

  // A periodic cubic of six points round a hexagon, knots one apart.
  Seed ring(kPeriodicU);
  ring.byte(4).byte(0).byte(6).byte(0);
  for (int i = 0; i < 6; ++i) ring.fixed(std::round(3 * std::cos(i * 1.0472))).fixed(
      std::round(3 * std::sin(i * 1.0472))).fixed(0);
  for (int i = 0; i < 6; ++i) ring.byte(2);
  ring.write(d + "seed-periodic-ring");

  // The same wave with raw reals: what a fuzzed double does there.
  Seed rawWave(kRaw);
  rawWave.byte(4).byte(0).byte(5).byte(0);
  for (const auto& p : pts)
    for (double x : p) rawWave.raw(x);
  for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 2.0, 2.0, 2.0, 2.0}) rawWave.raw(k);
  rawWave.write(d + "seed-cubic-wave-raw");

  // A bicubic patch of 4 x 4 points over a saddle, clamped both ways.
  Seed saddle(kSurface);
  saddle.byte(4).byte(4).byte(4).byte(4);
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) saddle.fixed(2 * i).fixed(2 * j).fixed((i - 1.5) * (j - 1.5) / 2);
  for (int direction = 0; direction < 2; ++direction)
    for (unsigned step : {0, 0, 0, 2, 0, 0, 0}) saddle.byte(step);
  saddle.write(d + "seed-bicubic-saddle");

  // A bilinear sheet periodic in u: a band round a square tube.
  Seed band(kSurface | kPeriodicU);
  band.byte(2).byte(2).byte(4).byte(2);
  const double square[4][2] = {{2, 0}, {0, 2}, {-2, 0}, {0, -2}};
  for (int j = 0; j < 2; ++j)
    for (const auto& q : square) band.fixed(q[0]).fixed(q[1]).fixed(3 * j);
  for (unsigned step : {2, 2, 2, 2}) band.byte(step);
  for (unsigned step : {0, 2, 0}) band.byte(step);
  band.write(d + "seed-periodic-band");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* dir = std::getenv("NOX_FUZZ_SEEDS")) {
    writeSeeds(dir);
    std::exit(0);
  }
  fuzz::startOnce();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Bytes in(data, size);
  const unsigned flags = in.byte();
  const unsigned before = gc_MemoryUsed();
  if (flags & kSurface) makeSurface(in, flags);
  else makeCurve(in, flags);
  if (gc_MemoryUsed() != before) fuzz::fail("kernel memory left behind");
  return 0;
}
