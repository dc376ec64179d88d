// Edge identities kept in edge attributes, tracking values, and their
// propagation from an edge to another edge, to a face and to the faces of a
// body swept from the edge; the move of a sketch edge's tolerance onto the
// kernel's edge tolerance.
//
// Ids are unsigned 32-bit values; a composite id is first x 1000 + second in
// 32-bit unsigned arithmetic. Copies add one attribute per source attribute
// in the kernel's order and never remove a source.
#include <cstdint>
#include <vector>

#include "brep/detail/gcEdgeIdCopies.h"
#include "brep/gcBody_w.h"
#include "brep/gcCoEdge_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcLoop_w.h"
#include "brep/gcVertex_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgLine_c.h"
#include "session/gcArrayKeeper_c.h"
#include "session/gcAttrib_w.h"
#include "session/gcEntityList_c.h"
#include "session/gcEnvironment_c.h"
#include "session/gcFaceIdAttrib_w.h"
#include "session/gcKernelLock.h"
#include "session/gcPointerAttrib_w.h"
#include "session/gcSession.h"
#include "session/gcTolerAttrib_w.h"

namespace {

void* asValue(std::uint32_t id) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)); }
std::uint32_t asId(void* value) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(value));
}

// The attributes of def on the owner, in the kernel's order.
std::vector<gcPointerAttrib_w*> attribs(gcTopEnt_w* owner, gcAttribDef_w* def) {
  gcAttrib_w** a = nullptr;
  const int n = gcAttrib_w::getAllFromEntity(owner, def, &a);
  std::vector<gcPointerAttrib_w*> out;
  for (int i = 0; i < n; ++i) out.push_back(static_cast<gcPointerAttrib_w*>(a[i]));
  if (a) gcAttrib_w::freeAttribList(a);
  return out;
}

gcPointerAttrib_w* first(gcTopEnt_w* owner, gcAttribDef_w* def) {
  return static_cast<gcPointerAttrib_w*>(gcAttrib_w::getFromEntity(owner, def));
}

// One attribute of `to` on dst per attribute of `from` on src: single values.
int copyValues(gcTopEnt_w* src, gcAttribDef_w* from, gcTopEnt_w* dst, gcAttribDef_w* to) {
  const std::vector<gcPointerAttrib_w*> list = attribs(src, from);
  for (gcPointerAttrib_w* a : list) gcPointerAttrib_w::makeAttribute(dst, to, a->getPointer());
  return static_cast<int>(list.size());
}

// The same with whole integer arrays.
int copyArrays(gcTopEnt_w* src, gcAttribDef_w* from, gcTopEnt_w* dst, gcAttribDef_w* to) {
  const std::vector<gcPointerAttrib_w*> list = attribs(src, from);
  for (gcPointerAttrib_w* a : list) {
    int* values = nullptr;
    const int n = a->getIntValues(&values);
    gcPointerAttrib_w::makeAttribute(dst, to, n, values);
    if (values) gc_MemoryFree(values);
  }
  return static_cast<int>(list.size());
}

// Every attribute of an owner with its definition, read in one kernel call:
// an edge usually carries an id alone, and asking definition by definition
// would take a call for each definition it lacks.
class OwnAttribs {
 public:
  int n = 0;
  int* attribs = nullptr;
  int* defs = nullptr;
  explicit OwnAttribs(gcTopEnt_w* owner) {
    const int tag = gc_tagOf(owner);
    if (tag == 0 || !ask(tag, kRoom, local_, local_ + kRoom)) return;
    attribs = local_;
    defs = local_ + kRoom;
    if (n <= kRoom) return;
    // More than the room here: asked again with room for all.
    more_.resize(2 * static_cast<std::size_t>(n));
    const int want = n;
    attribs = defs = nullptr;
    if (!ask(tag, want, more_.data(), more_.data() + want)) return;
    // Another thread may have added some since: those read are whole.
    if (n > want) n = want;
    attribs = more_.data();
    defs = more_.data() + want;
  }
  OwnAttribs(const OwnAttribs&) = delete;
  OwnAttribs& operator=(const OwnAttribs&) = delete;
  bool has(gcAttribDef_w* def) const {
    const int d = gc_tagOf(def);
    for (int i = 0; d != 0 && i < n; ++i)
      if (defs[i] == d) return true;
    return false;
  }
  // The i-th attribute when it is of def, else null.
  gcPointerAttrib_w* of(int i, gcAttribDef_w* def) const {
    const int d = gc_tagOf(def);
    return d != 0 && defs[i] == d ? gc_wrap<gcPointerAttrib_w>(attribs[i]) : nullptr;
  }

 private:
  static constexpr int kRoom = 8;
  bool ask(int tag, int room, int* a, int* d) {
    if (gc_kernelCall([&] { return PK_ENTITY_ask_attribs_and_attdefs(tag, room, &n, a, d); }) ==
        KERR_ok)
      return true;
    n = 0;
    return false;
  }
  int local_[2 * kRoom];
  std::vector<int> more_;
};

// copyValues and copyArrays from attributes read already.
void copyValues(const OwnAttribs& own, gcAttribDef_w* from, gcTopEnt_w* dst, gcAttribDef_w* to) {
  for (int i = 0; i < own.n; ++i)
    if (gcPointerAttrib_w* a = own.of(i, from))
      gcPointerAttrib_w::makeAttribute(dst, to, a->getPointer());
}

void copyArrays(const OwnAttribs& own, gcAttribDef_w* from, gcTopEnt_w* dst, gcAttribDef_w* to) {
  for (int i = 0; i < own.n; ++i)
    if (gcPointerAttrib_w* a = own.of(i, from)) {
      int* values = nullptr;
      const int n = a->getIntValues(&values);
      gcPointerAttrib_w::makeAttribute(dst, to, n, values);
      if (values) gc_MemoryFree(values);
    }
}

std::uint32_t composite(std::uint32_t a, std::uint32_t b) { return a * 1000u + b; }

// The coedges of the face's first loop; the array is freed here.
std::vector<gcCoEdge_w*> firstLoopCoEdges(gcFace_w* face) {
  std::vector<gcCoEdge_w*> out;
  gcLoop_w* loop = face->getFirstLoop();
  if (!loop) return out;
  gcCoEdge_w** fins = nullptr;
  const int n = loop->getCoEdges(&fins);
  out.assign(fins, fins + (fins ? n : 0));
  if (fins) gc_MemoryFree(fins);
  return out;
}

gcEdge_w* edgeOf(gcCoEdge_w* fin) { return fin ? fin->edge() : nullptr; }

// The edge across the face that takes the sketch edge's tolerance with it.
gcEdge_w* tolerancePartner(gcEdge_w* edge, gcFace_w* face, int loopCount, mgLine_c* axis) {
  if (loopCount == 2) {
    gcLoop_w* l1 = face->getFirstLoop();
    gcLoop_w* l2 = l1 ? l1->getNextInFace() : nullptr;
    gcEdge_w* e1 = l1 ? edgeOf(l1->getFirstCoEdge()) : nullptr;
    gcEdge_w* e2 = l2 ? edgeOf(l2->getFirstCoEdge()) : nullptr;
    if (edge == e1) return e2;
    if (edge == e2) return e1;
    return nullptr;
  }
  if (!axis) return gcEdge_w::getOppositeEdgeInFace(edge, face);
  const std::vector<gcCoEdge_w*> fins = firstLoopCoEdges(face);
  switch (fins.size()) {
    case 4:
      return gcEdge_w::getOppositeEdgeInFace(edge, face);
    case 2:
      if (edgeOf(fins[0]) == edge) return edgeOf(fins[1]);
      if (edgeOf(fins[1]) == edge) return edgeOf(fins[0]);
      return nullptr;
    case 3: {
      // A face swept about an axis from an edge touching it: the partner is
      // the fin on the side away from the axis.
      gcVertex_w* v = edge->startVertex();
      const bool onAxis = v && axis->isPointOn(v->point());
      gcCoEdge_w* own = nullptr;
      for (std::size_t i = 0; i < 2 && !own; ++i)
        if (edgeOf(fins[i]) == edge) own = fins[i];
      if (!own) return nullptr;
      const bool with = own->sameDirectionAsEdge() != 0;
      return edgeOf(with == onAxis ? own->previous() : own->next());
    }
    default:
      return nullptr;
  }
}

void setKernelTolerance(gcEdge_w* edge, double tol) {
  int e = gc_tagOf(edge), flag = -1, ifail = 0;
  gcEntityList_c changed;
  gc_kernelCall([&] { SETLEN(&e, &tol, changed, &flag, &ifail); });
  changed.destroy();
}

}  // namespace

int gc_copyDerivedEdgeIds(gcEdge_w* edge, gcFace_w* face) {
  return copyValues(edge, gcFaceIdAttrib_w::derivedEdgeId_ad, face,
                    gcFaceIdAttrib_w::fromDerivedEdgeId_ad) > 0;
}

int gc_copyClosingEdgeIds(gcEdge_w* edge, gcFace_w* face) {
  return copyArrays(edge, gcFaceIdAttrib_w::thinClosingEdgeId_ad, face,
                    gcFaceIdAttrib_w::fromThinClosingEdgeId_ad) > 0;
}

int gc_transferSketchTolerance(gcEdge_w* edge, gcFace_w* face, mgLine_c* axis) {
  if (!edge || !face) return 0;
  // Most edges carry no sketch tolerance: asked first, it spares them the
  // face's loops.
  double tol = 0.0;
  if (!gcTolerAttrib_w::getTolerance(edge, &tol)) return 0;
  gcLoop_w** loops = nullptr;
  const int nLoops = face->getLoops(&loops);
  if (loops) gc_MemoryFree(loops);
  if (nLoops == 0) return 0;
  gcEdge_w* partner = tolerancePartner(edge, face, nLoops, axis);
  if (!partner) return 0;
  gcTolerAttrib_w::clearTolerance(edge);
  setKernelTolerance(edge, tol);
  setKernelTolerance(partner, tol);
  return 1;
}

void gcEdge_w::assignId(unsigned long id) {
  gcPointerAttrib_w::makeAttribute(this, gcFaceIdAttrib_w::edgeId_ad,
                                   asValue(static_cast<std::uint32_t>(id)));
}

void gcEdge_w::assignCompId(const unsigned long& firstId, const unsigned long& second) {
  assignId(composite(static_cast<std::uint32_t>(firstId), static_cast<std::uint32_t>(second)));
}

unsigned long gcEdge_w::getId() {
  gcPointerAttrib_w* a = first(this, gcFaceIdAttrib_w::edgeId_ad);
  return a ? asId(a->getPointer()) : 0;
}

void gcEdge_w::removeId(unsigned long id) {
  gcPointerAttrib_w* a = first(this, gcFaceIdAttrib_w::edgeId_ad);
  if (a && asId(a->getPointer()) == static_cast<std::uint32_t>(id)) a->destroy();
}

void gcEdge_w::setTrackingId(unsigned v) {
  gcPointerAttrib_w::makeAttribute(this, gcPointerAttrib_w::trackEdge_ad, asValue(v));
}

unsigned gcEdge_w::getTrackingId() {
  gcPointerAttrib_w* a = first(this, gcPointerAttrib_w::trackEdge_ad);
  return a ? asId(a->getPointer()) : 0;
}

int gcEdge_w::hasTrackingId(unsigned v) {
  gcPointerAttrib_w* a = first(this, gcPointerAttrib_w::trackEdge_ad);
  if (!a) return 0;
  return v == 0 || asId(a->getPointer()) == v ? 1 : 0;
}

void gcEdge_w::removeTrackingId(unsigned v) {
  if (v == 0 || hasTrackingId(v))
    gcAttrib_w::destroyAllOnEntity(this, gcPointerAttrib_w::trackEdge_ad);
}

void gcEdge_w::propagateParentEntAttribute(gcFace_w* face) {
  gcPointerAttrib_w* a = first(this, gcPointerAttrib_w::parentSketEnt_ad);
  if (a)
    gcPointerAttrib_w::makeAttribute(face, gcFaceIdAttrib_w::fromSketchEntPtr_ad,
                                     a->getPointer());
}

void gcEdge_w::propagateEdgeIds(gcEdge_w* other) {
  copyValues(this, gcFaceIdAttrib_w::edgeId_ad, other, gcFaceIdAttrib_w::edgeId_ad);
  copyValues(this, gcFaceIdAttrib_w::derivedEdgeId_ad, other, gcFaceIdAttrib_w::derivedEdgeId_ad);
  copyArrays(this, gcFaceIdAttrib_w::thinClosingEdgeId_ad, other,
             gcFaceIdAttrib_w::thinClosingEdgeId_ad);
  copyArrays(this, gcFaceIdAttrib_w::edgeSource_ad, other, gcFaceIdAttrib_w::edgeSource_ad);
  double tol = 0;
  if (gcTolerAttrib_w::getTolerance(this, &tol)) gcTolerAttrib_w::setTolerance(other, tol);
}

void gcEdge_w::propagateEdgeIds(gcFace_w* face, int applyTol, mgLine_c* axis, int) {
  if (!face) return;
  // The per-face steps of a sweep (the id, derived and closing ids, then the
  // tolerance move), from one read of the edge's attributes.
  const OwnAttribs own(this);
  copyValues(own, gcFaceIdAttrib_w::edgeId_ad, face, gcFaceIdAttrib_w::fromEdgeId_ad);
  copyValues(own, gcFaceIdAttrib_w::derivedEdgeId_ad, face, gcFaceIdAttrib_w::fromDerivedEdgeId_ad);
  copyArrays(own, gcFaceIdAttrib_w::thinClosingEdgeId_ad, face,
             gcFaceIdAttrib_w::fromThinClosingEdgeId_ad);
  if (applyTol && own.has(gcTolerAttrib_w::entToleranced_ad) &&
      gcEnvironment_c::get()->getPropergateSketchTol())
    gc_transferSketchTolerance(this, face, axis);
}

void gc_propagateEdgeIdsToFaces(int n, const int* edges, const int* faces) {
  if (n <= 0 || edges == nullptr || faces == nullptr) return;
  // The steps of propagateEdgeIds(face, ...) in its order: an id and a
  // derived id go as their first value, a closing id as its whole array.
  const int from[3] = {gc_tagOf(gcFaceIdAttrib_w::edgeId_ad),
                       gc_tagOf(gcFaceIdAttrib_w::derivedEdgeId_ad),
                       gc_tagOf(gcFaceIdAttrib_w::thinClosingEdgeId_ad)};
  const int to[3] = {gc_tagOf(gcFaceIdAttrib_w::fromEdgeId_ad),
                     gc_tagOf(gcFaceIdAttrib_w::fromDerivedEdgeId_ad),
                     gc_tagOf(gcFaceIdAttrib_w::fromThinClosingEdgeId_ad)};
  const int whole[3] = {0, 0, 1};
  if (gc_kernelCall([&] {
        return PK_ENTITY_copy_attribs_array(n, edges, faces, 3, from, to, whole, nullptr);
      }) == KERR_ok)
    return;
  // Refused as a whole (it makes nothing then): each pair on its own.
  for (int i = 0; i < n; ++i)
    if (edges[i] != 0 && faces[i] != 0)
      gc_wrap<gcEdge_w>(edges[i])->propagateEdgeIds(gc_wrap<gcFace_w>(faces[i]), 0, nullptr, 0);
}

void gcEdge_w::propagateEdgeIds(gcBody_w* body, int applyTol, mgLine_c* axis, int, int total) {
  if (!body) return;
  std::vector<gcFace_w*> faces;
  for (gcFace_w* f = body->getFirstFace(); f; f = f->getNextInBody()) faces.push_back(f);
  if (faces.empty()) return;
  gcFace_w* f1 = faces[0];
  propagateEdgeIds(f1, applyTol, axis, 0);
  // An edge without an id still labels the further faces: they get 1, 2, ...
  // (0 x 1000 + s), as the host's composite ids for unlabelled edges.
  const std::uint32_t id = static_cast<std::uint32_t>(getId());
  std::uint32_t s = 1;
  int labelled = 1;
  // Gives the edge the next composite id and hands it to the face.
  auto label = [&](gcFace_w* face) {
    gcAttrib_w::destroyAllOnEntity(this, gcFaceIdAttrib_w::edgeId_ad);
    assignId(composite(id, s));
    propagateEdgeIds(face, applyTol, axis, 0);
    ++s;
  };
  for (std::size_t j = 1; j < faces.size(); ++j) {
    ++labelled;
    label(faces[j]);
  }
  for (; labelled < total; ++labelled) label(f1);
}

void gcEdge_w::propagateEdge2Ids(gcFace_w* face) {
  copyValues(this, gcFaceIdAttrib_w::edgeId_ad, face, gcFaceIdAttrib_w::fromEdgeId2_ad);
}
