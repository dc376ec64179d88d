// Save and restore of a plate with n holes through the library (saveInt and
// restoreInt into memory: the kernel's binary part file), beside plain
// OCCT's BinTools::Write and BinTools::Read of the same plate in one run.
// Counters: bytes of each file.
#include "brep/gcBody_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/CArchive.h"
#include "platform/suMemoryStream_c.h"
#include "session/gcSession.h"
#include "session/gcTag.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <BinTools.hxx>
#include <TopoDS_Compound.hxx>
#include <benchmark/benchmark.h>
#include <gp_Ax2.hxx>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>

namespace {

// Times writing a plate to memory and reading it back, through the library and through BinTools.
// kernelPlate and occtPlate make the plate for a hole count, and plateBody starts the engine and
// keeps one kernel plate per count. On the library side, the saved bytes must pass through framed
// before restoreInt can read them. Two benchmarks time each side alone and report its size, while
// PairedRatio runs both in every iteration and reports the ratio of their total times.
constexpr double kPitch = 2.0, kRadius = 0.5, kThick = 1.0;

// The plate: holes in a row, kPitch apart; its corner at the origin.
double plateLength(int holes) { return kPitch * holes; }

int kernelPlate(int holes) {
  double length = plateLength(holes), width = kPitch, thick = kThick;
  const double centre[3] = {length / 2, width / 2, thick / 2}, z[3] = {0, 0, 1};
  int plate = 0, ifail = 0;
  CRBXSO(centre, z, &length, &width, &thick, &plate, &ifail);
  for (int i = 0; i < holes && ifail == 0; ++i) {
    // Hole centres are at x = 1, 3, 5 and so on, at mid-width y = 1. With radius 0.5, this leaves
    // 0.5 of material to the plate's edges and 1 between neighbouring holes.
    const double base[3] = {kPitch * (i + 0.5), kPitch / 2, -1};
    double r = kRadius, h = thick + 2;
    int tool = 0;
    CRCYSO(base, z, &r, &h, &tool, &ifail);
    int nopts = 1, opts[1] = {BOOL_subtract}, list = 0, n = 0;
    const int data[3] = {0, 0, 0};
    // One Boolean per hole, with the plate's tag as the target each time. The result list is not
    // read, so it is deleted on every pass.
    BOPBYS(&plate, &tool, &nopts, opts, data, &list, &n, &ifail);
    DELENT(&list, &ifail);
  }
  if (ifail != 0) std::abort();
  return plate;
}

TopoDS_Shape occtPlate(int holes) {
  TopoDS_Shape plate = BRepPrimAPI_MakeBox(plateLength(holes), kPitch, kThick).Shape();
  // The cylinders go into one compound so that a single cut takes them all. They must not meet one
  // another, because a Boolean argument may not intersect itself, and the pitch of 2 against a
  // diameter of 1 ensures that.
  TopoDS_Compound tools;
  BRep_Builder b;
  b.MakeCompound(tools);
  for (int i = 0; i < holes; ++i)
    b.Add(tools, BRepPrimAPI_MakeCylinder(
                     gp_Ax2(gp_Pnt(kPitch * (i + 0.5), kPitch / 2, -1), gp_Dir(0, 0, 1)), kRadius,
                     kThick + 2)
                     .Shape());
  return BRepAlgoAPI_Cut(plate, tools).Shape();
}

struct Engine {
  Engine() { gc_StartEngine(0, 0, 0); }
  ~Engine() { gc_StopEngine(); }
};

gcBody_w* plateBody(int holes) {
  // Built on the first call, before kernelPlate makes any kernel call. As a static it stops the
  // engine at program exit, so the cached tags stay usable across benchmarks.
  static Engine engine;
  static std::map<int, int> plates;
  auto found = plates.find(holes);
  // A plate is made only the first time its hole count is asked for. PairedRatio and
  // LibrarySaveRestore then share it, and neither may destroy it.
  if (found == plates.end()) found = plates.emplace(holes, kernelPlate(holes)).first;
  return gc_wrap<gcBody_w>(found->second);
}

// The archive a host keeps: a 32-bit count before the kernel's bytes.
std::vector<unsigned char> framed(const std::vector<unsigned char>& data) {
  std::vector<unsigned char> out;
  auto n = static_cast<std::uint32_t>(data.size());
  // The count is written lowest byte first whatever the machine's byte order. For 300 bytes of
  // data it is 44, 1, 0, 0, and the result is 304 bytes long.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(n >> (8 * i)));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

void LibrarySaveRestore(benchmark::State& state) {
  gcBody_w* body = plateBody(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    suMemoryStream_c out;
    {
      // The inner scope destroys the storing archive before out.bytes() is read, so anything it
      // does on closing is done by then.
      CArchive ar(&out, CArchive::store);
      if (body->saveInt(&ar, 0) != 1) state.SkipWithError("save failed");
    }
    bytes = out.bytes().size();
    suMemoryStream_c in(framed(out.bytes()));
    CArchive ar(&in, CArchive::load);
    gcBody_w* back = gcBody_w::restoreInt(&ar);
    if (!back) state.SkipWithError("restore failed");
    else back->destroy(0);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void OcctBinToolsWriteRead(benchmark::State& state) {
  TopoDS_Shape plate = occtPlate(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::stringstream s;
    BinTools::Write(plate, s);
    // The stream began empty, so the write position after Write is the size of the file.
    bytes = static_cast<std::size_t>(s.tellp());
    TopoDS_Shape back;
    BinTools::Read(back, s);
    benchmark::DoNotOptimize(back);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// Both in each iteration, timed apart, so that the ratio is taken pair by
// pair on a machine whose load drifts. Iteration time is the pair's.
void PairedRatio(benchmark::State& state) {
  const int holes = static_cast<int>(state.range(0));
  gcBody_w* body = plateBody(holes);
  TopoDS_Shape plate = occtPlate(holes);
  using Clock = std::chrono::steady_clock;
  double library = 0, occt = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    suMemoryStream_c out;
    {
      CArchive ar(&out, CArchive::store);
      if (body->saveInt(&ar, 0) != 1) state.SkipWithError("save failed");
    }
    suMemoryStream_c in(framed(out.bytes()));
    {
      CArchive ar(&in, CArchive::load);
      gcBody_w* back = gcBody_w::restoreInt(&ar);
      if (!back) state.SkipWithError("restore failed");
      else back->destroy(0);
    }
    // The library's span includes the framing copy and the destruction of the restored body. The
    // braces close the loading archive before this reading, and the OCCT stream and shape before
    // t2.
    auto t1 = Clock::now();
    {
      std::stringstream s;
      BinTools::Write(plate, s);
      TopoDS_Shape back;
      BinTools::Read(back, s);
      benchmark::DoNotOptimize(back);
    }
    auto t2 = Clock::now();
    library += std::chrono::duration<double>(t1 - t0).count();
    occt += std::chrono::duration<double>(t2 - t1).count();
  }
  // The ratio is of the summed times, so 3 ms against 2 ms gives 1.5, and a value above 1 means
  // the library took longer. Zero stands for no OCCT time measured.
  state.counters["library/occt"] = occt > 0 ? library / occt : 0;
}

}  // namespace

BENCHMARK(PairedRatio)->Arg(10)->Arg(40)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(LibrarySaveRestore)->Arg(10)->Arg(40)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(OcctBinToolsWriteRead)->Arg(10)->Arg(40)->Arg(100)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
