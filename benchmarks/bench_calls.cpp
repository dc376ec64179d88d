// The cost of one kernel call as the library makes it: the kernel lock's
// bracket beside a plain std::mutex, asking an entity's class beside asking
// an OCCT shape its type, and evaluating a curve beside Geom_Curve::D1.
#include <Geom_Circle.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <gp_Ax2.hxx>

#include <benchmark/benchmark.h>

#include <mutex>

#include "geometry/gcCurve_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "platform/mgVector_c.h"
#include "session/gcEnt_w.h"
#include "session/gcKernelLock.h"
#include "session/gcSession.h"
#include "session/gcTag.h"

namespace {

// Times single small calls in tight loops, each library or kernel call having an OCCT or
// standard-library counterpart. The entities come from aCircle and aFace, which start the engine
// themselves and keep one tag in a function static, so creation stays outside the loops. The
// kernel benchmarks pass that tag directly, while the library ones wrap it first and call a method
// on the wrapper.
void startKernel() {
  static bool started = false;
  if (!started) gc_StartEngine(0, 0, 0);
  started = true;
}

int aCircle() {
  startKernel();
  static int circle = 0;
  // Zero means no circle has been made yet. Later calls return the stored tag, so
  // BM_KernelCurveEval and BM_LibraryCurveEval evaluate the same circle.
  if (circle == 0) {
    const double centre[3] = {1, 2, 3}, normal[3] = {0, 0, 1}, radius = 2;
    int ifail = 0;
    CRCICU(centre, normal, &radius, &circle, &ifail);
  }
  return circle;
}

int aFace() {
  startKernel();
  static int face = 0;
  if (face == 0) {
    const double p[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
    double w = 1, d = 2, h = 3;
    int body = 0, ifail = 0;
    CRBXSO(p, axis, &w, &d, &h, &body, &ifail);
    PK_BODY_ask_first_face(body, &face);
  }
  return face;
}

void BM_StdMutex(benchmark::State& state) {
  std::mutex m;
  for (auto _ : state) {
    std::lock_guard<std::mutex> hold(m);
    // ClobberMemory makes the compiler assume memory was touched, so the work around it is not
    // optimised away. BM_KernelBracket does the same, which keeps the loops comparable.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StdMutex);

void BM_KernelBracket(benchmark::State& state) {
  for (auto _ : state) {
    // The bracket lives for one pass, so each iteration pays for its constructor and its
    // destructor.
    gcKernelBracket_c bracket;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_KernelBracket);

void BM_OcctShapeType(benchmark::State& state) {
  TopTools_IndexedMapOfShape faces;
  TopExp::MapShapes(BRepPrimAPI_MakeBox(1, 2, 3).Shape(), TopAbs_FACE, faces);
  int i = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(faces(i).ShapeType());
    // The map counts from 1. With the box's 6 faces, i runs 1 to 6, and then 6 % 6 + 1 gives 1
    // again.
    i = i % faces.Extent() + 1;
  }
}
BENCHMARK(BM_OcctShapeType);

void BM_KernelAskClass(benchmark::State& state) {
  const int face = aFace();
  for (auto _ : state) {
    PK_CLASS_t cls = 0;
    PK_ENTITY_ask_class(face, &cls);
    benchmark::DoNotOptimize(cls);
  }
}
BENCHMARK(BM_KernelAskClass);

void BM_LibraryIdentity(benchmark::State& state) {
  // Wrapping happens once before the loop, so only identity is timed.
  const gcEnt_w* face = gc_wrap<gcEnt_w>(aFace());
  for (auto _ : state) benchmark::DoNotOptimize(face->identity(-1));
}
BENCHMARK(BM_LibraryIdentity);

void BM_OcctCurveD1(benchmark::State& state) {
  Handle(Geom_Curve) c = new Geom_Circle(gp_Ax2(gp_Pnt(1, 2, 3), gp_Dir(0, 0, 1)), 2);
  double t = 0;
  for (auto _ : state) {
    gp_Pnt p;
    gp_Vec d1;
    c->D1(t, p, d1);
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(d1);
    // The parameter moves on each pass, so no evaluation repeats the last one. The other two curve
    // benchmarks use the same step.
    t += 1e-3;
  }
}
BENCHMARK(BM_OcctCurveD1);

void BM_KernelCurveEval(benchmark::State& state) {
  const int circle = aCircle();
  double t = 0;
  for (auto _ : state) {
    // Room for two vectors of three doubles: the point and the one derivative asked for, as D1
    // gives.
    double p[6];
    PK_CURVE_eval(circle, t, 1, p);
    benchmark::DoNotOptimize(p);
    t += 1e-3;
  }
}
BENCHMARK(BM_KernelCurveEval);

void BM_LibraryCurveEval(benchmark::State& state) {
  const gcCurve_w* circle = gc_wrap<gcCurve_w>(aCircle());
  double t = 0;
  for (auto _ : state) {
    mgPoint_c p;
    mgVector_c d1;
    circle->getParamPnt(t, &p, &d1, nullptr, nullptr);
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(d1);
    t += 1e-3;
  }
}
BENCHMARK(BM_LibraryCurveEval);

}  // namespace

BENCHMARK_MAIN();
