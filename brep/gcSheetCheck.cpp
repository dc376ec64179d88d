// The check of a sheet made from exchange data: faults such sheets carry
// and the library can live with are tolerated.
#include "brep/gcSheet_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcIntList_c.h"
#include "session/gcKernelLock.h"
#include "session/detail/gcListCalls.h"

namespace {

bool tolerable(int fault, bool badLoops) {
  switch (fault) {
    case FAULT_edge_off_face:
    case FAULT_loop_self_crossing:
    case FAULT_loops_crossing:
    case FAULT_orientation:
    case FAULT_vertex_off_face:
    case FAULT_disconnected:
      return true;
    case FAULT_bad_loop:
      return badLoops;
    default:
      return false;
  }
}

}  // namespace

// Returns what check() counted less the tolerable faults, while tolerated is a 0 or 1 flag, not a
// number of faults. If check() gives 3 for an off-face edge, an orientation fault and a bad loop,
// the result is 1 when allowBadLoops is 0, and 0 otherwise.
int gcSheet_w::igesCheck(int allowBadLoops, int& tolerated) {
  gcIntList_c faults;
  int count = check(&faults, nullptr, 0);
  tolerated = 0;
  bool apart = false, turned = false;
  for (int i = 0; i < faults.count(); ++i) {
    const int fault = faults.getAt(i);
    apart = apart || fault == FAULT_disconnected;
    turned = turned || fault == FAULT_orientation;
    if (tolerable(fault, allowBadLoops != 0)) {
      --count;
      tolerated = 1;
    }
  }
  // The split is made only for a disconnected sheet without an orientation fault.
  if (apart && !turned) {
    int body = tag(), n = 0, others = 0, ifail = 0;
    gc_kernelCall([&] { SPLTEN(&body, &n, &others, &ifail); });
    if (others != 0) gc_detail::listDelete(others);
  }
  return count;
}
