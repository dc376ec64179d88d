// Joining the bodies of two face sets along those faces with the kernel's
// local unite.
#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/utStatus_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcSession.h"

namespace {

constexpr unsigned kNoResult = 10332, kBooleanFailed = 10330, kSelfInterfering = 10354,
                   kGlueFailed = 10472;

}  // namespace

void gcFace_w::glueFaces(gcEntityList_c& targetFaces, gcEntityList_c& toolFaces,
                         utStatus_c* status, int merge) {
  gcFace_w* first = static_cast<gcFace_w*>(targetFaces.getAt(0));
  gcBody_w* kept = first != nullptr ? first->getBody() : nullptr;
  // The face lists stand for their bodies only with the local option; the
  // kernel refuses lists of faces in a plain unite.
  const int options[3] = {BOOL_unite, BOOL_local, BOOL_merge};
  const int nopts = merge ? 3 : 2;
  const int data[3] = {0, 0, 0};
  const int target = gc_tagOf(targetFaces.list()), tools = gc_tagOf(toolFaces.list());
  gcEntityList_c results;
  int n = 0, ifail = 0;
  if (kept == nullptr || target == 0 || tools == 0) {
    ifail = KERR_null_argument;
  } else {
    gc_kernelCall([&] { BOPBYS(&target, &tools, &nopts, options, data, results, &n, &ifail); });
  }
  if (ifail == 0 && n == 1) {
    results.destroy();
    return;
  }
  utStatus_c failure;
  if (ifail == 0 && n == 0) {
    failure = utStatus_c(kNoResult, utSeverityFailure);
  } else if (ifail == KERR_boolean_failed) {
    failure = utStatus_c(kBooleanFailed, utSeverityKernelFault);
  } else if (ifail == KERR_boolean_bad_body) {
    failure = utStatus_c(kSelfInterfering, utSeverityKernelFault);
  } else {
    gc_reportKernelError(ifail);
    failure = utStatus_c(kGlueFailed, utSeverityFailure);
  }
  if (status != nullptr) *status = failure;
  // Pieces beyond the target's own body have no owner the caller knows.
  results.deleteIfNotEqual(kept);
}
