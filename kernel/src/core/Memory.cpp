#include "kernel/src/core/Memory.h"

#include "kernel/src/core/Session.h"

#include <cstdint>
#include <vector>

namespace noxk {

namespace {
MemoryStats g_stats;

// Arrays handed out by PK_ calls, with their sizes, so PK_MEMORY_free can
// give the exact count back to the frustrum and refuse a pointer it never
// gave. Open addressing in one block: a list query hands out an array on
// every call, and a node per array cost more than the query itself.
class ArrayRegistry {
 public:
  // Throws std::bad_alloc when the table cannot grow (nothing is added then).
  void add(void* block, std::size_t bytes) {
    if ((used_ + 1) * 4 > slots_.size() * 3) rehash(slots_.empty() ? 64 : live_ * 4 + 64);
    std::size_t i = home(block);
    while (slots_[i].block != nullptr && slots_[i].block != tomb()) i = (i + 1) & mask();
    if (slots_[i].block == nullptr) ++used_;
    slots_[i] = {block, bytes};
    ++live_;
  }
  // The size the block was handed out with; false for a block not handed out.
  bool take(void* block, std::size_t* bytes) noexcept {
    if (slots_.empty() || block == nullptr || block == tomb()) return false;
    for (std::size_t i = home(block);; i = (i + 1) & mask()) {
      if (slots_[i].block == nullptr) return false;
      if (slots_[i].block == block) {
        *bytes = slots_[i].bytes;
        slots_[i].block = tomb();
        --live_;
        return true;
      }
    }
  }

 private:
  struct Slot {
    void* block = nullptr;  // null: never used; tomb(): freed since
    std::size_t bytes = 0;
  };
  static void* tomb() { return reinterpret_cast<void*>(std::uintptr_t(1)); }
  std::size_t mask() const { return slots_.size() - 1; }
  std::size_t home(void* p) const {
    std::uint64_t x = reinterpret_cast<std::uintptr_t>(p);
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    return static_cast<std::size_t>(x) & mask();
  }
  void rehash(std::size_t atLeast) {
    std::size_t n = 64;
    while (n < atLeast) n *= 2;
    std::vector<Slot> old(n);
    old.swap(slots_);
    used_ = live_ = 0;
    for (const Slot& s : old)
      if (s.block != nullptr && s.block != tomb()) add(s.block, s.bytes);
  }
  std::vector<Slot> slots_;
  std::size_t used_ = 0, live_ = 0;
};

ArrayRegistry g_callerArrays;
}  // namespace

const MemoryStats& memoryStats() { return g_stats; }

void* allocate(std::size_t bytes) {
  Session& s = Session::get();
  if (!s.frustrum().fmallo) throw Aborted{};
  if (bytes == 0) bytes = 1;
  if (bytes > static_cast<std::size_t>(std::numeric_limits<int>::max())) throw Aborted{};
  int n = static_cast<int>(bytes);
  char* block = nullptr;
  int ifail = 0;
  s.frustrum().fmallo(&n, &block, &ifail);
  if (ifail != 0 || block == nullptr || s.abortRequested()) {
    // The frustrum may already have asked for an abort (KABORT); either way
    // the operation cannot go on.
    throw Aborted{};
  }
  g_stats.obtained += bytes;
  ++g_stats.blocksObtained;
  return block;
}

void release(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  Session& s = Session::get();
  if (bytes == 0) bytes = 1;
  int n = static_cast<int>(bytes);
  char* p = static_cast<char*>(block);
  int ifail = 0;
  if (s.frustrum().fmfree) s.frustrum().fmfree(&n, &p, &ifail);
  g_stats.returned += bytes;
  ++g_stats.blocksReturned;
}

void* allocateCallerArray(std::size_t bytes) {
  void* block = allocate(bytes);
  try {
    g_callerArrays.add(block, bytes);
  } catch (...) {
    release(block, bytes);
    throw Aborted{};
  }
  return block;
}

bool releaseCallerArray(void* memory) noexcept {
  // Only arrays this kernel handed out are released: a foreign or already
  // freed pointer is refused rather than corrupting the host's heap.
  std::size_t bytes = 0;
  if (!g_callerArrays.take(memory, &bytes)) return false;
  release(memory, bytes);
  return true;
}

}  // namespace noxk
