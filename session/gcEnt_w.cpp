/*
 * Answers questions about a kernel entity and deletes it, with the wrapper pointer itself serving
 * as the tag. Classification has two sources: the single class code from PK_ENTITY_ask_class,
 * behind isEdge, isFace, isBody and getName, and the chain of type codes from ENENTY, behind
 * isType and the levels of identity from 0 up. Kernel calls run inside gc_kernelCall, and most
 * queries turn a failure into a neutral answer such as 0 or -1. genericCheck instead hands the
 * failure code back, and gc_makeMinimumBody reports it through ifail.
 */
#include "session/gcEnt_w.h"

#include "brep/gcBody_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/detail/gcListCalls.h"
#include "session/detail/gcTypeChain.h"
#include "session/gcEntityList_c.h"
#include "session/gcIntList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcTopEnt_w.h"

int gc_detail::typeChain(int tag, int codes[maxTypeChain]) {
  if (tag == 0) return -1;
  int maxCodes = maxTypeChain, n = 0, ifail = 0;
  gc_kernelCall([&] { ENENTY(&tag, &maxCodes, codes, &n, &ifail); });
  // A count outside 0 to maxTypeChain is refused because callers use it as the bound for reading
  // codes, an array of exactly that size.
  if (ifail != 0 || n < 0 || n > maxTypeChain) return -1;
  return n;
}

namespace {

// The entity's class, -1 when the kernel gives none.
int entityClass(int tag) {
  PK_CLASS_t cls = PK_CLASS_null;
  const PK_ERROR_code_t code = gc_kernelCall([&] { return PK_ENTITY_ask_class(tag, &cls); });
  return code == KERR_ok ? cls : -1;
}

}  // namespace

int gcEnt_w::isValid() const {
  const int t = tag();
  if (t == 0) return 0;
  PK_LOGICAL_t alive = 0;
  const PK_ERROR_code_t code = gc_kernelCall([&] { return PK_ENTITY_is(t, &alive); });
  return code == KERR_ok && alive ? 1 : 0;
}

void gcEnt_w::destroy() {
  // Makes a repeated destroy do nothing, which list deletion relies on when a member has already
  // gone with its body.
  if (!isValid()) return;
  // Bodies go through their own removal, which also lets go of what the
  // body's faces hold for the host and of the body's stored tessellation.
  if (static_cast<const gcTopEnt_w*>(this)->identity() == gcEnt_w::bodyType()) {
    gc_wrap<gcBody_w>(tag())->destroy(0);
    return;
  }
  gc_detail::deleteEntity(tag());
}

int gcEnt_w::identity(int level) const {
  // Level -1 bypasses the type chain and asks for the class; a null tag is answered without a
  // kernel call.
  if (level == -1) return tag() == 0 ? -1 : entityClass(tag());
  if (level < 0 || level >= gc_detail::maxTypeChain) return -1;
  int codes[gc_detail::maxTypeChain];
  const int n = gc_detail::typeChain(tag(), codes);
  // With a chain of two codes, level 1 gives the second and level 2 gives -1. A failed chain has n
  // = -1, so no level passes the test and the unset codes are never read.
  return level < n ? codes[level] : -1;
}

int gcEnt_w::isType(int token) const {
  int codes[gc_detail::maxTypeChain];
  const int n = gc_detail::typeChain(tag(), codes);
  for (int i = 0; i < n; ++i)
    if (codes[i] == token) return 1;
  return 0;
}

// These three compare the class with one fixed code. A null or dead tag yields -1, which matches
// none of them, so the answer is 0.
int gcEnt_w::isEdge() const { return identity(-1) == edgeType() ? 1 : 0; }
int gcEnt_w::isFace() const { return identity(-1) == faceType() ? 1 : 0; }
int gcEnt_w::isBody() const { return identity(-1) == bodyType() ? 1 : 0; }

namespace {

// The check option that each flag bit asks for, in the order they are passed.
struct CheckBit {
  int bit, token;
};
// Bits 0x004 and 0x800 have no entry, so setting them adds no option. A new entry also enlarges
// the options array in genericCheck, which takes its size from this table.
constexpr CheckBit checkBits[] = {
    {0x001, CHECK_geometry},      {0x002, CHECK_edges},        {0x008, CHECK_edge_crossing},
    {0x010, CHECK_loops},         {0x020, CHECK_vertex_on_face}, {0x040, CHECK_self_intersect},
    {0x080, CHECK_loop_layout},   {0x100, CHECK_shells},       {0x200, CHECK_small_edges},
    {0x400, CHECK_structure}};
constexpr int fullCheck = 0xFFF;
// Findings the kernel reports that do not make an entity unsound.
constexpr int harmlessFaults[] = {FAULT_benign_mesh, FAULT_benign_tolerance};
constexpr int checkFaultLimit = 3;

}  // namespace

int gcEnt_w::genericCheck(int flags, gcEnt_w** faulty) const {
  int options[sizeof checkBits / sizeof checkBits[0]];
  int nOptions = 0;
  // A full check is requested by passing no options at all. Otherwise 0x009 passes two,
  // CHECK_geometry and CHECK_edge_crossing. Flags of 0 select nothing and so also reach the kernel
  // with nOptions 0.
  if (flags != fullCheck)
    for (const CheckBit& b : checkBits)
      if (flags & b.bit) options[nOptions++] = b.token;

  gcIntList_c faults;
  gcEntityList_c atFault, made;
  int entity = tag(), maxFaults = checkFaultLimit, nFaults = 0, ifail = 0;
  gc_kernelCall([&] {
    // atFault and made convert to the addresses of their tag fields, so lists the kernel writes
    // there belong to the holders and are deleted on return.
    CHCKEN(&entity, &maxFaults, &nOptions, options, faults, atFault, made, &nFaults, &ifail);
  });
  // Entities the check created are destroyed here, before any return; the holder's destructor
  // would delete only the list and leave its members alive.
  made.deleteAll();
  // A check that could not be made does not show the entity sound: its
  // failure code (never a fault token) is the answer.
  if (ifail != 0) return ifail;

  const int n = faults.count();
  for (int i = 0; i < n; ++i) {
    const int token = faults.getAt(i);
    // Skipping must keep the index, since faults and atFault run in parallel. If fault 0 is
    // harmless and fault 1 is not, the answer is token 1 with entity 1.
    if (token == harmlessFaults[0] || token == harmlessFaults[1]) continue;
    // Written only when a fault counts; on a 0 result or a kernel failure the caller's pointer
    // keeps its old value.
    if (faulty) *faulty = atFault.getAt(i);
    return token;
  }
  return 0;
}

int gcEnt_w::getNodeId() const {
  const int t = tag();
  if (t == 0) return 0;
  int id = 0;
  const PK_ERROR_code_t code = gc_kernelCall([&] { return PK_ENTITY_ask_identifier(t, &id); });
  return code == KERR_ok ? id : 0;
}

CString gcEnt_w::getName() const {
  switch (tag() == 0 ? -1 : entityClass(tag())) {
    case PK_CLASS_point: return "point";
    case PK_CLASS_transf: return "xform";
    case PK_CLASS_line: return "line";
    case PK_CLASS_circle: return "circle";
    case PK_CLASS_ellipse: return "ellipse";
    case PK_CLASS_icurve: return "intersection-curve";
    case PK_CLASS_bcurve: return "Bspline";
    case PK_CLASS_spcurve: return "SP-curve";
    case PK_CLASS_trcurve: return "trimmed-curve";
    case PK_CLASS_plane: return "plane";
    case PK_CLASS_cyl: return "cylinder";
    case PK_CLASS_cone: return "cone";
    case PK_CLASS_sphere: return "sphere";
    case PK_CLASS_torus: return "torus";
    case PK_CLASS_bsurf: return "Bsurface";
    case PK_CLASS_blendsf: return "blend-surface";
    case PK_CLASS_offset: return "offset-surface";
    case PK_CLASS_swept: return "extruded-surface";
    case PK_CLASS_spun: return "revolved-surface";
    case PK_CLASS_fsurf: return "foreign-geometry";
    case PK_CLASS_vertex: return "vertex";
    case PK_CLASS_edge: return "edge";
    case PK_CLASS_loop: return "loop";
    case PK_CLASS_face: return "face";
    case PK_CLASS_shell: return "shell";
    case PK_CLASS_body: return "body";
    case PK_CLASS_assembly: return "assembly";
    case PK_CLASS_fin: return "coEdge";
    case PK_CLASS_attrib: return "attribute";
    case PK_CLASS_list: return "list";
    case PK_CLASS_attdef: return "attribute definition";
    default: return "Unknown Type";
  }
}
void gc_makeMinimumBody(gcBody_w** body, gcBody_w** body2, int* ifail) {
  int tag = 0, code = 0;
  gc_kernelCall([&] { CRMINO(&tag, &code); });
  // On failure *body becomes null while *body2 is left untouched. On success both name the same
  // body, so destroying it through one ends the other.
  if (body) *body = gc_wrap<gcBody_w>(code == 0 ? tag : 0);
  if (code == 0 && body2) *body2 = gc_wrap<gcBody_w>(tag);
  if (ifail) *ifail = code;
}
