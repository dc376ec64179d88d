// The class library's map from text (case-sensitive) to pointer; it owns no
// pointer.
#pragma once

#include "platform/CString.h"
#include "platform/detail/clMapBase.h"

namespace cl_detail {
struct CStringLess {
  bool operator()(const CString& a, const CString& b) const { return a.str() < b.str(); }
};
}  // namespace cl_detail

class CMapStringToPtr : public cl_detail::MapBase<CString, void*, cl_detail::CStringLess> {
 public:
  explicit CMapStringToPtr(int blockSize = 10) : MapBase(blockSize) {}
};
