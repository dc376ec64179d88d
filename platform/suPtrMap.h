// A map from pointer to pointer with set-once helpers; it owns neither.
#pragma once

#include "platform/CMapPtrToPtr.h"
#include "platform/platformExport.h"

class PLATFORM_API suPtrMap : public CMapPtrToPtr {
 public:
  explicit suPtrMap(int blockSize = 10) : CMapPtrToPtr(blockSize) {}
  // 1 when key has a value.
  int isSet(void* key) const;
  // Gives key the value unless it has one: 1 when set now, 0 when it was
  // set already (its value then stays).
  int setIfNotSet(void* key, void* value);
};
