// A wrapper whose tag is itself a kernel tag list (type 10003). Like every
// wrapper it is made and destroyed explicitly. Positions are 0-based; kernel
// failures are not reported.
#pragma once

#include "session/gcEntListPos_c.h"
#include "session/gcTopEnt_w.h"

class GC_API gcEntList_w : public gcTopEnt_w {
 public:
  gcEntList_w() = delete;
  gcEntList_w(const gcEntList_w&) = delete;
  gcEntList_w& operator=(const gcEntList_w&) = default;

  // A new empty list, owned by the caller; null when the kernel fails.
  static gcEntList_w* make();
  // Deletes the list, not its members.
  void destroy();
  // Destroys every member (bodies with everything in them), then the list.
  void deleteAll();
  void add(gcTopEnt_w* ent);
  // Appends n tags in one put; nothing for n <= 0.
  void addArray(int n, gcTopEnt_w** ents);
  // The member at 0-based i; null out of range.
  gcTopEnt_w* getAt(int i) const;
  int count() const;
  // 0-based position of the first occurrence of ent, -1 when absent.
  int search(gcTopEnt_w* ent) const;

  // Joins other onto the end of this list.
  GC_INTERNAL void catenate(gcEntList_w* other);
  // The iteration of gcEntityList_c on a bare list.
  GC_INTERNAL int initPos(gcEntListPos_c& pos) const;
  GC_INTERNAL gcTopEnt_w* next(gcEntListPos_c& pos) const;
  // Destroys every member that is not keep (null: all; members dead by then
  // are skipped), then deletes the list with DELIST.
  GC_INTERNAL void deleteAllExcept(gcTopEnt_w* keep);
};
