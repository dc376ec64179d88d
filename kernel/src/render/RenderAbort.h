// The abort of a running rendering call. KABORT (argument 1) may come from
// another thread while the rendering thread holds the library's kernel lock,
// so it cannot go through the session: it raises a lock-free flag that the
// running call reads between steps (and OCCT's meshing through its progress
// indicator). Each rendering call clears it when it starts, so an abort that
// comes too late never stops the next, unrelated call.
#pragma once

#include <Message_ProgressIndicator.hxx>

namespace noxk {

void requestRenderAbort();
bool renderAbortRequested();
void clearRenderAbort();

// Throws Aborted when an abort was asked for.
void checkRenderAbort();

// A progress indicator whose only use is to let OCCT's algorithms notice the
// abort.
class RenderBreak : public Message_ProgressIndicator {
 public:
  Standard_Boolean UserBreak() override { return renderAbortRequested(); }
  void Show(const Message_ProgressScope&, const Standard_Boolean) override {}
};

}  // namespace noxk
