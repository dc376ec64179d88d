// The owner queries of face identities: faces whose "FACE_ID" matches a
// representation or passes a host filter.
#include "kernel/api/nox_kernel.h"
#include "platform/suPtrArray.h"
#include "platform/suPtrMap.h"
#include "session/gcEntityList_c.h"
#include "session/gcFaceIdAttrib_w.h"
#include "session/gcKernelLock.h"
#include "session/gcSession.h"

#include <cstdint>
#include <vector>

namespace {

constexpr int kRepIndex = 0;
constexpr int kStampIndex = 1;

gcSurfaceIdRep_c* repFromValue(PK_INT64_t v) {
  return reinterpret_cast<gcSurfaceIdRep_c*>(static_cast<std::intptr_t>(v));
}

// Owners of "FACE_ID" attributes in the part that the filter keeps.
int askOwners(gcBody_w* body, PK_ATTRIB_filter_f filter, void* context, int** owners) {
  *owners = nullptr;
  const int part = gc_tagOf(body), def = gc_tagOf(gcFaceIdAttrib_w::faceId_ad);
  if (part == 0 || def == 0) return 0;
  const int zeroA = 0, zeroB = 0;
  int n = 0;
  if (gc_kernelCall([&] {
        return PK_PART_ask_attrib_owners(part, def, 1, &zeroA, &zeroB, 0, filter, context, &n,
                                         owners);
      }) != KERR_ok) {
    *owners = nullptr;
    return 0;
  }
  return n;
}

// The library's own filter: the context is the representation looked for,
// and its own match test decides. A pointer that names no live
// representation matches nothing.
unsigned char matchesRep(PK_INT64_t* field0, void* context) {
  const gcSurfaceIdRep_c* wanted = static_cast<const gcSurfaceIdRep_c*>(context);
  gcSurfaceIdRep_c* candidate = repFromValue(field0[kRepIndex]);
  if (!gcSurfaceIdRep_c::isLive(candidate)) return 0;
  return wanted->isSameAs(candidate) != 0 ? 1 : 0;
}

struct HostFilter {
  gcFaceIdFilter_f filter;
  void* context;
};

// Hands the host the identity's words as pointers. The kernel's copy of
// field 0 is followed by two zeros, so both words can be read even for a
// short field; a pointer that names no live representation is shown as null.
unsigned char callHostFilter(PK_INT64_t* field0, void* context) {
  const HostFilter* host = static_cast<const HostFilter*>(context);
  gcSurfaceIdRep_c* rep = repFromValue(field0[kRepIndex]);
  moSurfaceIdRep_c* words[2] = {gcSurfaceIdRep_c::isLive(rep) ? rep : nullptr,
                                repFromValue(field0[kStampIndex])};
  return host->filter(words, host->context);
}

}  // namespace

int gcFaceIdAttrib_w::getMatchingFaces(gcBody_w* body, const gcSurfaceId_c& id,
                                       suPtrArray* faces) {
  gcSurfaceIdRep_c* wanted = id.getRep();
  if (!faces || !gcSurfaceIdRep_c::isLive(wanted)) return 0;
  int* owners = nullptr;
  const int n = askOwners(body, matchesRep, wanted, &owners);
  for (int i = 0; i < n; ++i) faces->addUnique(gc_wrap<void>(owners[i]));
  gc_MemoryFree(owners);
  return n;
}

int gcFaceIdAttrib_w::getAllFacesThat(gcBody_w* body, gcEntityList_c* faces,
                                      gcFaceIdFilter_f filter, void* context) {
  if (!faces || !filter) return 0;
  HostFilter host{filter, context};
  int* owners = nullptr;
  const int n = askOwners(body, callHostFilter, &host, &owners);
  if (n <= 0) {
    gc_MemoryFree(owners);
    return 0;
  }
  suPtrMap seen;
  std::vector<gcTopEnt_w*> kept;
  for (int i = 0; i < n; ++i) {
    gcTopEnt_w* face = gc_wrap<gcTopEnt_w>(owners[i]);
    if (seen.setIfNotSet(face, face)) kept.push_back(face);
  }
  gc_MemoryFree(owners);
  faces->addArray(static_cast<int>(kept.size()), kept.data());
  return static_cast<int>(kept.size());
}

