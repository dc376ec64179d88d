#include "kernel/src/core/Memory.h"

#include "kernel/src/core/Session.h"

#include <unordered_map>

namespace noxk {

namespace {
MemoryStats g_stats;

// Arrays handed out by PK_ calls, with their sizes, so PK_MEMORY_free can
// give the exact count back to the frustrum.
std::unordered_map<void*, std::size_t> g_callerArrays;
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
    g_callerArrays.emplace(block, bytes);
  } catch (...) {
    release(block, bytes);
    throw Aborted{};
  }
  return block;
}

bool releaseCallerArray(void* memory) noexcept {
  // Only arrays this kernel handed out are released: a foreign or already
  // freed pointer is refused rather than corrupting the host's heap.
  auto it = g_callerArrays.find(memory);
  if (it == g_callerArrays.end()) return false;
  std::size_t bytes = it->second;
  g_callerArrays.erase(it);
  release(memory, bytes);
  return true;
}

}  // namespace noxk
