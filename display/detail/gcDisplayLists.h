// Kernel lists made for one rendering call and deleted when it ends.
#pragma once

#include "session/detail/gcListCalls.h"

#include <initializer_list>
#include <vector>

namespace gc_detail {

class gcCallList_c {
 public:
  gcCallList_c() = default;
  ~gcCallList_c() {
    if (tag_ != 0) listDelete(tag_);
  }
  gcCallList_c(const gcCallList_c&) = delete;
  gcCallList_c& operator=(const gcCallList_c&) = delete;

  // A real list of the values; false when the kernel makes none.
  bool makeReals(std::initializer_list<double> values) {
    tag_ = listCreate(LIST_TYPE_real);
    if (tag_ == 0) return false;
    const std::vector<double> v(values);
    listPutReals(tag_, 0, static_cast<int>(v.size()), v.data());
    return listCount(tag_) == static_cast<int>(v.size());
  }
  // A tag list of the tags; false when the kernel makes none.
  bool makeTags(const std::vector<int>& tags) {
    tag_ = listCreate(LIST_TYPE_tag);
    if (tag_ == 0) return false;
    if (!tags.empty()) listPutTags(tag_, 0, static_cast<int>(tags.size()), tags.data());
    return listCount(tag_) == static_cast<int>(tags.size());
  }
  int tag() const { return tag_; }

 private:
  int tag_ = 0;
};

}  // namespace gc_detail
