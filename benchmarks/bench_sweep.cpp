// Sweeping and revolving a profile of 200 edges beside plain OCCT: the
// library's gc_GenericSweep and gcBody_w::makeRevolution (the profile sheet
// copied from the profile's face, the sweep in place, and with lists the
// side faces paired with the profile edges and given their identities)
// against BRepPrimAPI_MakePrism and BRepPrimAPI_MakeRevol on the same face.
#include <TopTools_ListOfShape.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBndLib.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <Bnd_Box.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <TopExp_Explorer.hxx>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <benchmark/benchmark.h>
#include <cmath>
#include <gp_Ax1.hxx>
#include <gp_Ax2.hxx>
#include <vector>

#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcSession.h"
#include "session/gcTag.h"
#include "sweep/gcSweep.h"

namespace {

// A 100 x 10 plate with 196 holes of radius 0.2 in two rows: its top face
// has 200 edges (4 sides and 196 rings).
constexpr int kHoles = 196;
constexpr double kLength = 100, kWidth = 10, kRadius = 0.2;

gp_Pnt holeAt(int i) {
  const int perRow = kHoles / 2;
  const double x = -kLength / 2 + kLength * (i % perRow + 1) / (perRow + 1);
  return gp_Pnt(x, i < perRow ? -2.5 : 2.5, -1);
}

void startEngine() {
  static bool started = false;
  if (!started) gc_StartEngine(0, 0, 0);
  started = true;
}

// The library's profile: the plate's top face copied as a sheet, made once.
gcBody_w* libraryProfile() {
  static gcBody_w* profile = nullptr;
  if (profile) return profile;
  double v[9] = {0, 0, 0, 0, 0, 1, kLength, kWidth, 1};
  gcBody_w* plate = gcBody_w::createBodyFromBox(v);
  gcEntityList_c tools;
  for (int i = 0; i < kHoles; ++i) {
    const gp_Pnt p = holeAt(i);
    tools.add(gcBody_w::createCylindricalSolid(mgPoint_c(p.X(), p.Y(), p.Z()),
                                               mgUnitVector_c(0, 0, 1), kRadius, 3));
  }
  gcBody_w* largest = nullptr;
  plate->subtractMany(&tools, &largest, 0, 1);
  int n = 0;
  PK_ENTITY_t* faces = nullptr;
  PK_BODY_ask_faces(gc_tagOf(plate), &n, &faces);
  int top = 0;
  for (int i = 0; i < n; ++i) {
    double box[6];
    int ifail = 0;
    ENBXEN(&faces[i], box, &ifail);
    if (std::abs(box[2] - 1) < 1e-9 && std::abs(box[5] - 1) < 1e-9) top = faces[i];
  }
  PK_MEMORY_free(faces);
  int one = 1, sheet = 0, ifail = 0;
  CRSHFA(&one, &top, &sheet, &ifail);
  plate->destroy(0);
  profile = gc_wrap<gcBody_w>(sheet);
  int ne = 0;
  gcEdge_w** edges = nullptr;
  profile->getEdges(&ne, &edges);
  for (int i = 0; i < ne; ++i) edges[i]->assignId(1000 + i);
  gc_MemoryFree(edges);
  return profile;
}

// The same face as the library's: the plate cut by the same cylinders, the
// halves OCCT's Boolean cuts each circle into joined again (as the kernel
// joins them), and its top face taken.
TopoDS_Face occtProfile() {
  static TopoDS_Face face;
  if (!face.IsNull()) return face;
  TopoDS_Shape plate =
      BRepPrimAPI_MakeBox(gp_Pnt(-kLength / 2, -kWidth / 2, 0), kLength, kWidth, 1).Shape();
  TopTools_ListOfShape args, tools;
  args.Append(plate);
  for (int i = 0; i < kHoles; ++i)
    tools.Append(BRepPrimAPI_MakeCylinder(gp_Ax2(holeAt(i), gp_Dir(0, 0, 1)), kRadius, 3).Shape());
  BRepAlgoAPI_Cut cut;
  cut.SetArguments(args);
  cut.SetTools(tools);
  cut.Build();
  ShapeUpgrade_UnifySameDomain unify(cut.Shape(), Standard_True, Standard_True, Standard_False);
  unify.Build();
  for (TopExp_Explorer ex(unify.Shape(), TopAbs_FACE); ex.More(); ex.Next()) {
    const TopoDS_Face f = TopoDS::Face(ex.Current());
    Bnd_Box box;
    BRepBndLib::Add(f, box);
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    if (std::abs(z0 - 1) < 1e-6 && std::abs(z1 - 1) < 1e-6) face = f;
  }
  // A face on its own, as a profile is: the plate's face shares its edges
  // with the hole walls, whose curves on those walls a sweep would carry
  // along too (three times the work).
  face = TopoDS::Face(BRepBuilderAPI_Copy(face).Shape());
  int edges = 0;
  for (TopExp_Explorer ex(face, TopAbs_EDGE); ex.More(); ex.Next()) ++edges;
  if (edges != 200) std::abort();
  return face;
}

// One sweep each way, as timed: the library's returns its solid, OCCT's
// keeps its result and is done with its maker (as the library's sweep is
// before it returns).
gcBody_w* librarySweep(gcBody_w* profile, bool lists) {
  gcEntityList_c sides, ends;
  mgVector_c v(0, 0, 5);
  return gc_GenericSweep(profile, &v, lists ? &sides : nullptr, lists ? &ends : nullptr, nullptr);
}

TopoDS_Shape occtSweep(const TopoDS_Face& face) {
  // Copying the face as the library copies the profile: a sweep that
  // shares the face's edges adds the lateral faces' curves to them, and
  // every later sweep of the same face carries more.
  auto prism =
      std::make_unique<BRepPrimAPI_MakePrism>(face, gp_Vec(0, 0, 5), Standard_True, Standard_True);
  TopoDS_Shape solid = prism->Shape();
  prism.reset();
  return solid;
}

gcBody_w* libraryRevolve(gcBody_w* profile, bool lists) {
  gcEntityList_c sides, ends;
  const mgPoint_c at(0, -20, 0);
  const mgUnitVector_c axis(1, 0, 0);
  return gcBody_w::makeRevolution(profile, 1.0, &at, &axis, lists ? &sides : nullptr,
                                  lists ? &ends : nullptr);
}

TopoDS_Shape occtRevolve(const TopoDS_Face& face) {
  auto revol = std::make_unique<BRepPrimAPI_MakeRevol>(
      face, gp_Ax1(gp_Pnt(0, -20, 0), gp_Dir(1, 0, 0)), 1.0, Standard_True);
  TopoDS_Shape solid = revol->Shape();
  revol.reset();
  return solid;
}

void BM_LibrarySweep(benchmark::State& state) {
  startEngine();
  gcBody_w* profile = libraryProfile();
  const bool lists = state.range(0) != 0;
  for (auto _ : state) {
    gcBody_w* solid = librarySweep(profile, lists);
    if (!solid) state.SkipWithError("sweep failed");
    // Taking the result down is outside the timing on both sides.
    state.PauseTiming();
    solid->destroy(0);
    state.ResumeTiming();
  }
}

void BM_OcctSweep(benchmark::State& state) {
  const TopoDS_Face face = occtProfile();
  for (auto _ : state) {
    TopoDS_Shape solid = occtSweep(face);
    benchmark::DoNotOptimize(solid);
    state.PauseTiming();
    solid.Nullify();
    state.ResumeTiming();
  }
}

void BM_LibraryRevolve(benchmark::State& state) {
  startEngine();
  gcBody_w* profile = libraryProfile();
  const bool lists = state.range(0) != 0;
  for (auto _ : state) {
    gcBody_w* solid = libraryRevolve(profile, lists);
    if (!solid) state.SkipWithError("revolve failed");
    state.PauseTiming();
    solid->destroy(0);
    state.ResumeTiming();
  }
}

void BM_OcctRevolve(benchmark::State& state) {
  const TopoDS_Face face = occtProfile();
  for (auto _ : state) {
    TopoDS_Shape solid = occtRevolve(face);
    benchmark::DoNotOptimize(solid);
    state.PauseTiming();
    solid.Nullify();
    state.ResumeTiming();
  }
}

// The library and OCCT side by side within each iteration, in turns, each
// timed on its own: on a shared machine whose speed drifts over seconds,
// the two sides of one pair ran under the same conditions. The counters are
// medians over the iterations: each side's time and the ratio of the pair.
// The benchmark's own time is the library's.
template <class Library, class Occt>
void pairedRun(benchmark::State& state, Library library, Occt occt) {
  using Clock = std::chrono::steady_clock;
  const bool lists = state.range(0) != 0;
  std::vector<double> lib, plain, ratio;
  bool libraryFirst = true;
  for (auto _ : state) {
    double l = 0, o = 0;
    auto runLibrary = [&] {
      const Clock::time_point t0 = Clock::now();
      gcBody_w* solid = library(lists);
      l = std::chrono::duration<double>(Clock::now() - t0).count();
      if (!solid) state.SkipWithError("library operation failed");
      else solid->destroy(0);
    };
    auto runOcct = [&] {
      const Clock::time_point t0 = Clock::now();
      TopoDS_Shape solid = occt();
      o = std::chrono::duration<double>(Clock::now() - t0).count();
      benchmark::DoNotOptimize(solid);
    };
    if (libraryFirst) {
      runLibrary();
      runOcct();
    } else {
      runOcct();
      runLibrary();
    }
    libraryFirst = !libraryFirst;
    lib.push_back(l);
    plain.push_back(o);
    ratio.push_back(l / o);
    state.SetIterationTime(l);
  }
  auto median = [](std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  state.counters["library_ms"] = 1e3 * median(lib);
  state.counters["occt_ms"] = 1e3 * median(plain);
  state.counters["ratio"] = median(ratio);
}

void BM_PairedSweep(benchmark::State& state) {
  startEngine();
  gcBody_w* profile = libraryProfile();
  const TopoDS_Face face = occtProfile();
  pairedRun(
      state, [&](bool lists) { return librarySweep(profile, lists); },
      [&] { return occtSweep(face); });
}

void BM_PairedRevolve(benchmark::State& state) {
  startEngine();
  gcBody_w* profile = libraryProfile();
  const TopoDS_Face face = occtProfile();
  pairedRun(
      state, [&](bool lists) { return libraryRevolve(profile, lists); },
      [&] { return occtRevolve(face); });
}

}  // namespace

BENCHMARK(BM_LibrarySweep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OcctSweep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryRevolve)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OcctRevolve)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PairedSweep)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PairedRevolve)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
