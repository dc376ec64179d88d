// The class library's map from pointer to pointer; it owns neither.
#pragma once

#include "platform/detail/clMapBase.h"

class CMapPtrToPtr : public cl_detail::MapBase<void*, void*> {
 public:
  explicit CMapPtrToPtr(int blockSize = 10) : MapBase(blockSize) {}
};
