// The neutral sheets of a thin-walled body's walls.
#include <vector>

#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "platform/utStatus_c.h"
#include "session/gcEntityList_c.h"

namespace {

constexpr unsigned kNoNeutralSheet = 11243;
// The kernel's trim keeps its per-group answers in tables of this size.
constexpr int kMaxGroups = 100;

gcFace_w* firstFaceOf(gcEntityList_c* groups, int i) {
  gcEntityList_c side(reinterpret_cast<gcEntList_w*>(groups->getAt(i)));
  return static_cast<gcFace_w*>(side.getAt(0));
}

}  // namespace

utStatus_c gcBody_w::makeNeutralSurface(double distance, gcEntityList_c* list) {
  (void)distance;
  (void)list;
  return utStatus_c();
}

utStatus_c gcBody_w::generateNeutralSurface(gcEntityList_c* aSides, gcEntityList_c* bSides,
                                            double distance, gcEntityList_c* sheets,
                                            gcEntityList_c* sheetFaces,
                                            gcEntityList_c* secondTracks,
                                            gcEntityList_c* firstTracks) {
  (void)sheets;
  (void)sheetFaces;
  (void)secondTracks;
  (void)firstTracks;
  const utStatus_c refused(kNoNeutralSheet, utSeverityFailure);
  const int groups = aSides != nullptr ? aSides->count() : 0;
  if (groups == 0 || groups > kMaxGroups || bSides == nullptr || bSides->count() < groups)
    return refused;
  std::vector<gcBody_w*> made;
  for (int i = 0; i < groups; ++i) {
    gcFace_w* a = firstFaceOf(aSides, i);
    gcFace_w* b = firstFaceOf(bSides, i);
    utStatus_c status;
    gcBody_w* sheet = a != nullptr ? a->getNeutralSheet(b, distance, &status) : nullptr;
    if (sheet == nullptr) break;
    made.push_back(sheet);
  }
  // Trimming the sheets back against each other and the body, with the
  // tracking of which wall faces each piece came from, has no faithful
  // counterpart in the kernel: rather than hand out untrimmed sheets as if
  // they were trimmed, nothing is handed out.
  for (gcBody_w* sheet : made) sheet->destroy(0);
  return refused;
}
