// A face checked by the kernel for bad loops, self-intersection and
// vertices off the face, with fixed sets of check options.
#include "brep/gcFace_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcEntityList_c.h"
#include "session/gcEnvironment_c.h"
#include "session/gcIntList_c.h"
#include "session/gcKernelLock.h"

namespace {

// The face options, in the order a shortened check takes them.
constexpr int kFaceOptions[8] = {CHECK_edges,          CHECK_faces,  CHECK_edge_crossing,
                                 CHECK_loops,          CHECK_vertex_on_face,
                                 CHECK_self_intersect, CHECK_loop_layout, CHECK_shells};

struct Outcome {
  int count = 0;
  int ifail = KERR_ok;
};

// One fault at most; the lists (may be null) get what the kernel found.
Outcome runCheck(int face, int nopts, const int* opts, gcIntList_c* faults,
                 gcEntityList_c* entities) {
  gcIntList_c tokens;
  gcEntityList_c atFault, made;
  const int maxFaults = 1;
  Outcome out;
  // The kernel fills three lists, and the two that callers may want are appended to theirs, so
  // entries already there are kept.
  gc_kernelCall([&] {
    CHCKEN(&face, &maxFaults, &nopts, opts, tokens, atFault, made, &out.count, &out.ifail);
  });
  // Entities the check itself created are deleted here, because no caller is told of them.
  made.deleteAll();
  if (faults) faults->append(&tokens);
  if (entities) entities->append(&atFault);
  return out;
}

}  // namespace

// The options argument is a length, not a token: 3 checks edges, faces and edge crossing, the
// first three of kFaceOptions, while 0 or 9 falls outside 1 to 8 and runs all eight. Reordering
// that array changes what a shortened check covers.
int gcFace_w::check(gcIntList_c* faults, gcEntityList_c* entities, int options) {
  const int n = options >= 1 && options <= 8 ? options : 8;
  return runCheck(tag(), n, kFaceOptions, faults, entities).count;
}

int gcFace_w::check() { return check(nullptr, nullptr, 0); }

int gcFace_w::isBadLoopOrSelfIntersect() const {
  int opts[3] = {CHECK_edges, CHECK_loop_layout, CHECK_self_intersect};
  // Self-intersection stands last in the array so that a count of 2 leaves it out when body
  // checking is off.
  const int n = gcEnvironment_c::get()->getBodyCheckingOn() ? 3 : 2;
  return runCheck(tag(), n, opts, nullptr, nullptr).count > 0 ? 1 : 0;
}

int gcFace_w::isSelfIntersecting() const {
  const int opts[2] = {CHECK_edges, CHECK_self_intersect};
  return runCheck(tag(), 2, opts, nullptr, nullptr).count >= 1 ? 1 : 0;
}

// Gives 1 only when the check ran, reported no vertex off the face, and the kernel could also
// compute the face's parameter box.
int gcFace_w::isVtxOnFace() const {
  const int opts[1] = {CHECK_vertex_on_face};
  gcIntList_c faults;
  const Outcome out = runCheck(tag(), 1, opts, &faults, nullptr);
  if (out.ifail != KERR_ok) return 0;
  for (int i = 0; i < faults.count(); ++i)
    if (faults.getAt(i) == FAULT_vertex_off_face) return 0;
  int face = tag(), ifail = KERR_ok;
  double box[4];
  // The box values are not used; only whether the call succeeds counts.
  gc_kernelCall([&] { ENPBEN(&face, box, &ifail); });
  return ifail == KERR_ok ? 1 : 0;
}

int gcFace_w::isInconsistent(gcFace_w* other) const {
  const int face = tag(), second = gc_tagOf(other);
  if (face == 0 || second == 0) return 0;
  int n = 0;
  PK_FACE_pair_fault_t* faults = nullptr;
  gc_kernelCall([&] { return PK_FACE_check_pair(face, second, &n, &faults); });
  // The kernel allocates the fault array, so it is given back here; only the number of faults
  // decides the answer.
  if (faults) PK_MEMORY_free(faults);
  return n > 0 ? 1 : 0;
}
