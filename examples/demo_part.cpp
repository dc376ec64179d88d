// The demo's part through the extrusion feature: each step hands profiles,
// a direction and an end specification to the library, as a host's sketch
// and feature dialog would.
#include "demo_part.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcSheet_w.h"
#include "features/gcEndSpec_c.h"
#include "features/kyrExtrude.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/suObArray.h"
#include "session/gcEntityList_c.h"
#include "session/gcSurfaceIdRep_c.h"
#include "session/gcTag.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// The host's surface ids for the faces a feature makes, two per profile.
struct HostIds {
  explicit HostIds(int n) : reps(static_cast<std::size_t>(2 * n)) {
    for (auto& r : reps) r.refCount = 1;
    for (int i = 0; i < n; ++i)
      pairs.push_back({gcSurfaceId_c(&reps[2 * i]), gcSurfaceId_c(&reps[2 * i + 1])});
    for (auto& p : pairs) array.Add(p.data());
  }
  std::vector<gcSurfaceIdRep_c> reps;
  std::vector<std::array<gcSurfaceId_c, 2>> pairs;
  suObArray array;
};

// A rounded rectangle in z = 0: the sketch's region as a sheet. Two
// crossing slabs and four corner posts unite into one block whose bottom
// face is the region.
gcBody_w* roundedRectangle(double length, double width, double r) {
  double core[9] = {0, 0, 0, 0, 0, 1, length - 2 * r, width, 1};
  double cross[9] = {0, 0, 0, 0, 0, 1, length, width - 2 * r, 1};
  gcBody_w* block = gcBody_w::createBodyFromBox(core);
  gcEntityList_c tools;
  tools.add(gcBody_w::createBodyFromBox(cross));
  for (int sx : {-1, 1})
    for (int sy : {-1, 1})
      tools.add(gcBody_w::createCylindricalSolid(
          mgPoint_c(sx * (length / 2 - r), sy * (width / 2 - r), 0), mgUnitVector_c(0, 0, 1), r,
          1));
  int count = 0;
  if (block == nullptr || !block->uniteMany(&tools, &count, 1).isEmpty()) return nullptr;
  mgPoint_c origin(0, 0, 0);
  mgUnitVector_c up(0, 0, 1);
  gcFace_w* bottom = block->getPlanarFace(&origin, &up);
  int sheet = 0, ifail = 0;
  if (bottom != nullptr) {
    const int one = 1, face = gc_tagOf(bottom);
    CRSHFA(&one, &face, &sheet, &ifail);
  }
  block->destroy(0);
  return ifail == 0 && sheet != 0 ? gc_wrap<gcBody_w>(sheet) : nullptr;
}

// One end of the type and distance (entity the end face when given).
bool describe(gcEndSpec_c& spec, gcEndSpecType_e type, double distance, gcTopEnt_w* entity) {
  gcEndSpecType_e t[2] = {type, gcEndSpecBlind};
  double d[2] = {distance, 0};
  gcEntityList_c e[2];
  if (entity != nullptr) e[0].add(entity);
  int checks[2] = {0, 0}, dirs[2] = {1, 1};
  double angles[2] = {0, 0};
  return spec.set(1, t, d, e, checks, dirs, angles, nullptr).isEmpty();
}

bool extrude(gcBody_w* target, gcEntityList_c& profiles, const mgUnitVector_c& dir,
             gcEndSpec_c& spec, int cut, gcEntityList_c& out, const char* step, int quiet) {
  HostIds ids(profiles.count());
  std::vector<int> nesting(static_cast<std::size_t>(profiles.count() * profiles.count()));
  mgUnitVector_c d = dir;
  const utStatus_c st = kyr_MakeExtrudedBody(target, &profiles, &d, &spec, cut, nullptr, &out,
                                             nesting.data(), ids.array, gcSolidBody);
  if (!st.isEmpty() && !quiet)
    std::printf("%s: message %u, severity %d\n", step, st.getMsgId(), st.getSeverity());
  return st.isEmpty();
}

}  // namespace

double demoPartVolume(const DemoPartSizes& s) {
  const double pi = std::acos(-1.0);
  const double region = s.length * s.width - (4 - pi) * s.corner * s.corner;
  return region * s.thickness + pi * s.bossRadius * s.bossRadius * s.bossHeight -
         s.holes * pi * s.holeRadius * s.holeRadius * s.thickness;
}

gcBody_w* buildDemoPart(const DemoPartSizes& s, DemoPartTimes* times, int quiet) {
  DemoPartTimes local;
  DemoPartTimes& t = times != nullptr ? *times : local;
  const mgUnitVector_c up(0, 0, 1), down(0, 0, -1);

  Clock::time_point at = Clock::now();
  gcBody_w* sketch = roundedRectangle(s.length, s.width, s.corner);
  t.sketch = msSince(at);
  if (sketch == nullptr) {
    if (!quiet) std::printf("sketch: the region could not be made\n");
    return nullptr;
  }

  // The plate: the region extruded by its thickness.
  at = Clock::now();
  gcEntityList_c profiles, out;
  profiles.add(sketch);
  gcEndSpec_c plateEnd;
  describe(plateEnd, gcEndSpecBlind, s.thickness, nullptr);
  const bool plated = extrude(nullptr, profiles, up, plateEnd, 0, out, "plate", quiet);
  sketch->destroy(0);
  t.plate = msSince(at);
  if (!plated) return nullptr;
  auto* part = static_cast<gcBody_w*>(out.getAt(0));

  // The boss: a circle sketched above the plate, extruded down to its top.
  at = Clock::now();
  mgPoint_c top(s.bossX, 0, s.thickness);
  mgUnitVector_c normal = up;
  gcFace_w* topFace = part->getPlanarFace(&top, &normal);
  mgPoint_c centre(s.bossX, 0, s.thickness + s.bossHeight);
  gcSheet_w* circle = gcSheet_w::makeCircle(s.bossRadius, centre, normal);
  gcEntityList_c bossProfiles, boss;
  bossProfiles.add(circle);
  gcEndSpec_c bossEnd;
  bool ok = topFace != nullptr && circle != nullptr &&
            describe(bossEnd, gcEndSpecUpToFace, 0, topFace) &&
            extrude(part, bossProfiles, down, bossEnd, 0, boss, "boss", quiet);
  if (circle != nullptr) circle->destroy(0);
  int count = 0;
  ok = ok && part->unite(static_cast<gcBody_w*>(boss.getAt(0)), &count, 1).isEmpty();
  t.boss = msSince(at);
  if (!ok) {
    if (!quiet) std::printf("boss: not made\n");
    part->destroy(0);
    return nullptr;
  }

  // The holes: a row of circles on the bottom, cut through all.
  at = Clock::now();
  gcEntityList_c holeProfiles, holes;
  for (int i = 0; i < s.holes; ++i) {
    mgPoint_c c(-s.holePitch * (s.holes - 1) / 2 + s.holePitch * i, 0, 0);
    mgUnitVector_c n = up;
    holeProfiles.add(gcSheet_w::makeCircle(s.holeRadius, c, n));
  }
  gcEndSpec_c holeEnd;
  describe(holeEnd, gcEndSpecThroughAll, 0, nullptr);
  ok = extrude(part, holeProfiles, up, holeEnd, 1, holes, "holes", quiet);
  holeProfiles.deleteAll();
  gcBody_w* largest = nullptr;
  ok = ok && part->subtractMany(&holes, &largest, 0, 1).isEmpty();
  t.holes = msSince(at);
  if (!ok) {
    if (!quiet) std::printf("holes: not cut\n");
    part->destroy(0);
    return nullptr;
  }
  return largest != nullptr ? largest : part;
}
