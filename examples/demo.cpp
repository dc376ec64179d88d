// A small host: drives the library the way an application would and says
// what it did.
#include "brep/gcBody_w.h"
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

// A plate with a row of holes and a boss united on top: the host's first
// modelling steps. Returns the part, or null when a step failed.
gcBody_w* buildPlate() {
  double plateData[9] = {0, 0, 0, 0, 0, 1, 120, 40, 10};
  gcBody_w* plate = gcBody_w::createBodyFromBox(plateData);
  if (!plate) return nullptr;
  gcEntityList_c holes;
  for (int i = 0; i < 5; ++i)
    holes.add(gcBody_w::createCylindricalSolid(mgPoint_c(-50 + 25 * i, 0, -1),
                                               mgUnitVector_c(0, 0, 1), 4, 12));
  gcBody_w* largest = nullptr;
  utStatus_c status = plate->subtractMany(&holes, &largest, 0, 1);
  if (!status.isEmpty()) {
    std::printf("holes: message %u, severity %d\n", status.getMsgId(), status.getSeverity());
    plate->destroy(0);
    return nullptr;
  }
  // The boss stands between the middle holes.
  gcBody_w* boss =
      gcBody_w::createCylindricalSolid(mgPoint_c(12.5, 0, 10), mgUnitVector_c(0, 0, 1), 8, 15);
  int count = 0;
  status = plate->unite(boss, &count, 1);
  if (!status.isEmpty()) {
    std::printf("boss: message %u, severity %d\n", status.getMsgId(), status.getSeverity());
    plate->destroy(0);
    return nullptr;
  }
  return plate;
}

}  // namespace

void demoDisplay();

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

  // Modelling: holes cut, a boss united; the volume is what is left of
  // 120 x 40 x 10 with five holes of radius 4, plus a boss of radius 8 and
  // height 15.
  if (gcBody_w* plate = buildPlate()) {
    double volume = 0;
    const double pi = std::acos(-1.0);
    const double expected = 120.0 * 40 * 10 - 5 * pi * 16 * 10 + pi * 64 * 15;
    plate->getVolume(&volume, 0.999999);
    std::printf("plate: volume %.6f (expected %.6f), %d faces\n", volume, expected,
                plate->getNumberFaces());
    saveAndRestore("plate", plate);
    plate->destroy(0);
  }

  // Display data: facets as STL and a hidden-line view as SVG.
  demoDisplay();

  gc_StopEngine();
  return 0;
}
