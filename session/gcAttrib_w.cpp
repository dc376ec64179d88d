/*
 * Finds, counts, creates and deletes attributes by turning wrapper pointers into kernel tags,
 * making the kernel call and wrapping the tags that come back. The finders and counters check for
 * a null owner or definition before they reach the kernel. Deletion over a body collects the
 * attributes of one definition and removes them singly, and the wider forms are built on that
 * step.
 */
#include "session/gcAttrib_w.h"

#include "kernel/api/nox_kernel.h"
#include "session/detail/gcAttribArray.h"
#include "session/gcKernelLock.h"
#include "session/gcSession.h"

namespace {

// Deletes every attribute of the definition in the part, each on its own;
// returns how many went.
int destroyAllOfDefinition(int part, int def) {
  // The count can be lower than the number found, since only deletions the kernel reports as
  // successful are added.
  int n = 0;
  int* attribs = nullptr;
  if (gc_kernelCall([&] { return PK_PART_ask_all_attribs(part, def, &n, &attribs); }) !=
      KERR_ok)
    return 0;
  int deleted = 0;
  for (int i = 0; i < n; ++i) {
    int ifail = 0;
    // An attribute carried by one deleted before it has gone with it.
    gc_kernelCall([&] { DELENT(&attribs[i], &ifail); });
    if (ifail == KERR_ok) ++deleted;
  }
  // The array holds only tags, so it is freed separately from the attributes it listed.
  gc_MemoryFree(attribs);
  return deleted;
}

}  // namespace

gcAttrib_w* gcAttrib_w::getFromEntity(gcTopEnt_w* owner, gcAttribDef_w* def) {
  // A null definition would ask for every definition; it means none here.
  if (!owner || !def) return nullptr;
  int attrib = 0;
  if (gc_kernelCall([&] {
        return PK_ENTITY_ask_first_attrib(gc_tagOf(owner), gc_tagOf(def), &attrib);
      }) != KERR_ok)
    return nullptr;
  return gc_wrap<gcAttrib_w>(attrib);
}

int gcAttrib_w::getAllFromEntity(gcTopEnt_w* owner, gcAttribDef_w* def, gcAttrib_w*** out) {
  // The result is cleared before any early return, so the caller never sees a stale pointer after
  // a failure.
  if (out) *out = nullptr;
  if (!owner || !def) return 0;
  int n = 0;
  int* attribs = nullptr;
  if (gc_kernelCall([&] {
        return PK_ENTITY_ask_attribs(gc_tagOf(owner), gc_tagOf(def), &n, &attribs);
      }) != KERR_ok)
    return 0;
  return gc_wrapKernelTags(n, attribs, out);
}

int gcAttrib_w::getAllFromBody(gcBody_w* body, gcAttribDef_w* def, gcAttrib_w*** out) {
  if (out) *out = nullptr;
  if (!body || !def) return 0;
  int n = 0;
  int* attribs = nullptr;
  // A caller that only counts asks for no array, which the kernel answers
  // without ordering the body's entities.
  if (gc_kernelCall([&] {
        // The array is requested only when the caller wants it, so a plain count leaves nothing to
        // free.
        return PK_PART_ask_all_attribs(gc_tagOf(body), gc_tagOf(def), &n,
                                       out ? &attribs : nullptr);
      }) != KERR_ok)
    return 0;
  if (!out) return n;
  return gc_wrapKernelTags(n, attribs, out);
}

int gcAttrib_w::destroyAllOnEntity(gcTopEnt_w* owner, gcAttribDef_w* def) {
  if (!owner || !def) return 0;
  int n = 0;
  if (gc_kernelCall([&] {
        return PK_ENTITY_delete_attribs(gc_tagOf(owner), gc_tagOf(def), &n);
      }) != KERR_ok)
    return 0;
  return n;
}

int gcAttrib_w::destroyAllOnBody(gcBody_w* body, gcAttribDef_w* def) {
  if (!body) return 0;
  const int part = gc_tagOf(body);
  // A given definition takes the direct path and need not be in gc_attribDefMap; the loop below
  // serves only a null one.
  if (def) return destroyAllOfDefinition(part, gc_tagOf(def));
  int total = 0;
  // Deleting attributes leaves the map itself unchanged, so the position stays good throughout.
  // Two registered definitions that lose 3 and 2 attributes give a total of 5.
  POSITION pos = gc_attribDefMap.GetStartPosition();
  while (pos) {
    CString name;
    void* registered = nullptr;
    gc_attribDefMap.GetNextAssoc(pos, name, registered);
    // A definition the kernel refused is held as null; the others still
    // have their attributes removed.
    const int tag = gc_tagOf(registered);
    if (tag > 0) total += destroyAllOfDefinition(part, tag);
  }
  return total;
}

int gcAttrib_w::destroyAllOnBodyByName(gcBody_w* body, const char* name) {
  if (!body || !name) return 0;
  int def = 0;
  // The name is looked up in the kernel, not in gc_attribDefMap. The test for 0 matters: a null
  // definition passed on to destroyAllOnBody would mean every registered definition, so an unknown
  // name would strip them all.
  if (gc_kernelCall([&] { return PK_ATTDEF_find(name, &def); }) != KERR_ok || def == 0)
    return 0;
  return destroyAllOnBody(body, gc_wrap<gcAttribDef_w>(def));
}

int gcAttrib_w::freeAttribList(gcAttrib_w** list) {
  // The array alone is released; the attributes stay on their entities.
  gc_MemoryFree(list);
  return 1;
}

gcAttrib_w* gcAttrib_w::makeAttribute(gcTopEnt_w* owner, gcAttribDef_w* def) {
  if (!owner || !def) return nullptr;
  int attrib = 0;
  if (gc_kernelCall([&] {
        return PK_ATTRIB_create_empty(gc_tagOf(owner), gc_tagOf(def), &attrib);
      }) != KERR_ok)
    return nullptr;
  return gc_wrap<gcAttrib_w>(attrib);
}

void gcAttrib_w::destroy() {
  // DELENT takes the address of a tag, hence the local copy.
  int tag = gc_tagOf(this);
  if (tag == 0) return;
  int ifail = 0;
  gc_kernelCall([&] { DELENT(&tag, &ifail); });
}

gcTopEnt_w* gcAttrib_w::getEntity() const {
  int owner = 0;
  if (gc_kernelCall([&] { return PK_ATTRIB_ask_owner(gc_tagOf(this), &owner); }) != KERR_ok)
    return nullptr;
  return gc_wrap<gcTopEnt_w>(owner);
}

gcAttribDef_w* gcAttrib_w::getAttribDef() const {
  int def = 0;
  if (gc_kernelCall([&] { return PK_ATTRIB_ask_attdef(gc_tagOf(this), &def); }) != KERR_ok)
    return nullptr;
  return gc_wrap<gcAttribDef_w>(def);
}
