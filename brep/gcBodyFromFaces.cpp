// Bodies made of copies of loose faces.
#include <vector>

#include "brep/gcBody_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcAttrib_w.h"
#include "session/gcEntityList_c.h"
#include "session/gcKernelLock.h"

namespace {

// Builds new bodies from lists of faces and mends a body in place. The list route gets two
// parallel results from the kernel, bodies and their states, and accepts them all or none: one
// failed state sends the whole set through destroyAll. Attributes are cleaned only once every
// state has passed.
void destroyAll(gcEntityList_c& bodies) {
  const int n = bodies.count();
  for (int i = 0; i < n; ++i)
    if (auto* b = static_cast<gcBody_w*>(bodies.getAt(i))) b->destroy(0);
}

}  // namespace

gcBody_w* gcBody_w::createGeneralBodyFromFaces(gcEntityList_c* faces) {
  const int n = faces != nullptr ? faces->count() : 0;
  if (n == 0) return nullptr;
  std::vector<int> tags;
  for (int i = 0; i < n; ++i) tags.push_back(gc_tagOf(faces->getAt(i)));
  int body = 0;
  const PK_ERROR_code_t code =
      gc_kernelCall([&] { return PK_TOPOL_make_general_body(n, tags.data(), &body); });
  return gc_wrap<gcBody_w>(code == KERR_ok ? body : 0);
}

gcBody_w* gcBody_w::createBodyFromFaces(gcEntityList_c* faces, gcEntityList_c* others,
                                        int keepAttributes, int sheet) {
  const int faceList = faces != nullptr ? gc_tagOf(faces->list()) : 0;
  const int nopts = 1, opt = sheet ? FACES_sheet : FACES_solid;
  gcEntityList_c bodies, states;
  int n = 0, ifail = 0;
  gc_kernelCall([&] { CRSOFA(&faceList, &nopts, &opt, bodies, &n, states, &ifail); });
  // Without an others list there is nobody to hand a second body to, so more than one body counts
  // as failure and all are destroyed.
  bool failed = ifail != 0 || (n > 1 && others == nullptr);
  const int stateList = gc_tagOf(states.list());
  for (int i = 0; i < n && !failed; ++i) {
    // Kernel list positions start at 1, so bodies.getAt(0) has its state at position 1.
    int state = 0, pos = i + 1, one = 1, f = 0;
    gc_kernelCall([&] { GTINLI(&stateList, &pos, &one, &state, &f); });
    failed = f != 0 || state == BODY_state_failed;
  }
  if (failed) {
    destroyAll(bodies);
    return nullptr;
  }
  if (n == 0) return nullptr;
  for (int i = 0; i < n; ++i) {
    auto* b = static_cast<gcBody_w*>(bodies.getAt(i));
    if (keepAttributes) {
      b->destroyAutomationAttribs();
    } else {
      gcAttrib_w::destroyAllOnBody(b, nullptr);
    }
  }
  // The first body is both appended here and returned, so a caller that walks others meets it
  // again.
  if (others != nullptr) others->append(&bodies);
  return static_cast<gcBody_w*>(bodies.getAt(0));
}

int gcBody_w::mend(int option) {
  const int body = tag();
  if (body == 0) return 0;
  int ifail = 0;
  gc_kernelCall([&] { MENDEN(&body, &option, &ifail); });
  return ifail == 0 ? 1 : 0;
}
