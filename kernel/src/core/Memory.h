// Kernel memory: every block the kernel keeps comes from the frustrum's
// memory callback, so the host's allocator (and its failure path) is real,
// and the statistics count what was really obtained and returned.
#pragma once

#include <cstddef>
#include <limits>
#include <new>

namespace noxk {

// Thrown inside the kernel when the frustrum refuses memory or KABORT was
// called; entries turn it into KERR_aborted.
struct Aborted {};

void* allocate(std::size_t bytes);           // throws Aborted
void release(void* block, std::size_t bytes) noexcept;

// Arrays handed to the caller of a PK_ call (freed by PK_MEMORY_free): the
// kernel keeps each one's size in a table of the blocks it handed out.
void* allocateCallerArray(std::size_t bytes);  // throws Aborted
bool releaseCallerArray(void* memory) noexcept;
template <class T>
T* newCallerArray(std::size_t count) {
  return static_cast<T*>(allocateCallerArray(count * sizeof(T)));
}

struct MemoryStats {
  unsigned long long obtained = 0, returned = 0;
  unsigned long long blocksObtained = 0, blocksReturned = 0;
};
const MemoryStats& memoryStats();

// A standard allocator on the frustrum, for kernel containers.
template <class T>
struct FrustrumAllocator {
  using value_type = T;
  FrustrumAllocator() = default;
  template <class U>
  FrustrumAllocator(const FrustrumAllocator<U>&) {}
  T* allocate(std::size_t n) {
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_alloc();
    return static_cast<T*>(noxk::allocate(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { noxk::release(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const FrustrumAllocator<U>&) const { return true; }
  template <class U>
  bool operator!=(const FrustrumAllocator<U>&) const { return false; }
};

// Base for kernel objects whose storage is drawn through the frustrum.
struct FrustrumAllocated {
  static void* operator new(std::size_t bytes) { return noxk::allocate(bytes); }
  static void operator delete(void* p, std::size_t bytes) noexcept { noxk::release(p, bytes); }
};

}  // namespace noxk
