// The new entities a call makes for its outputs: lists, and what a call
// hands out in them. Should the call end before keep(), by a failure return
// or by an exception (memory refused part way), the entities made so far
// are deleted and the outputs named are reset to 0: a caller never holds
// part of an answer.
#pragma once

#include <initializer_list>
#include <vector>

#include "kernel/src/core/Session.h"

namespace noxk {

class MadeLists {
 public:
  explicit MadeLists(Session& s, std::initializer_list<int*> outputs = {})
      : s_(s), outputs_(outputs) {}
  MadeLists(const MadeLists&) = delete;
  MadeLists& operator=(const MadeLists&) = delete;
  ~MadeLists() {
    if (kept_) return;
    for (int t : made_) s_.entities().destroy(s_, t);
    for (int* out : outputs_)
      if (out) *out = 0;
  }

  // Where newIntList, newRealList and the call itself record what they make.
  std::vector<int>* tags() { return &made_; }
  // The lists made are the caller's from here on.
  void keep() { kept_ = true; }

 private:
  Session& s_;
  std::vector<int*> outputs_;
  std::vector<int> made_;
  bool kept_ = false;
};

}  // namespace noxk
