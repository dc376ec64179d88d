// Sheets made from copies of faces, and a sheet re-edged to its face's
// parameter box.
#include <vector>

#include "brep/gcFace_w.h"
#include "brep/gcSheet_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcAttrib_w.h"
#include "session/gcFaceIdAttrib_w.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

namespace {

gcSheet_w* sheetOfCopies(gcFace_w** faces, int n) {
  if (faces == nullptr || n < 1) return nullptr;
  std::vector<int> tags;
  for (int i = 0; i < n; ++i) tags.push_back(gc_tagOf(faces[i]));
  int sheet = 0, ifail = KERR_ok;
  gc_kernelCall([&] { CRSHFA(&n, tags.data(), &sheet, &ifail); });
  if (ifail != KERR_ok || sheet == 0) return nullptr;
  return gc_wrap<gcSheet_w>(sheet);
}

void dropFaceIds(gcSheet_w* sheet) {
  if (gcFaceIdAttrib_w::faceId_ad) gcAttrib_w::destroyAllOnBody(sheet, gcFaceIdAttrib_w::faceId_ad);
}

}  // namespace

gcSheet_w* gcSheet_w::makeFromFaces(gcFace_w** faces, int n, int dropIds) {
  gcSheet_w* sheet = sheetOfCopies(faces, n);
  if (sheet && dropIds) dropFaceIds(sheet);
  return sheet;
}

gcSheet_w* gcSheet_w::makeFromBodyFace(gcFace_w** faces, int n) {
  gcSheet_w* sheet = sheetOfCopies(faces, n);
  if (sheet == nullptr) return nullptr;
  // The face identities go through their own removal, which lets go of the
  // host's identity objects; every other attribute of the copy then goes.
  dropFaceIds(sheet);
  const int body = gc_tagOf(sheet);
  int count = 0;
  PK_ATTRIB_t* attribs = nullptr;
  if (gc_kernelCall([&] { return PK_PART_ask_all_attribs(body, 0, &count, &attribs); }) ==
      KERR_ok) {
    if (count > 0) gc_kernelCall([&] { return PK_ENTITY_delete(count, attribs); });
    if (attribs) gc_kernelCall([&] { return PK_MEMORY_free(attribs); });
  }
  return sheet;
}

int gcSheet_w::resetEdgesToUVBox() {
  gcFace_w* face = getFirstFace();
  double u[2], v[2];
  if (face == nullptr || !face->getUVBounds(u, v)) return 0;
  const double box[4] = {u[0], u[1], v[0], v[1]};
  const int sheet = tag();
  int ifail = KERR_ok;
  gc_kernelCall([&] { REEDSH(&sheet, box, &ifail); });
  return ifail == KERR_ok ? 1 : 0;
}
