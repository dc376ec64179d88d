/*
 * Stores edge ids and tracking values as attributes on kernel entities and copies them to other
 * edges and to faces. Small integers travel in pointer-valued attributes, and longer records
 * travel as integer arrays. Copying adds attributes to the target without clearing what it already
 * has, so code that wants to replace an id must delete the old one first. Labelling a whole body
 * builds on these copies and rewrites the edge's own id as it goes.
 */
#include "session/gcEdgeIds_c.h"

#include "kernel/api/nox_kernel.h"
#include "session/gcAttrib_w.h"
#include "session/gcFaceIdAttrib_w.h"
#include "session/gcKernelLock.h"
#include "session/gcPointerAttrib_w.h"
#include "session/gcSession.h"
#include "session/gcTolerAttrib_w.h"
#include "session/gcTopEnt_w.h"

#include <cstdint>
#include <vector>

namespace {

// The id itself is stored as the pointer value; it is never an address to follow.
void* asValue(std::uint32_t id) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)); }
std::uint32_t asId(void* value) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(value));
}

// The attributes of def on the owner, in the kernel's order.
std::vector<gcPointerAttrib_w*> attribs(gcTopEnt_w* owner, gcAttribDef_w* def) {
  // The tags are copied into a vector so that the kernel array can be freed here, whatever the
  // caller does with the list.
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
  // The list is complete before anything is created, so new attributes cannot join the walk even
  // if source and target are the same entity.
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
    // Each array read is released once the new attribute has been made from it.
    if (values) gc_MemoryFree(values);
  }
  return static_cast<int>(list.size());
}

// Packs two numbers into one id: 7 and 2 give 7002. Pairs stay distinct only while b is below 1000
// and the result fits in 32 bits; beyond that the unsigned arithmetic wraps.
std::uint32_t composite(std::uint32_t a, std::uint32_t b) { return a * 1000u + b; }

}  // namespace

// Adds an id without removing an earlier one, and getId reads the first. Only the low 32 bits of
// the id are kept.
void gcEdgeIds_c::assignId(gcTopEnt_w* edge, unsigned long id) {
  gcPointerAttrib_w::makeAttribute(edge, gcFaceIdAttrib_w::edgeId_ad,
                                   asValue(static_cast<std::uint32_t>(id)));
}

void gcEdgeIds_c::assignCompId(gcTopEnt_w* edge, unsigned long firstId, unsigned long second) {
  assignId(edge, composite(static_cast<std::uint32_t>(firstId),
                           static_cast<std::uint32_t>(second)));
}

unsigned long gcEdgeIds_c::getId(gcTopEnt_w* edge) {
  gcPointerAttrib_w* a = first(edge, gcFaceIdAttrib_w::edgeId_ad);
  // 0 stands for no id, so a stored 0 cannot be told from a missing one.
  return a ? asId(a->getPointer()) : 0;
}

void gcEdgeIds_c::removeId(gcTopEnt_w* edge, unsigned long id) {
  gcPointerAttrib_w* a = first(edge, gcFaceIdAttrib_w::edgeId_ad);
  // Only the first id is compared; a match further down the list is left alone.
  if (a && asId(a->getPointer()) == static_cast<std::uint32_t>(id)) a->destroy();
}

void gcEdgeIds_c::setTrackingId(gcTopEnt_w* edge, unsigned v) {
  gcPointerAttrib_w::makeAttribute(edge, gcPointerAttrib_w::trackEdge_ad, asValue(v));
}

unsigned gcEdgeIds_c::getTrackingId(gcTopEnt_w* edge) {
  gcPointerAttrib_w* a = first(edge, gcPointerAttrib_w::trackEdge_ad);
  return a ? asId(a->getPointer()) : 0;
}

int gcEdgeIds_c::hasTrackingId(gcTopEnt_w* edge, unsigned v) {
  gcPointerAttrib_w* a = first(edge, gcPointerAttrib_w::trackEdge_ad);
  if (!a) return 0;
  // A v of 0 asks for any tracking value: an edge carrying 5 answers 1 for 0 and 5, and 0 for 6.
  return v == 0 || asId(a->getPointer()) == v ? 1 : 0;
}

void gcEdgeIds_c::removeTrackingId(gcTopEnt_w* edge, unsigned v) {
  // A v of 0 removes without a test. Otherwise the first value decides, and a match removes all
  // the edge's tracking attributes.
  if (v == 0 || hasTrackingId(edge, v))
    gcAttrib_w::destroyAllOnEntity(edge, gcPointerAttrib_w::trackEdge_ad);
}

void gcEdgeIds_c::propagateParentEntAttribute(gcTopEnt_w* edge, gcTopEnt_w* face) {
  gcPointerAttrib_w* a = first(edge, gcPointerAttrib_w::parentSketEnt_ad);
  if (a) gcPointerAttrib_w::makeAttribute(face, gcFaceIdAttrib_w::fromSketchEntPtr_ad,
                                          a->getPointer());
}

void gcEdgeIds_c::propagateToEdge(gcTopEnt_w* edge, gcTopEnt_w* other) {
  copyValues(edge, gcFaceIdAttrib_w::edgeId_ad, other, gcFaceIdAttrib_w::edgeId_ad);
  copyValues(edge, gcFaceIdAttrib_w::derivedEdgeId_ad, other,
             gcFaceIdAttrib_w::derivedEdgeId_ad);
  copyArrays(edge, gcFaceIdAttrib_w::thinClosingEdgeId_ad, other,
             gcFaceIdAttrib_w::thinClosingEdgeId_ad);
  copyArrays(edge, gcFaceIdAttrib_w::edgeSource_ad, other, gcFaceIdAttrib_w::edgeSource_ad);
  double tol = 0;
  // The target's tolerance is left as it is when the source edge has none.
  if (gcTolerAttrib_w::getTolerance(edge, &tol)) gcTolerAttrib_w::setTolerance(other, tol);
}

int gcEdgeIds_c::copyDerivedEdgeIds(gcTopEnt_w* edge, gcTopEnt_w* face) {
  // True when at least one id was found on the edge.
  return copyValues(edge, gcFaceIdAttrib_w::derivedEdgeId_ad, face,
                    gcFaceIdAttrib_w::fromDerivedEdgeId_ad) > 0;
}

int gcEdgeIds_c::copyClosingEdgeIds(gcTopEnt_w* edge, gcTopEnt_w* face) {
  return copyArrays(edge, gcFaceIdAttrib_w::thinClosingEdgeId_ad, face,
                    gcFaceIdAttrib_w::fromThinClosingEdgeId_ad) > 0;
}

void gcEdgeIds_c::propagateToFace(gcTopEnt_w* edge, gcTopEnt_w* face) {
  copyValues(edge, gcFaceIdAttrib_w::edgeId_ad, face, gcFaceIdAttrib_w::fromEdgeId_ad);
  copyDerivedEdgeIds(edge, face);
  copyClosingEdgeIds(edge, face);
}

void gcEdgeIds_c::propagateEdge2Ids(gcTopEnt_w* edge, gcTopEnt_w* face) {
  // Goes to a definition of its own, so a face can keep the ids of a second edge apart from those
  // of the first.
  copyValues(edge, gcFaceIdAttrib_w::edgeId_ad, face, gcFaceIdAttrib_w::fromEdgeId2_ad);
}

// Labels the faces from one edge until at least total labels are given. With id 7, three faces and
// a total of 5, the first face gets 7, the others get 7001 and 7002, and the first then also gets
// 7003 and 7004. The edge is left with 7004.
void gcEdgeIds_c::propagateToBody(gcTopEnt_w* edge, gcTopEnt_w* body, int total) {
  int n = 0;
  int* faces = nullptr;
  if (gc_kernelCall([&] { return PK_BODY_ask_faces(gc_tagOf(body), &n, &faces); }) != 0)
    return;
  std::vector<gcTopEnt_w*> list;
  for (int i = 0; i < n; ++i) list.push_back(gc_wrap<gcTopEnt_w>(faces[i]));
  // The wrappers were made from the tag values, so the array can go before they are used.
  if (faces) gc_kernelCall([&] { return PK_MEMORY_free(faces); });
  if (list.empty()) return;

  gcTopEnt_w* f1 = list[0];
  propagateToFace(edge, f1);
  // Read once, before the edge is relabelled, so each composite builds on the original id and not
  // on the previous composite.
  const std::uint32_t id = static_cast<std::uint32_t>(getId(edge));
  std::uint32_t s = 1;
  int labelled = 1;
  // Gives the edge the next composite id and hands it to the face.
  auto label = [&](gcTopEnt_w* face) {
    if (id != 0) {
      // The old id must go first, or the copy below would hand the face both the old and the new
      // one.
      gcAttrib_w::destroyAllOnEntity(edge, gcFaceIdAttrib_w::edgeId_ad);
      assignId(edge, composite(id, s));
      copyValues(edge, gcFaceIdAttrib_w::edgeId_ad, face, gcFaceIdAttrib_w::fromEdgeId_ad);
    }
    copyDerivedEdgeIds(edge, face);
    copyClosingEdgeIds(edge, face);
    ++s;
  };
  for (std::size_t j = 1; j < list.size(); ++j) {
    ++labelled;
    label(list[j]);
  }
  // Runs only when total exceeds the number of faces; a smaller total still leaves every face
  // labelled.
  for (; labelled < total; ++labelled) label(f1);
}
