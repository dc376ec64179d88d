// A time limit for OCCT algorithms that poll a progress indicator (the
// interference analysis, the Booleans): past it the indicator asks the
// algorithm to break off, and the caller fails with KERR_work_limit rather
// than answer half or run without end on wild geometry.
#pragma once

#include <Message_ProgressIndicator.hxx>
#include <Message_ProgressScope.hxx>
#include <atomic>
#include <chrono>

namespace noxk {

// Sanitizer builds run the kernel's own code tens of times slower; the
// limits bound runaway work, so there they stretch by the same measure
// rather than break off sound work.
#if defined(NOXK_INSTRUMENTED_BUILD)
inline constexpr int kDeadlineStretch = 20;
#else
inline constexpr int kDeadlineStretch = 1;
#endif

class Deadline : public Message_ProgressIndicator {
 public:
  explicit Deadline(std::chrono::steady_clock::duration d)
      : end_(std::chrono::steady_clock::now() + d * kDeadlineStretch) {}
  bool passed() const { return passed_; }

 protected:
  Standard_Boolean UserBreak() override {
    if (std::chrono::steady_clock::now() > end_) passed_ = true;
    return passed_;
  }
  void Show(const Message_ProgressScope&, const Standard_Boolean) override {}

 private:
  std::chrono::steady_clock::time_point end_;
  std::atomic<bool> passed_{false};
};

}  // namespace noxk
