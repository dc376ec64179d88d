// A small host: drives the library the way an application would and says
// what it did.
#include "brep/gcBody_w.h"
#include "demo_part.h"
#include "platform/CArchive.h"
#include "platform/mgBBox_c.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/suMemoryStream_c.h"
#include "platform/utStatus_c.h"
#include "session/gcEntityArray_c.h"
#include "session/gcEnvironment_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcSession.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <vector>

namespace {

// Face count and box of a body, and whether another body matches them.
struct Summary {
  int faces = 0;
  double box[6] = {0, 0, 0, 0, 0, 0};
};

Summary summarise(gcBody_w* body) {
  Summary s;
  gcEntityArray_c faces;
  s.faces = body->getFaces(&faces);
  mgBBox_c box;
  if (body->getBBox(&box)) box.getData(s.box);
  return s;
}

bool matches(const Summary& a, const Summary& b) {
  if (a.faces != b.faces) return false;
  for (int i = 0; i < 6; ++i)
    if (std::abs(a.box[i] - b.box[i]) > 1e-9) return false;
  return true;
}

void report(const char* name, const char* how, const Summary& original, gcBody_w* restored) {
  if (!restored) {
    std::printf("  %-8s %-22s not restored\n", name, how);
    return;
  }
  Summary s = summarise(restored);
  std::printf("  %-8s %-22s %d faces, box (%g %g %g)-(%g %g %g): %s\n", name, how, s.faces,
              s.box[0], s.box[1], s.box[2], s.box[3], s.box[4], s.box[5],
              matches(original, s) ? "matches" : "DIFFERS");
  restored->destroy(0);
}

// Saves a body in each way the library offers and restores it again.
void saveAndRestore(const char* name, gcBody_w* body) {
  const Summary original = summarise(body);
  std::printf("%s: %d faces\n", name, original.faces);
  for (int text : {1, 0}) {
    char key[64];
    std::snprintf(key, sizeof key, "demo_%s", name);
    if (!body->save(key, 0, text, 0)) {
      std::printf("  %-8s save failed\n", text ? "text" : "binary");
      continue;
    }
    utStatus_c status;
    report(name, text ? "text file" : "binary file", original,
           gcBody_w::restore(key, text, &status));
    char file[80];
    std::snprintf(file, sizeof file, "%s.x_%c", key, text ? 't' : 'b');
    std::remove(file);
  }

  // Into an archive in memory; the host frames the data with its byte count.
  suMemoryStream_c saved;
  CArchive out(&saved, CArchive::store);
  if (!body->saveInt(&out, 0)) {
    std::printf("  archive save failed\n");
    return;
  }
  const std::uint32_t count = static_cast<std::uint32_t>(saved.bytes().size());
  std::vector<unsigned char> framed;
  for (int i = 0; i < 4; ++i) framed.push_back(static_cast<unsigned char>(count >> (8 * i)));
  framed.insert(framed.end(), saved.bytes().begin(), saved.bytes().end());
  suMemoryStream_c stream(framed);
  CArchive in(&stream, CArchive::load);
  report(name, "archive in memory", original, gcBody_w::restoreInt(&in));
}

}  // namespace

void demoDisplay(gcBody_w* part);

int main() {
  gc_StartEngine(0, 0, 0);
  gcEnvironment_c* env = gcEnvironment_c::get();
  env->setAppName("noxgc demo");
  env->setDateCode(1);
  std::printf("engine version:   %s\n", gc_GetEngineVersion().c_str());
  std::printf("combined version: %s\n", env->getCombinedVersion().c_str());

  // Saved bodies: a box and a cylinder through files and an archive.
  double boxData[9] = {0, 0, 0, 0, 0, 1, 40, 30, 20};
  gcBody_w* box = gcBody_w::createBodyFromBox(boxData);
  gcBody_w* cylinder =
      gcBody_w::createCylindricalSolid(mgPoint_c(50, 0, 0), mgUnitVector_c(0, 0, 1), 10, 25);
  if (box) saveAndRestore("box", box);
  if (cylinder) saveAndRestore("cylinder", cylinder);
  if (box) box->destroy(0);
  if (cylinder) cylinder->destroy(0);

  // Modelling: a sketched plate with rounded corners extruded, a boss
  // extruded down onto it, a row of holes cut through all; then the part
  // saved and restored, tessellated and drawn.
  const DemoPartSizes sizes;
  DemoPartTimes times;
  const auto start = std::chrono::steady_clock::now();
  if (gcBody_w* part = buildDemoPart(sizes, &times, 0)) {
    double volume = 0;
    part->getVolume(&volume, 0.999999);
    std::printf("part: volume %.6f (expected %.6f), %d faces\n", volume, demoPartVolume(sizes),
                part->getNumberFaces());
    std::printf("  sketch %.2f ms, plate %.2f ms, boss %.2f ms, holes %.2f ms\n", times.sketch,
                times.plate, times.boss, times.holes);
    auto timed = [](const char* what, auto step) {
      const auto t = std::chrono::steady_clock::now();
      step();
      std::printf("  %s: %.2f ms\n", what,
                  std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t)
                      .count());
    };
    timed("save and restore", [&] { saveAndRestore("part", part); });
    timed("facets and hidden lines", [&] { demoDisplay(part); });
    part->destroy(0);
  }
  std::printf("all steps: %.2f ms\n",
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                  .count());

  gc_StopEngine();
  return 0;
}
