// Whether one closed wire lies inside another: both bound planar faces (a
// closed chain scribed onto a minimum body bounds one), and a point of this
// one's face lies on the other's.
#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcWire_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "session/detail/gcListCalls.h"
#include "session/gcKernelLock.h"

namespace {

// The face of the closed wire with a fitted surface, or null; what the fit
// made for it goes into *made (a tag list, 0 when none).
gcFace_w* fittedFace(gcBody_w* body, int* made) {
  *made = 0;
  int kind = 0, ifail = 0;
  const int b = gc_tagOf(body);
  if (b == 0 || !static_cast<gcWire_w*>(body)->isClosed()) return nullptr;
  gc_kernelCall([&] { ENBYTY(&b, &kind, &ifail); });
  if (ifail != 0) return nullptr;
  gcFace_w* face = body->getFirstFace();
  if (face == nullptr) return nullptr;
  const int f = gc_tagOf(face);
  int state = 0, cls = 0;
  gc_kernelCall([&] { CRFASU(&f, &state, &cls, made, &ifail); });
  return ifail == 0 && state == FASU_made ? face : nullptr;
}

void deleteMade(int made) {
  if (made == 0) return;
  const int n = gc_detail::listCount(made);
  for (int i = 1; i <= n; ++i) {
    int e = gc_detail::listTagAt(made, i), ifail = 0;
    gc_kernelCall([&] { DELENT(&e, &ifail); });
  }
  gc_detail::listDelete(made);
}

}  // namespace

int gcBody_w::isInsideEwire(gcBody_w* other) {
  int mine = 0, theirs = 0;
  gcFace_w* face = fittedFace(this, &mine);
  gcFace_w* otherFace = face != nullptr && other != nullptr ? fittedFace(other, &theirs) : nullptr;
  int inside = 0;
  if (face != nullptr && otherFace != nullptr)
    inside = otherFace->isPointOn(face->anyPointOn()) == 1 ? 1 : 0;
  deleteMade(mine);
  deleteMade(theirs);
  return inside;
}
