/*
 * Keeps one process-wide abort flag, which checkRenderAbort turns into an Aborted exception; it
 * stays set, and later checks throw too, until clearRenderAbort.
 */
#include "kernel/src/render/RenderAbort.h"

#include "kernel/src/core/Memory.h"

#include <atomic>

namespace noxk {

namespace {
std::atomic<bool> g_abort{false};
}  // namespace

void requestRenderAbort() { g_abort.store(true, std::memory_order_relaxed); }
bool renderAbortRequested() { return g_abort.load(std::memory_order_relaxed); }
void clearRenderAbort() { g_abort.store(false, std::memory_order_relaxed); }

void checkRenderAbort() {
  if (renderAbortRequested()) throw Aborted{};
}

}  // namespace noxk
