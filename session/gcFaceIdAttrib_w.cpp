/*
 * Stores face identities as kernel integer attributes and reads them back. Creation goes through
 * makeIdentity, which writes the representation's address and then the stamp into field 0; the
 * accessors fetch those two positions by index. The list queries share two helpers, one asking a
 * single entity and one a whole part, and getOldestFromEntity builds on the first to pick one
 * identity by stamp. The definition statics must be filled beforehand, since a definition whose
 * tag is 0 makes creation return null and the list queries return 0.
 */
#include "session/gcFaceIdAttrib_w.h"

#include "kernel/api/nox_kernel.h"
#include "session/detail/gcAttribArray.h"
#include "session/gcKernelLock.h"
#include "session/gcSession.h"
#include "session/gcTimeStamp.h"

#include <cstdint>
#include <vector>

gcAttribDef_w* gcFaceIdAttrib_w::faceId_ad = nullptr;
gcAttribDef_w* gcFaceIdAttrib_w::edgeId_ad = nullptr;
gcAttribDef_w* gcFaceIdAttrib_w::tempSurfId_ad = nullptr;
gcAttribDef_w* gcFaceIdAttrib_w::derivedEdgeId_ad = nullptr;
gcAttribDef_w* gcFaceIdAttrib_w::thinClosingEdgeId_ad = nullptr;
gcAttribDef_w* gcFaceIdAttrib_w::edgeSource_ad = nullptr;
gcAttribDef_w* gcFaceIdAttrib_w::fromEdgeId_ad = nullptr;
gcAttribDef_w* gcFaceIdAttrib_w::reversedFromEdgeId_ad = nullptr;
gcAttribDef_w* gcFaceIdAttrib_w::fromEdgeId2_ad = nullptr;
gcAttribDef_w* gcFaceIdAttrib_w::fromDerivedEdgeId_ad = nullptr;
gcAttribDef_w* gcFaceIdAttrib_w::fromThinClosingEdgeId_ad = nullptr;
gcAttribDef_w* gcFaceIdAttrib_w::fromSketchEntPtr_ad = nullptr;

namespace {

// Field 0 of an identity: the representation, then the stamp.
constexpr int kRepIndex = 0;
constexpr int kStampIndex = 1;

// The address is stored as a plain integer, so the attribute does not own the object and cannot
// tell when it is deleted.
PK_INT64_t repValue(const gcSurfaceIdRep_c* rep) {
  return static_cast<PK_INT64_t>(reinterpret_cast<std::intptr_t>(rep));
}

gcSurfaceIdRep_c* repFromValue(PK_INT64_t v) {
  return reinterpret_cast<gcSurfaceIdRep_c*>(static_cast<std::intptr_t>(v));
}

// The stamp comes by pointer so that null can ask for the next counter value while a host stamp of
// 0 is still stored as given.
gcFaceIdAttrib_w* makeIdentity(gcFace_w* face, gcAttribDef_w* def, gcSurfaceIdRep_c* rep,
                               const unsigned long* stamp) {
  const int owner = gc_tagOf(face), d = gc_tagOf(def);
  if (owner == 0 || d == 0) return nullptr;
  int attrib = 0;
  if (gc_kernelCall([&] { return PK_ATTRIB_create_empty(owner, d, &attrib); }) != KERR_ok)
    return nullptr;
  // A provisional identity takes its stamp only once it exists.
  const unsigned long s = stamp ? *stamp : gc_takeTimeStamp();
  const PK_INT64_t values[2] = {repValue(rep), static_cast<PK_INT64_t>(s)};
  gc_kernelCall([&] { return PK_ATTRIB_set_ints(attrib, 0, 2, values); });
  return gc_wrap<gcFaceIdAttrib_w>(attrib);
}

}  // namespace

gcFaceIdAttrib_w* gcFaceIdAttrib_w::makeFaceIdAttribute(gcFace_w* face, gcSurfaceIdRep_c* rep,
                                                        unsigned long stamp) {
  return makeIdentity(face, faceId_ad, rep, &stamp);
}

gcFaceIdAttrib_w* gcFaceIdAttrib_w::makeTempIdAttribute(gcFace_w* face, gcSurfaceIdRep_c* rep) {
  return makeIdentity(face, tempSurfId_ad, rep, nullptr);
}

gcFaceIdAttrib_w* gcFaceIdAttrib_w::getFromEntity(gcTopEnt_w* ent) {
  // The base lookup yields a gcAttrib_w, so its result is rewrapped through the tag as the
  // identity type.
  return gc_wrap<gcFaceIdAttrib_w>(gc_tagOf(gcAttrib_w::getFromEntity(ent, faceId_ad)));
}

gcFaceIdAttrib_w* gcFaceIdAttrib_w::getTempFromEntity(gcTopEnt_w* ent) {
  return gc_wrap<gcFaceIdAttrib_w>(gc_tagOf(gcAttrib_w::getFromEntity(ent, tempSurfId_ad)));
}

namespace {

// *out is cleared before any test, so after an early return the caller finds null there and not a
// leftover pointer.
int askOnEntity(gcTopEnt_w* ent, gcAttribDef_w* def, gcFaceIdAttrib_w*** out) {
  if (out) *out = nullptr;
  const int owner = gc_tagOf(ent), d = gc_tagOf(def);
  if (owner == 0 || d == 0) return 0;
  int n = 0;
  int* attribs = nullptr;
  if (gc_kernelCall([&] { return PK_ENTITY_ask_attribs(owner, d, &n, &attribs); }) != KERR_ok)
    return 0;
  return gc_wrapKernelTags(n, attribs, out);
}

// Follows the same rules as askOnEntity, but the owner is the part, so attributes on all of its
// entities are gathered.
int askInPart(gcBody_w* body, gcAttribDef_w* def, gcFaceIdAttrib_w*** out) {
  if (out) *out = nullptr;
  const int part = gc_tagOf(body), d = gc_tagOf(def);
  if (part == 0 || d == 0) return 0;
  int n = 0;
  int* attribs = nullptr;
  if (gc_kernelCall([&] { return PK_PART_ask_all_attribs(part, d, &n, &attribs); }) !=
      KERR_ok)
    return 0;
  return gc_wrapKernelTags(n, attribs, out);
}

}  // namespace

int gcFaceIdAttrib_w::getAllFromEntity(gcTopEnt_w* ent, gcFaceIdAttrib_w*** out) {
  return askOnEntity(ent, faceId_ad, out);
}

int gcFaceIdAttrib_w::getAllTempFromEntity(gcTopEnt_w* ent, gcFaceIdAttrib_w*** out) {
  return askOnEntity(ent, tempSurfId_ad, out);
}

int gcFaceIdAttrib_w::getAllFromBody(gcBody_w* body, gcFaceIdAttrib_w*** out) {
  return askInPart(body, faceId_ad, out);
}

int gcFaceIdAttrib_w::getAllTempFromBody(gcBody_w* body, gcFaceIdAttrib_w*** out) {
  return askInPart(body, tempSurfId_ad, out);
}

gcFaceIdAttrib_w* gcFaceIdAttrib_w::getOldestFromEntity(gcFace_w* face) {
  gcFaceIdAttrib_w** ids = nullptr;
  const int n = getAllFromEntity(gc_wrap<gcTopEnt_w>(gc_tagOf(face)), &ids);
  gcFaceIdAttrib_w* oldest = n > 0 ? ids[0] : nullptr;
  if (n > 1) {
    // Stamps are unsigned: one raised past 2^31 by the host is still young.
    unsigned long smallest = oldest->getTimeStamp();
    for (int i = 1; i < n; ++i) {
      const unsigned long stamp = ids[i]->getTimeStamp();
      // The comparison is strict, so a tie keeps the one listed first: stamps 7, 3, 3 pick index
      // 1.
      if (stamp < smallest) {
        smallest = stamp;
        oldest = ids[i];
      }
    }
  }
  freeAttribList(reinterpret_cast<gcAttrib_w**>(ids));
  return oldest;
}

moSurfaceIdRep_c* gcFaceIdAttrib_w::getSurfaceIdRep() const { return getGcSurfaceIdRep(); }

// Null means a failed read or a stored null. The address is not checked here, so test it with
// isLive before dereferencing it.
gcSurfaceIdRep_c* gcFaceIdAttrib_w::getGcSurfaceIdRep() const {
  PK_INT64_t v = 0;
  if (gc_kernelCall([&] {
        return PK_ATTRIB_ask_nth_int(gc_tagOf(this), 0, kRepIndex, &v);
      }) != KERR_ok)
    return nullptr;
  return repFromValue(v);
}

// A failed read gives 0, which cannot be told apart from a stored stamp of 0.
unsigned long gcFaceIdAttrib_w::getTimeStamp() const {
  PK_INT64_t v = 0;
  if (gc_kernelCall([&] {
        return PK_ATTRIB_ask_nth_int(gc_tagOf(this), 0, kStampIndex, &v);
      }) != KERR_ok)
    return 0;
  return static_cast<unsigned long>(v);
}

// Reads the whole field, swaps position 0 and writes everything back: {A, 7, 9} becomes {B, 7, 9}.
// No reference count changes, so the caller has to account for both the old and the new
// representation.
void gcFaceIdAttrib_w::resetAll(gcSurfaceIdRep_c* rep) {
  const int attrib = gc_tagOf(this);
  int n = 0;
  PK_INT64_t* values = nullptr;
  if (gc_kernelCall([&] { return PK_ATTRIB_ask_ints(attrib, 0, &n, &values); }) != KERR_ok)
    return;
  // The values are copied because the kernel's array is freed before the write. A field without
  // values gives an empty vector and ends up holding the representation alone, with no stamp.
  std::vector<PK_INT64_t> updated(values, values + (n > 0 ? n : 0));
  gc_MemoryFree(values);
  if (updated.empty())
    updated.push_back(repValue(rep));
  else
    updated[kRepIndex] = repValue(rep);
  gc_kernelCall([&] {
    return PK_ATTRIB_set_ints(attrib, 0, static_cast<int>(updated.size()), updated.data());
  });
}

gcFace_w* gcFaceIdAttrib_w::getFace() const {
  return gc_wrap<gcFace_w>(gc_tagOf(getEntity()));
}
