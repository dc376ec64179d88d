// Making kernel lists for a call and reading the lists a call hands out, in
// tests.
#pragma once

#include <vector>

#include "kernel/api/nox_kernel.h"

namespace noxtest {

// The reals of a kernel real list; the list is deleted.
inline std::vector<double> takeReals(int list) {
  int n = 0, ifail = 0;
  COLIST(&list, &n, &ifail);
  std::vector<double> v(static_cast<std::size_t>(n > 0 ? n : 0));
  int one = 1;
  if (n > 0) GTRLLI(&list, &one, &n, v.data(), &ifail);
  DELENT(&list, &ifail);
  return v;
}

// A new kernel tag list holding the tags (the caller deletes it).
inline int tagListOf(const std::vector<int>& tags) {
  int type = LIST_TYPE_tag, list = 0, ifail = -1, start = 0;
  CRLIST(&type, &list, &ifail);
  int n = static_cast<int>(tags.size());
  PTTGLI(&list, &start, &n, tags.data(), &ifail);
  return ifail == KERR_ok ? list : 0;
}

}  // namespace noxtest
