// A kernel list (class 6002): integers, reals or tags, numbered from 1 by
// its callers. A tag list refers to its members; it never owns them, so
// deleting a list leaves every member alive and a member's deletion leaves
// its (dead) tag in the list.
#pragma once

#include "kernel/src/core/Entity.h"

#include <vector>

namespace noxk {

struct ListPayload : Payload {
  explicit ListPayload(int listType) : type(listType) {}

  int type;                                              // LIST_TYPE_*
  std::vector<int, FrustrumAllocator<int>> ints;         // integer and tag lists
  std::vector<double, FrustrumAllocator<double>> reals;  // real lists

  int size() const {
    return static_cast<int>(isReal() ? reals.size() : ints.size());
  }
  bool isReal() const;

  // COPYEN: a new list with the same values (members are not copied).
  int copyEntity(Session& s, const Entity& self, int* newTag) const override;
};

// The list payload of a live list entity, or null with *code set
// (KERR_bad_tag, KERR_wrong_class, or KERR_wrong_list_type when `type` is
// not 0 and differs).
ListPayload* findList(Session& s, int tag, int type, int* code);

// New list entities holding the values (throw Aborted when memory is
// refused). With `made`, the new tag is also appended there, so that a call
// making several lists can delete them all when a later one fails.
int newIntList(Session& s, int type, const int* values, std::size_t n,
               std::vector<int>* made = nullptr);
int newIntList(Session& s, int type, const std::vector<int>& values,
               std::vector<int>* made = nullptr);
int newRealList(Session& s, const std::vector<double>& values, std::vector<int>* made = nullptr);

}  // namespace noxk
