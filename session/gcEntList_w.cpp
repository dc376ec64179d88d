/*
 * Runs list operations directly on the kernel list that the wrapper's own tag names. Callers count
 * from 0 and the kernel from 1, so the conversion happens here. An iteration keeps its state in
 * the caller's gcEntListPos_c: initPos fills it, then next advances it until null comes back.
 */
#include "session/gcEntList_w.h"

#include "kernel/api/nox_kernel.h"
#include "session/detail/gcListCalls.h"

#include <vector>

using namespace gc_detail;

gcEntList_w* gcEntList_w::make() { return gc_wrap<gcEntList_w>(listCreate(LIST_TYPE_tag)); }

void gcEntList_w::destroy() {
  if (tag() != 0) deleteEntity(tag());
}

void gcEntList_w::deleteAll() { deleteAllExcept(nullptr); }

void gcEntList_w::add(gcTopEnt_w* ent) {
  if (tag() == 0) return;
  const int t = gc_tagOf(ent);
  // Position 0 asks for an append; real positions start at 1.
  listPutTags(tag(), 0, 1, &t);
}

void gcEntList_w::addArray(int n, gcTopEnt_w** ents) {
  if (tag() == 0 || n <= 0 || !ents) return;
  std::vector<int> tags(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) tags[static_cast<std::size_t>(i)] = gc_tagOf(ents[i]);
  listPutTags(tag(), 0, n, tags.data());
}

gcTopEnt_w* gcEntList_w::getAt(int i) const {
  if (tag() == 0 || i < 0 || i >= count()) return nullptr;
  return gc_wrap<gcTopEnt_w>(listTagAt(tag(), i + 1));
}

int gcEntList_w::count() const { return listCount(tag()); }

// listSearch answers 1-based with 0 for absent, so a hit at kernel position 1 becomes 0 and a miss
// becomes -1.
int gcEntList_w::search(gcTopEnt_w* ent) const { return listSearch(tag(), gc_tagOf(ent)) - 1; }

void gcEntList_w::catenate(gcEntList_w* other) {
  if (tag() == 0 || other == nullptr) return;
  listCatenate(tag(), other->tag());
}

int gcEntList_w::initPos(gcEntListPos_c& pos) const {
  pos.count = count();
  pos.next = 1;
  return pos.count;
}

gcTopEnt_w* gcEntList_w::next(gcEntListPos_c& pos) const {
  if (tag() == 0 || pos.next > pos.count) return nullptr;
  // After removals the position may lie beyond the end; the kernel then
  // refuses the read and the member reads as null.
  return gc_wrap<gcTopEnt_w>(listTagAt(tag(), pos.next++));
}

void gcEntList_w::deleteAllExcept(gcTopEnt_w* keep) {
  if (tag() == 0) return;
  const int n = count();
  for (int pos = 1; pos <= n; ++pos) {
    gcEnt_w* member = gc_wrap<gcEnt_w>(listTagAt(tag(), pos));
    // A member deleted earlier with its body is dead now and destroy skips it.
    if (member != keep) member->destroy();
  }
  // The list goes last because the loop reads its members from it. The tag is dead afterwards, so
  // a holder of it must forget it, as gcEntityList_c::deleteIfNotEqual does.
  listDelete(tag());
}
