// The Boolean driver beside plain OCCT: a plate cut by n cylinders one after
// another, and by 100 cylinders in one subtraction, through gcBody_w against
// BRepAlgoAPI_Cut on the same shapes.
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Shape.hxx>
#include <benchmark/benchmark.h>
#include <gp_Ax2.hxx>
#include <vector>

#include "brep/gcBody_w.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcSession.h"

namespace {

// A 200 x 20 x 5 plate; hole i of n (radius 0.4) at x spread evenly along
// it, through the plate's thickness. At 100 holes they stand 1.98 apart, so
// no two meet: every cut is the same kind of work.
constexpr double kLength = 200, kWidth = 20, kThickness = 5, kRadius = 0.4;

// Dividing by n + 1 leaves a full gap before the first hole and after the last. With n = 100, hole
// 0 is at -100 + 200/101 = -98.02 and hole 99 at 98.02, so the row is symmetric about x = 0.
double holeX(int i, int n) { return -kLength / 2 + kLength * (i + 1) / (n + 1); }

// The static flag makes later calls do nothing. Google Benchmark may call a benchmark function
// several times while it settles the iteration count, and each call comes through here.
void startEngine() {
  static bool started = false;
  if (!started) gc_StartEngine(0, 0, 0);
  started = true;
}

gcBody_w* libraryPlate() {
  double v[9] = {0, 0, 0, 0, 0, 1, kLength, kWidth, kThickness};
  return gcBody_w::createBodyFromBox(v);
}

gcBody_w* libraryHole(int i, int n) {
  // The tool starts 1 below the plate and is 7 long, so it ends at z = 6, 1 above the top. No end
  // face of a tool lies in a face of the plate, which keeps coplanar faces out of the cut.
  return gcBody_w::createCylindricalSolid(mgPoint_c(holeX(i, n), 0, -1), mgUnitVector_c(0, 0, 1),
                                          kRadius, kThickness + 2);
}

TopoDS_Shape occtPlate() {
  // MakeBox takes a corner, so the corner is moved back by half the length and width. That centres
  // the plate on the origin, where holeX expects it.
  return BRepPrimAPI_MakeBox(gp_Pnt(-kLength / 2, -kWidth / 2, 0), kLength, kWidth, kThickness)
      .Shape();
}

TopoDS_Shape occtHole(int i, int n) {
  return BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(holeX(i, n), 0, -1), gp_Dir(0, 0, 1)), kRadius,
                                  kThickness + 2)
      .Shape();
}

void BM_LibrarySequentialCuts(benchmark::State& state) {
  startEngine();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    // The cuts change the plate itself, so each iteration needs a new one. It is built while the
    // clock is stopped.
    gcBody_w* plate = libraryPlate();
    std::vector<gcBody_w*> holes;
    for (int i = 0; i < n; ++i) holes.push_back(libraryHole(i, n));
    state.ResumeTiming();
    for (gcBody_w* h : holes) {
      int count = 0;
      // The same body receives every cut, so hole k is cut from a plate that already has k - 1
      // holes. An empty status means success.
      const utStatus_c st = plate->subtract(h, &count, nullptr);
      if (!st.isEmpty()) state.SkipWithError("subtract failed");
    }
    state.PauseTiming();
    plate->destroy(0);
    state.ResumeTiming();
  }
}

void BM_OcctSequentialCuts(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    TopoDS_Shape plate = occtPlate();
    std::vector<TopoDS_Shape> holes;
    for (int i = 0; i < n; ++i) holes.push_back(occtHole(i, n));
    state.ResumeTiming();
    for (const TopoDS_Shape& h : holes) {
      BRepAlgoAPI_Cut cut(plate, h);
      if (!cut.IsDone()) state.SkipWithError("cut failed");
      // BRepAlgoAPI_Cut leaves its arguments alone and returns a new shape, which must become the
      // argument of the next cut or the holes would not add up.
      plate = cut.Shape();
    }
    benchmark::DoNotOptimize(plate);
  }
}

void BM_LibraryOneCutOfMany(benchmark::State& state) {
  startEngine();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    gcBody_w* plate = libraryPlate();
    gcEntityList_c holes;
    for (int i = 0; i < n; ++i) holes.add(libraryHole(i, n));
    state.ResumeTiming();
    gcBody_w* largest = nullptr;
    // All tools go into one call, against one call per hole in the sequential benchmark.
    const utStatus_c st = plate->subtractMany(&holes, &largest, 0, 1);
    if (!st.isEmpty()) state.SkipWithError("subtract failed");
    state.PauseTiming();
    plate->destroy(0);
    state.ResumeTiming();
  }
}

void BM_OcctOneCutOfMany(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    TopTools_ListOfShape args, tools;
    args.Append(occtPlate());
    for (int i = 0; i < n; ++i) tools.Append(occtHole(i, n));
    state.ResumeTiming();
    // The default constructor computes nothing, so the lists can be set first and Build does the
    // work. The two-shape constructor used in the sequential benchmark cuts at once.
    BRepAlgoAPI_Cut cut;
    cut.SetArguments(args);
    cut.SetTools(tools);
    cut.Build();
    if (!cut.IsDone()) state.SkipWithError("cut failed");
    benchmark::DoNotOptimize(cut.Shape());
  }
}

}  // namespace

BENCHMARK(BM_LibrarySequentialCuts)->Arg(10)->Arg(40)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OcctSequentialCuts)->Arg(10)->Arg(40)->Arg(100)->Unit(benchmark::kMillisecond);
// Only 100 holes here, to be read against the 100-hole rows of the sequential benchmarks, which
// make the same plate.
BENCHMARK(BM_LibraryOneCutOfMany)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OcctOneCutOfMany)->Arg(100)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
