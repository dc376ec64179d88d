/*
 * Holds one kernel list by its tag, where 0 stands for no list yet. Insertions go through
 * ensureList, which creates the list on demand; most other work is passed to the gcEntList_w that
 * list() makes of the tag, which copes with a null tag by itself. Ownership rests on list_ alone:
 * whatever tag it contains is deleted by the destructor, so each path that gives the list up or
 * deletes it must also reset or replace the field.
 */
#include "session/gcEntityList_c.h"

#include "kernel/api/nox_kernel.h"
#include "session/detail/gcListCalls.h"
#include "session/gcEntList_w.h"

using namespace gc_detail;

gcEntityList_c::gcEntityList_c(gcEntList_w* src) {
  // Created up front, so even a null or empty src leaves the holder with a real, empty list.
  ensureList();
  const int n = src ? src->count() : 0;
  for (int i = 0; i < n; ++i) add(src->getAt(i));
}

gcEntityList_c::~gcEntityList_c() {
  if (list_ != 0) deleteEntity(list_);
}

void gcEntityList_c::ensureList() {
  if (list_ == 0) list_ = listCreate(LIST_TYPE_tag);
}

gcEntList_w* gcEntityList_c::list() const { return gc_wrap<gcEntList_w>(list_); }

void gcEntityList_c::add(gcTopEnt_w* ent) {
  ensureList();
  list()->add(ent);
}

int gcEntityList_c::addUnique(gcTopEnt_w* ent) {
  // The search runs through the list for each insertion, so filling a large list this way costs
  // quadratic time.
  if (find(ent) != -1) return 0;
  add(ent);
  return 1;
}

void gcEntityList_c::append(gcEntityList_c* other) {
  if (other == nullptr || other->list_ == 0) return;
  ensureList();
  // Counted once, so appending a list to itself doubles it and stops.
  const int n = other->count();
  for (int i = 0; i < n; ++i) add(other->getAt(i));
}

void gcEntityList_c::addArray(int n, gcTopEnt_w** ents) {
  if (n <= 0 || ents == nullptr) return;
  ensureList();
  list()->addArray(n, ents);
}

void gcEntityList_c::addTags(int n, const int* tags) {
  if (n <= 0 || tags == nullptr) return;
  ensureList();
  listPutTags(list_, 0, n, tags);
}

int gcEntityList_c::getTags(int max, int* tags) const {
  const int n = listCount(list_);
  // Clamped to the caller's buffer: 5 members with max 3 reads 3, and with max 8 reads 5.
  const int m = n < max ? n : max;
  if (m <= 0 || tags == nullptr) return 0;
  int ifail = 0;
  const int first = 1;
  int list = list_, count = m;
  gc_kernelCall([&] { GTTGLI(&list, &first, &count, tags, &ifail); });
  // A failed read reports 0, so the caller must not use what the buffer contains then.
  return ifail == 0 ? m : 0;
}

void gcEntityList_c::catenate(gcEntList_w* other) {
  // Needed because catenate on a null list returns at once, and the members of other would not be
  // joined.
  ensureList();
  list()->catenate(other);
}

int gcEntityList_c::initPos(gcEntListPos_c& pos) const { return list()->initPos(pos); }

gcTopEnt_w* gcEntityList_c::next(gcEntListPos_c& pos) const { return list()->next(pos); }

gcTopEnt_w* gcEntityList_c::getAt(int i) const { return list()->getAt(i); }

void gcEntityList_c::setAt(int i, gcTopEnt_w* ent) {
  if (list_ == 0 || i < 0 || i >= count()) return;
  const int t = gc_tagOf(ent);
  // Unlike position 0, which appends, a position from 1 up overwrites: i = 0 writes kernel
  // position 1.
  listPutTags(list_, i + 1, 1, &t);
}

void gcEntityList_c::removeAt(int i) {
  if (list_ == 0 || i < 0 || i >= count()) return;
  listRemove(list_, i + 1, 1);
}

void gcEntityList_c::removeAll() {
  const int n = count();
  if (n > 0) listRemove(list_, 1, n);
}

void gcEntityList_c::extractList(int i, gcEntityList_c* out) {
  if (out == nullptr || out == this) return;
  // out owns what it holds; taking a new list must not lose the old one.
  out->destroy();
  gcTopEnt_w* member = getAt(i);
  // Only a kernel list may become a holder's list: the holder's destructor
  // deletes what it holds.
  if (member == nullptr || member->identity(-1) != gcEnt_w::listType()) return;
  out->list_ = gc_tagOf(member);
  const int none = 0;
  // Nulling the slot leaves out as the sole owner. Otherwise a later deleteAll here would destroy
  // the list that out still holds. The slot itself stays, so later members keep their positions.
  listPutTags(list_, i + 1, 1, &none);
}

void gcEntityList_c::setInternalList(gcEntList_w* newList) {
  // The list held before stays alive: whoever handed it in may still use it.
  list_ = gc_tagOf(newList);
}

gcEntityList_c::operator int*() {
  // Every conversion drops the current list, even if the kernel call then writes nothing. Use it
  // only to receive a new list; to read the held one, use list().
  if (list_ != 0) deleteEntity(list_);
  list_ = 0;
  return &list_;
}

int gcEntityList_c::count() const { return listCount(list_); }

int gcEntityList_c::find(gcTopEnt_w* ent) const { return list()->search(ent); }

int gcEntityList_c::isIntersect(gcEntityList_c* other) const {
  if (list_ == 0 || other == nullptr || other->list_ == 0) return 0;
  const int n = other->count();
  for (int i = 0; i < n; ++i) {
    // A slot emptied by extractList holds no entity to share.
    const int t = gc_tagOf(other->getAt(i));
    // The result is a 1-based position, so any nonzero value means found.
    if (t != 0 && listSearch(list_, t) != 0) return 1;
  }
  return 0;
}

void gcEntityList_c::destroy() {
  if (list_ != 0) deleteEntity(list_);
  list_ = 0;
}

void gcEntityList_c::deleteAll() { deleteIfNotEqual(nullptr); }

void gcEntityList_c::deleteListsInEntityList() { deleteIfNotEqual(nullptr); }

void gcEntityList_c::deleteIfNotEqual(gcTopEnt_w* keep) {
  list()->deleteAllExcept(keep);
  // deleteAllExcept has already deleted the kernel list; clearing the tag keeps the destructor
  // from deleting it a second time.
  list_ = 0;
}
