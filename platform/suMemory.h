// The class library's allocator as the frustrum uses it: blocks of bytes,
// failure raised as std::bad_alloc (the class library's memory exception).
#pragma once

#include "platform/platformExport.h"

#include <cstddef>

PLATFORM_API void* su_newBlock(std::size_t bytes);  // throws std::bad_alloc
PLATFORM_API void su_deleteBlock(void* block) noexcept;

// Debug allocator switch: the n-th allocation from now fails (1 = the next);
// 0 turns it off. Lets a host or a test exercise out-of-memory paths.
PLATFORM_API void su_failAllocationAfter(int n);
