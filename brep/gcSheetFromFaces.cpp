// Sheets of copies of faces, and a one-face sheet re-edged to its face's
// whole parameter box.
#include <vector>

#include "brep/gcFace_w.h"
#include "brep/gcSheet_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcAttrib_w.h"
#include "session/gcFaceIdAttrib_w.h"
#include "session/gcFaceIdentity.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

namespace {

gcSheet_w* sheetOf(gcFace_w** faces, int n) {
  if (faces == nullptr || n <= 0) return nullptr;
  std::vector<int> tags(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) tags[static_cast<std::size_t>(i)] = gc_tagOf(faces[i]);
  int sheet = 0, ifail = 0;
  gc_kernelCall([&] { CRSHFA(&n, tags.data(), &sheet, &ifail); });
  return gc_wrap<gcSheet_w>(ifail == 0 ? sheet : 0);
}

}  // namespace

gcSheet_w* gcSheet_w::makeFromFaces(gcFace_w** faces, int n, int dropIds) {
  gcSheet_w* sheet = sheetOf(faces, n);
  if (sheet == nullptr) return nullptr;
  if (dropIds) {
    // A copy is a shape of its own: the identities stay with the faces the
    // host gave them to.
    if (gcFaceIdAttrib_w::faceId_ad != nullptr)
      gcAttrib_w::destroyAllOnBody(sheet, gcFaceIdAttrib_w::faceId_ad);
  } else {
    // The copies hold the host's identity objects as the faces do, and
    // release them when the sheet goes: they need references of their own.
    gc_addRefFaceIdObjects(sheet);
  }
  return sheet;
}

gcSheet_w* gcSheet_w::makeFromBodyFace(gcFace_w** faces, int n) {
  gcSheet_w* sheet = sheetOf(faces, n);
  if (sheet != nullptr) gcAttrib_w::destroyAllOnBody(sheet, nullptr);
  return sheet;
}

int gcSheet_w::resetEdgesToUVBox() {
  gcFace_w* face = getFirstFace();
  double u[2], v[2];
  if (face == nullptr || !face->getUVBounds(u, v)) return 0;
  const int sheet = tag();
  const double uv[4] = {u[0], u[1], v[0], v[1]};
  int ifail = 0;
  gc_kernelCall([&] { REEDSH(&sheet, uv, &ifail); });
  return ifail == 0 ? 1 : 0;
}
