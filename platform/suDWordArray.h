// An array of 32-bit unsigned values with sorted insertion.
#pragma once

#include "platform/CDWordArray.h"
#include "platform/platformExport.h"

#include <cstdint>

class PLATFORM_API suDWordArray : public CDWordArray {
 public:
  // Inserts v after every element not greater than it, so an ascending
  // array stays ascending; returns its index.
  int addSorted(std::uint32_t v);
  // 1 when v is an element.
  int isIn(std::uint32_t v) const;
};
