#include "brep/brepUtil/gcBodyBoolean.h"

#include <cstring>
#include <vector>

#include "brep/brepUtil/gcBoolHelper_c.h"
#include "brep/gcBody_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcAttrib_w.h"
#include "session/gcEntityList_c.h"
#include "session/gcEnvironment_c.h"
#include "session/gcFaceIdAttrib_w.h"
#include "session/gcKernelLock.h"
#include "session/gcSession.h"
#include "session/gcTag.h"

#if !defined(__BYTE_ORDER__) || __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "the tools word is read as the low half of a wrapper pointer"
#endif

namespace {

// The interface parameter the direct path switches on: the kernel keeps
// non-manifold results instead of failing on them.
constexpr int kNonManifoldParam = 18;
// Accuracy of the volumes that choose the largest piece: only their order
// matters.
constexpr double kLargestAccuracy = 0.8;

// The tools as the caller handed them: the kernel tag of the one body or of
// the list, and the bodies themselves in order.
struct Tools {
  int kernelTag = 0;
  std::vector<gcBody_w*> bodies;
};

Tools readTools(void* tools) {
  Tools out;
  if (tools == nullptr) return out;
  // Both forms start with the tag: a wrapper pointer's low word, or the
  // list holder's list tag.
  int first = 0;
  std::memcpy(&first, tools, sizeof first);
  int cls = 0;
  if (first != 0 && gc_kernelCall([&] { return PK_ENTITY_ask_class(first, &cls); }) != KERR_ok)
    cls = 0;
  if (cls == 5006) {
    gcBody_w* tool = *static_cast<gcBody_w**>(tools);
    out.kernelTag = gc_tagOf(tool);
    out.bodies.push_back(tool);
  } else {
    auto* list = static_cast<gcEntityList_c*>(tools);
    out.kernelTag = first;
    for (int i = 0; i < list->count(); ++i) out.bodies.push_back(static_cast<gcBody_w*>(list->getAt(i)));
  }
  return out;
}

int readParam(int param) {
  int value = 0, ifail = 0;
  double unused = 0;
  gc_kernelCall([&] { OUINTP(&param, &value, &unused, &ifail); });
  return ifail == 0 ? value : 0;
}

void setParam(int param, int value) {
  int ifail = 0;
  const double unused = 0;
  gc_kernelCall([&] { SEINTP(&param, &value, &unused, &ifail); });
}

// The core's own table, for the direct path: the kernel's code of BOPBYS.
utStatus_c mapDirectFailure(int failure, int resultCount) {
  switch (failure) {
    case 0:
      return resultCount > 0 ? utStatus_c() : utStatus_c(10332, utSeverityFailure);
    case 547:
      return utStatus_c(10330, utSeverityKernelFault);
    case 549:
    case 900:
    case 1071:
      return utStatus_c(10472, utSeverityFailure);
    case 1040:
    case 1058:
      return utStatus_c(10354, utSeverityKernelFault);
    default:
      gc_reportKernelError(failure);
      return utStatus_c(10472, utSeverityFailure);
  }
}

}  // namespace

void gc_bodyBoolean(utStatus_c* status, gcBody_w* target, void* tools, int token, int* count,
                    int direct, gcBody_w** largest, int merge, int ignored, int deleteTarget) {
  (void)ignored;
  utStatus_c result;
  if (largest) *largest = target;
  const Tools t = readTools(tools);

  // The groups must be made before anything happens to the tools.
  gcBoolHelper_c groups;
  if (token == gcBoolHelper_c::subtractType())
    for (gcBody_w* tool : t.bodies) groups.makeSubtractId(tool);

  gcEntityList_c results;
  int n = 0;
  bool ran = false;
  int failure = 0;
  if (direct) {
    int options[2] = {token, BOOL_merge};
    const int nopts = merge ? 2 : 1;
    const int data[3] = {0, 0, 0};
    const int body = gc_tagOf(target);
    // The parameter goes back to what it was, so that a caller who set it
    // keeps it.
    const int before = readParam(kNonManifoldParam);
    setParam(kNonManifoldParam, 1);
    gc_kernelCall([&] {
      BOPBYS(&body, &t.kernelTag, &nopts, options, data, results, &n, &failure);
    });
    setParam(kNonManifoldParam, before);
    if (failure != 0) n = 0;
    ran = true;
  } else {
    gc_bodyBooleanWithHelper(&result, target, tools, token, merge, &n, &results);
    ran = result.isEmpty();
  }
  if (count) *count = n;

  const int listed = results.count();
  if (listed > 1 && largest) {
    double best = -2.0;
    for (int i = 0; i < listed; ++i) {
      auto* body = static_cast<gcBody_w*>(results.getAt(i));
      double v = 0;
      if (body->getVolume(&v, kLargestAccuracy) && v > best) {
        best = v;
        *largest = body;
      }
    }
  }
  if (listed > 1) {
    gcBody_w* kept = largest ? *largest : target;
    const bool spareTarget = deleteTarget == 0 && kept != target;
    for (int i = 0; i < listed; ++i) {
      auto* body = static_cast<gcBody_w*>(results.getAt(i));
      if (body == kept || (spareTarget && body == target)) continue;
      // The kernel's copies of identities on split pieces hold no host
      // references of their own: they go without counting anything down.
      if (gcFaceIdAttrib_w::faceId_ad != nullptr)
        gcAttrib_w::destroyAllOnBody(body, gcFaceIdAttrib_w::faceId_ad);
      body->destroy(1);
    }
  }

  if (ran) {
    result = direct ? mapDirectFailure(failure, n) : utStatus_c();
    if (result.isEmpty() && token == gcBoolHelper_c::subtractType() && n == 1)
      result = groups.isSubtractReal(target);
  }
  if (status) *status = result;
}

void gc_bodyBooleanWithHelper(utStatus_c* status, gcBody_w* target, void* tools, int token,
                              int merge, int* count, gcEntityList_c* results) {
  Tools t = readTools(tools);
  gcBoolHelper_c helper;
  helper.setBoolOptions(merge, gcBoolHelper_c::gcFenceNone, 0, 0, 0);
  const int nTools = static_cast<int>(t.bodies.size());
  if (gcEnvironment_c::get()->getMatchBodies())
    helper.matchEdgeSources(target, reinterpret_cast<gcTopEnt_w**>(t.bodies.data()), nTools, 1);
  gcBoolHelper_c::destroyMatchAttrib(t.bodies.data(), nTools);
  int n = 0;
  gcBody_w** out = nullptr;
  const utStatus_c st = helper.doBodyBoolean(token, target, nTools, t.bodies.data(), &n, &out);
  if (st.isEmpty() && n > 0 && results)
    for (int i = 0; i < n; ++i) results->add(out[i]);
  gc_MemoryFree(out);
  if (count) *count = n;
  if (status) *status = st;
}

const char* gc_booleanTokenName(int token) {
  switch (token) {
    case 15901:
      return "BOOPIN";
    case 15902:
      return "BOOPSU";
    case 15903:
      return "BOOPUN";
    case 15907:
      return "BOOPME";
    case 15909:
      return "BOOPTS";
    default:
      return "unknow token";
  }
}
