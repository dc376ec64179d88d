// An array of untyped pointers with membership helpers; it owns none of them.
#pragma once

#include "platform/CPtrArray.h"
#include "platform/platformExport.h"

class PLATFORM_API suPtrArray : public CPtrArray {
 public:
  // 1 when p is an element.
  int isIn(const void* p) const { return isAt(p) >= 0 ? 1 : 0; }
  // The index of the first element equal to p, or -1.
  int isAt(const void* p) const;
  // Appends p unless it is already there: 1 when appended, 0 when present.
  int addUnique(void* p);
  // Removes the first element equal to p: 1 when one was removed.
  int findAndRemove(const void* p);
};
