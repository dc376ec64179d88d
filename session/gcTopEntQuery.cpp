// Curve kind, closest points and approach, containment and pointer lookup
// on any entity.
#include "geometry/gcPoint_w.h"
#include "geometry/gcTransf.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "session/detail/gcTypeChain.h"
#include "session/gcArrayKeeper_c.h"
#include "session/gcAttrib_w.h"
#include "session/gcEntKeeper_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcIntList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcPointerAttrib_w.h"
#include "session/gcTopEnt_w.h"

#include <cmath>

namespace {

constexpr int kInsideToken = 15403;  // the kernel's "inside a solid" answer

bool hasToken(gcIntList_c& tokens, int token) {
  const int n = tokens.count();
  for (int i = 0; i < n; ++i)
    if (tokens.getAt(i) == token) return true;
  return false;
}

// A kernel entity made for one query, deleted by the kernel at the end.
struct KernelTemp {
  int tag = 0;
  KernelTemp() = default;
  KernelTemp(const KernelTemp&) = delete;
  KernelTemp& operator=(const KernelTemp&) = delete;
  ~KernelTemp() {
    // Tag 0 means nothing was created, so an early return before creation makes no kernel call.
    if (tag != 0) gc_kernelCall([&] { return PK_ENTITY_delete(1, &tag); });
  }
};

void writePoint(const double* xyz, mgPoint_c* out) {
  if (out) out->set(xyz[0], xyz[1], xyz[2]);
}

}  // namespace

// Reads the entity's type chain, from general to specific. An edge has exactly two codes; a
// geometric curve has its particular kind in the third. Any other chain is reported, yet still
// yields its second or third code.
int gcTopEnt_w::curveIdentity() const {
  int codes[gc_detail::maxTypeChain];
  const int n = gc_detail::typeChain(tag(), codes);
  if (n == 2 && codes[0] == topologyType() && codes[1] == edgeType()) return edgeType();
  if (n >= 3 && codes[0] == goemetryType() && codes[1] == curveType()) return codes[2];
  gc_reportMessage("Method:\tgcTopEnt_w::curveIdentity(). Returned wrong type\n");
  if (n == 2) return codes[1];
  if (n > 2) return codes[2];
  return noEntType();
}

int gc_closestPointOnEntity(gcTopEnt_w* entity, const mgPoint_c* p, mgPoint_c* closest,
                            double* params, double* dist, gcTopEnt_w** sub) {
  // params must have room for two values, since both are written whatever the entity is; dist and
  // sub may be null.
  if (!p || !closest || !params) return 0;
  const int tag = gc_tagOf(entity);
  const int zero = 0;
  double distance = 0, point[3] = {0, 0, 0}, values[2] = {0, 0};
  int ntokens = 0, ifail = 0;
  gcEntityList_c entities;
  gcIntList_c tokens;
  gc_kernelCall([&] {
    CLPTEN(p->data(), &tag, &zero, &zero, &zero, &distance, entities, point, values, tokens,
           &ntokens, &ifail);
  });
  if (ifail != 0) return 0;
  closest->set(point[0], point[1], point[2]);
  params[0] = values[0];
  params[1] = values[1];
  // The inside answer makes the distance negative whatever sign the kernel gave: 2.5 becomes -2.5.
  if (dist) *dist = hasToken(tokens, kInsideToken) ? -std::abs(distance) : distance;
  // sub is the second listed entity, or null with fewer than two; it is read before the list is
  // destroyed.
  if (sub) *sub = entities.count() >= 2 ? entities.getAt(1) : nullptr;
  entities.destroy();
  return 1;
}

int gcTopEnt_w::closestPointOn(const mgPoint_c& p, mgPoint_c* closest, double* params,
                               double* dist, gcTopEnt_w** sub) {
  if (!closest) return 0;
  // A local pair takes both values, so a caller asking about a curve, edge or loop can pass a
  // single double.
  double values[2] = {0, 0};
  if (!gc_closestPointOnEntity(this, &p, closest, values, dist, sub)) return 0;
  if (params) {
    // One parameter along a curve, edge or loop; (u, v) elsewhere.
    const int kind = isType(curveType()) ? curveType() : identity(1);
    params[0] = values[0];
    // For the one-parameter kinds params[1] is left untouched.
    if (kind != curveType() && kind != edgeType() && kind != loopType()) params[1] = values[1];
  }
  return 1;
}

int gcTopEnt_w::closestApproach(gcTopEnt_w* other, mgPoint_c* p1, mgPoint_c* p2, double* dist,
                                double* params1, double* params2) {
  const int first = tag(), second = gc_tagOf(other);
  // These arrays hold nothing until the kernel call succeeds, so they are read only after the
  // ifail test.
  double a[3], b[3], v1[2], v2[2], distance = 0;
  int ifail = 0;
  gcEntityList_c entities1, entities2;
  gcIntList_c tokens1, tokens2;
  gc_kernelCall([&] {
    CLENEN(&first, &second, entities1, entities2, a, b, v1, v2, &distance, tokens1, tokens2,
           &ifail);
  });
  // Destroyed before the test so that a failure releases them too; the entities themselves are not
  // handed to the caller.
  entities1.destroy();
  entities2.destroy();
  // A failure used to pass for success with the outputs unset.
  if (ifail != 0) return 0;
  // The token on either side is enough to make the distance negative.
  if (hasToken(tokens1, kInsideToken) || hasToken(tokens2, kInsideToken))
    distance = -std::abs(distance);
  if (dist) *dist = distance;
  if (params1) params1[0] = v1[0], params1[1] = v1[1];
  if (params2) params2[0] = v2[0], params2[1] = v2[1];
  writePoint(a, p1);
  writePoint(b, p2);
  return 1;
}

// Measures against other as placed by xform without moving it: its whole body is copied, the copy
// is transformed, and the counterpart of other in the copy is measured. The point in p2 therefore
// lies on the placed copy.
int gcTopEnt_w::closestApproach_Asm(gcTopEnt_w* other, mgPoint_c* p1, mgPoint_c* p2,
                                    double* dist, mgXform_c* xform) {
  if (!other || !xform) return 0;
  const int k = other->identity();
  // The kind and node id, taken from the original, are what find the matching face or edge in the
  // copy.
  const int n = other->getNodeId();
  int body = 0;
  if (k == edgeType()) {
    if (gc_kernelCall([&] { return PK_EDGE_ask_body(other->tag(), &body); }) != 0) return 0;
  } else if (k == faceType()) {
    if (gc_kernelCall([&] { return PK_FACE_ask_body(other->tag(), &body); }) != 0) return 0;
  } else if (k == bodyType()) {
    body = other->tag();
  } else {
    return 0;
  }
  // The kernel's own copy, deleted by the kernel: the host's face
  // identities are neither counted up for it nor down after it.
  KernelTemp copy, transf;
  int ifail = 0;
  gc_kernelCall([&] { COPYEN(&body, &copy.tag, &ifail); });
  if (ifail != 0 || copy.tag == 0) return 0;
  if (!gc_makeTransf(xform, &transf.tag)) return 0;
  // Applied to the copy only, so the original body keeps its position.
  gc_kernelCall([&] { APPTRA(&copy.tag, &transf.tag, &ifail); });
  if (ifail != 0) return 0;
  int target = copy.tag;
  if (k != bodyType()) {
    // Cleared first, so a lookup that finds nothing ends at the zero test below instead of
    // measuring the whole body.
    target = 0;
    gc_kernelCall([&] { return PK_PART_find_entity_by_ident(copy.tag, k, n, &target); });
  }
  if (target == 0) return 0;
  // The copy must outlive this call; the KernelTemp destructors run only after the result is
  // computed.
  return closestApproach(gc_wrap<gcTopEnt_w>(target), p1, p2, dist, nullptr, nullptr);
}

// Makes a temporary kernel point and asks for its containment. Answer 5701 gives 1 and 5702 gives
// 2; any other answer, like a failure, gives 3.
int gcTopEnt_w::isPointOn(const mgPoint_c& p) {
  gcPoint_w* point = gcPoint_w::make(p);
  if (!point) return 3;
  gcEntKeeper_c keeper(point);
  const int pointTag = point->tag(), own = tag();
  int answer = 0, ifail = 0;
  gc_kernelCall([&] { ENCONT(&pointTag, &own, &answer, &ifail); });
  if (ifail != 0) return 3;
  if (answer == 5701) return 1;
  if (answer == 5702) return 2;
  return 3;
}

// Finds the attribute of def whose stored pointer equals value. With index -1 every attribute is
// tried; index 2 tries only the third, which must still match.
gcPointerAttrib_w* gcTopEnt_w::getAttribPointer(gcAttribDef_w* def, void* value, int index) {
  gcArrayKeeper_c keeper;
  gcAttrib_w** attribs = nullptr;
  const int n = gcAttrib_w::getAllFromEntity(this, def, &attribs);
  keeper.keep(attribs);
  if (!attribs) return nullptr;
  for (int i = 0; i < n; ++i) {
    if (index != -1 && i != index) continue;
    // The cast is unchecked, so def has to be a definition of pointer attributes.
    auto* a = static_cast<gcPointerAttrib_w*>(attribs[i]);
    // getPointer gives null for an attribute without a value, so a null value matches such an
    // attribute too.
    if (a->getPointer() == value) return a;
  }
  return nullptr;
}
