// MASSPR beside BRepGProp computing the same quantities, on a plate with 40
// holes (planes and cylinders: both take OCCT's fixed rules) and on B-surface
// bodies (a cylinder stretched along its axis; a plate with 50 holes
// stretched, 56 B-surface faces), where MASSPR refines to the accuracy asked
// and BRepGProp's adaptive rule is given the same epsilon. The counter
// rel_err is each answer's error against the closed form.
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_GTransform.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <GProp_GProps.hxx>
#include <TopTools_ListOfShape.hxx>
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

#include "bench_session.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kW = 200, kD = 100, kT = 10, kHoleR = 2;

// Hole centres on a grid over the plate.
std::vector<gp_Pnt> holes(int n) {
  std::vector<gp_Pnt> out;
  const int columns = n <= 40 ? 10 : 10, rows = (n + columns - 1) / columns;
  for (int i = 0; i < n; ++i)
    out.emplace_back(-kW / 2 + (i % columns + 0.5) * kW / columns,
                     -kD / 2 + (i / columns + 0.5) * kD / rows, -kT);
  return out;
}

double plateVolume(int n, double stretch) {
  return (kW * kD * kT - n * kPi * kHoleR * kHoleR * kT) * stretch;
}

// The plate in the kernel: a box cut by n cylinders in one Boolean, then
// stretched along z when asked (which makes every face a B-surface).
int kernelPlate(int n, double stretch) {
  noxbench::startSession();
  const double base[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
  double w = kW, d = kD, t = kT, r = kHoleR, h = 3 * kT;
  int plate = 0, ifail = 0, list = 0, type = LIST_TYPE_tag;
  CRBXSO(base, axis, &w, &d, &t, &plate, &ifail);
  CRLIST(&type, &list, &ifail);
  int pos = 1, one = 1;
  for (const gp_Pnt& p : holes(n)) {
    const double at[3] = {p.X(), p.Y(), p.Z()};
    int c = 0;
    CRCYSO(at, axis, &r, &h, &c, &ifail);
    PTTGLI(&list, &pos, &one, &c, &ifail);
    ++pos;
  }
  int nopts = 1, op = BOOL_subtract, results = 0, count = 0;
  BOPBYS(&plate, &list, &nopts, &op, nullptr, &results, &count, &ifail);
  if (stretch != 1) {
    const double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, stretch, 0, 0, 0, 0, 1};
    int tr = 0;
    CRETFM(m, &tr, &ifail);
    APPTRA(&plate, &tr, &ifail);
  }
  return plate;
}

TopoDS_Shape stretched(const TopoDS_Shape& s, double stretch) {
  if (stretch == 1) return s;
  gp_GTrsf g;
  g.SetValue(3, 3, stretch);
  return BRepBuilderAPI_GTransform(s, g, Standard_True).Shape();
}

TopoDS_Shape occtPlate(int n, double stretch) {
  TopoDS_Shape plate = BRepPrimAPI_MakeBox(gp_Pnt(-kW / 2, -kD / 2, 0), kW, kD, kT).Shape();
  TopTools_ListOfShape args, tools;
  args.Append(plate);
  for (const gp_Pnt& p : holes(n))
    tools.Append(BRepPrimAPI_MakeCylinder(gp_Ax2(p, gp::DZ()), kHoleR, 3 * kT).Shape());
  BRepAlgoAPI_Cut cut;
  cut.SetArguments(args);
  cut.SetTools(tools);
  cut.Build();
  return stretched(cut.Shape(), stretch);
}

int kernelCylinder() {
  noxbench::startSession();
  const double base[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
  double r = 2, h = 5;
  int c = 0, ifail = 0, tr = 0;
  CRCYSO(base, axis, &r, &h, &c, &ifail);
  const double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1};
  CRETFM(m, &tr, &ifail);
  APPTRA(&c, &tr, &ifail);
  return c;
}

TopoDS_Shape occtCylinder() {
  return stretched(BRepPrimAPI_MakeCylinder(gp_Ax2(gp::Origin(), gp::DZ()), 2, 5).Shape(), 3);
}

constexpr double kCylinderVolume = kPi * 4 * 5 * 3;

// One MASSPR call; the lists it makes are deleted again.
double massprops(int body, bool periphery, double accuracy) {
  int opts[2] = {MASS_level_inertia, periphery ? MASS_periphery : MASS_no_periphery}, nopts = 2;
  int lists[5] = {0, 0, 0, 0, 0}, ifail = 0;
  MASSPR(&body, &nopts, opts, &accuracy, periphery ? &lists[0] : nullptr, &lists[1], &lists[2],
         &lists[3], &lists[4], &ifail);
  double amount = 0;
  int start = 1, n = 1;
  GTRLLI(&lists[1], &start, &n, &amount, &ifail);
  for (int l : lists)
    if (l) DELENT(&l, &ifail);
  return amount;
}

// BRepGProp as a direct OCCT caller would: the fixed rule, or the adaptive
// one with eps when eps < 1.
double occtProps(const TopoDS_Shape& s, bool area, double eps) {
  GProp_GProps v, a;
  if (eps < 1) {
    BRepGProp::VolumeProperties(s, v, eps, Standard_True);
    if (area) BRepGProp::SurfaceProperties(s, a, eps);
  } else {
    BRepGProp::VolumeProperties(s, v, Standard_True);
    if (area) BRepGProp::SurfaceProperties(s, a);
  }
  benchmark::DoNotOptimize(a.Mass());
  return v.Mass();
}

void relErr(benchmark::State& state, double got, double exact) {
  state.counters["rel_err"] = std::abs(got - exact) / std::abs(exact);
}

// Plate with 40 holes, default accuracy; arg 1: with the surface area.
void BM_Plate40_Kernel(benchmark::State& state) {
  static const int plate = kernelPlate(40, 1);
  double v = 0;
  for (auto _ : state) v = massprops(plate, state.range(0) != 0, 0.995);
  relErr(state, v, plateVolume(40, 1));
}
void BM_Plate40_OCCT(benchmark::State& state) {
  static const TopoDS_Shape plate = occtPlate(40, 1);
  double v = 0;
  for (auto _ : state) v = occtProps(plate, state.range(0) != 0, 1.0);
  relErr(state, v, plateVolume(40, 1));
}

// The stretched cylinder at accuracy 1 - 10^-arg; OCCT's adaptive rule with
// the same epsilon.
void BM_BSurfCylinder_Kernel(benchmark::State& state) {
  static const int body = kernelCylinder();
  const double eps = std::pow(10.0, -static_cast<double>(state.range(0)));
  double v = 0;
  for (auto _ : state) v = massprops(body, false, 1 - eps);
  relErr(state, v, kCylinderVolume);
}
void BM_BSurfCylinder_OCCT(benchmark::State& state) {
  static const TopoDS_Shape body = occtCylinder();
  const double eps = std::pow(10.0, -static_cast<double>(state.range(0)));
  double v = 0;
  for (auto _ : state) v = occtProps(body, false, eps);
  relErr(state, v, kCylinderVolume);
}

// 56 B-surface faces: the plate with 50 holes stretched 3 along z.
void BM_BSurfPlate56_Kernel(benchmark::State& state) {
  static const int body = kernelPlate(50, 3);
  const double eps = std::pow(10.0, -static_cast<double>(state.range(0)));
  double v = 0;
  for (auto _ : state) v = massprops(body, false, 1 - eps);
  relErr(state, v, plateVolume(50, 3));
}
void BM_BSurfPlate56_OCCT(benchmark::State& state) {
  static const TopoDS_Shape body = occtPlate(50, 3);
  const double eps = std::pow(10.0, -static_cast<double>(state.range(0)));
  double v = 0;
  for (auto _ : state) v = occtProps(body, false, eps);
  relErr(state, v, plateVolume(50, 3));
}

}  // namespace

BENCHMARK(BM_Plate40_Kernel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plate40_OCCT)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BSurfCylinder_Kernel)->DenseRange(2, 6, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BSurfCylinder_OCCT)->DenseRange(2, 6, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BSurfPlate56_Kernel)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BSurfPlate56_OCCT)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
