// A holder of one kernel tag list (type 10003), created on the first
// insertion. Positions are 0-based here and 1-based in the kernel. The holder
// owns the list, never its members: deleting the holder leaves them alive;
// only deleteAll, deleteListsInEntityList and deleteIfNotEqual destroy them.
// A holder without a list reads as an empty list. Kernel failures are not
// reported: reads out of range give null, searches -1.
#pragma once

#include "session/gcEntListPos_c.h"
#include "session/gcExport.h"

class gcTopEnt_w;
class gcEntList_w;

class GC_API gcEntityList_c {
 public:
  gcEntityList_c() = default;
  // Its own list holding the members of src, in order (an empty list for an
  // empty or null src).
  explicit gcEntityList_c(gcEntList_w* src);
  // Deletes the owned list, not its members.
  ~gcEntityList_c();

  void add(gcTopEnt_w* ent);
  // 1 when ent was appended, 0 when it is a member already.
  int addUnique(gcTopEnt_w* ent);
  // Appends the members of other in order; nothing for an empty other.
  void append(gcEntityList_c* other);
  // Appends n tags in one put; nothing for n <= 0.
  void addArray(int n, gcTopEnt_w** ents);
  // Joins the kernel list other onto the end.
  void catenate(gcEntList_w* other);

  // Starts an iteration: pos := {count, 1}; returns the count.
  int initPos(gcEntListPos_c& pos) const;
  // The next member, null at the end of what was there at initPos.
  gcTopEnt_w* next(gcEntListPos_c& pos) const;

  // The member at i; null out of range.
  gcTopEnt_w* getAt(int i) const;
  // Writes over the member at i; nothing out of range.
  void setAt(int i, gcTopEnt_w* ent);
  // Removes the member at i, later members move up; nothing out of range.
  void removeAt(int i);
  // Removes every member; the kernel list stays.
  void removeAll();
  // The member at i, itself a kernel list, moves into out (which gives up
  // any list it held) and slot i becomes the null tag. Nothing moves when i
  // is out of range or the member is not a list; out is then empty.
  void extractList(int i, gcEntityList_c* out);
  // Takes list as the owned list. A list held before is not deleted: the
  // caller that handed it in still owns it.
  void setInternalList(gcEntList_w* list);

  int count() const;
  // 0-based position of the first occurrence, -1 when absent.
  int find(gcTopEnt_w* ent) const;
  int hasEntity(gcTopEnt_w* ent) const { return find(ent) != -1; }
  // 1 when some member of other is a member of this list.
  int isIntersect(gcEntityList_c* other) const;

  // Deletes the owned list (not its members); the holder is empty after.
  void destroy();
  // Destroys every member (bodies with everything in them; members dead by
  // then are skipped), then deletes the list; the holder is empty after.
  void deleteAll();
  // deleteAll for a list whose members are kernel lists.
  void deleteListsInEntityList();
  // As deleteAll, but keep stays alive.
  void deleteIfNotEqual(gcTopEnt_w* keep);

  // The tag field, for a kernel call that creates a list and writes its tag
  // there. A list the holder still owns is deleted first, so that the call
  // does not orphan it.
  operator int*();

  // The owned list as a wrapper; null for an empty holder.
  gcEntList_w* list() const;
  // Appends n kernel tags in one put, as a query hands them out.
  GC_INTERNAL void addTags(int n, const int* tags);
  // The first min(max, count) members' tags into tags, in one kernel read;
  // returns how many were written (0 for an empty holder or max <= 0).
  GC_INTERNAL int getTags(int max, int* tags) const;

 private:
  gcEntityList_c(const gcEntityList_c&) = delete;
  gcEntityList_c& operator=(const gcEntityList_c&) = delete;

  GC_INTERNAL void ensureList();

  int list_ = 0;
};
