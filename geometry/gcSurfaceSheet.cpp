// A surface as a body: the sheet bounded by its own box, and a surface
// saved as a part file.
#include "brep/gcBody_w.h"
#include "geometry/detail/gcKernelTemp.h"
#include "geometry/gcSurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

namespace {

// What the conversion fault log records when the kernel made no sheet and
// gave no code either.
constexpr long kNoSheetNoCode = -90;

// Interface parameter 10 off, and with it the session's continuity
// checking when asked, for one scope; both are set back as found.
class SheetSwitches {
 public:
  explicit SheetSwitches(bool continuityOff) {
    const int param = KPARAM_scribe_sheet;
    double r = 0.0;
    int ifail = KERR_ok;
    gc_kernelCall([&] { OUINTP(&param, &param10_, &r, &ifail); });
    if (ifail != KERR_ok) param10_ = 0;
    if (param10_ != 0) {
      const int off = 0;
      gc_kernelCall([&] { SEINTP(&param, &off, &r, &ifail); });
      param10Changed_ = ifail == KERR_ok;
    }
    if (continuityOff) {
      PK_LOGICAL_t on = 0;
      if (gc_kernelCall([&] { return PK_SESSION_ask_check_continuity(&on); }) == KERR_ok && on)
        continuityChanged_ =
            gc_kernelCall([&] { return PK_SESSION_set_check_continuity(0); }) == KERR_ok;
    }
  }
  ~SheetSwitches() {
    if (param10Changed_) {
      const int param = KPARAM_scribe_sheet;
      double r = 0.0;
      int ifail = KERR_ok;
      gc_kernelCall([&] { SEINTP(&param, &param10_, &r, &ifail); });
    }
    if (continuityChanged_) gc_kernelCall([&] { return PK_SESSION_set_check_continuity(1); });
  }
  SheetSwitches(const SheetSwitches&) = delete;
  SheetSwitches& operator=(const SheetSwitches&) = delete;

  // Whether parameter 10 was on when the scope began.
  bool param10WasOn() const { return param10_ != 0; }

 private:
  int param10_ = 0;
  bool param10Changed_ = false;
  bool continuityChanged_ = false;
};

void logSheetFault(long code) {
  gcBody_w::setIgesErrorCode(0, code);
  gcBody_w::setIgesErrorCount(1);
}

}  // namespace

gcBody_w* gcSurface_w::makeSheetBody(int rejectSelfIntersecting, int simplify,
                                     int keepContinuityCheck) {
  const int surface = tag();
  if (surface == 0) return nullptr;
  int body = 0, ifail = KERR_ok;
  bool param10WasOn = false;
  {
    SheetSwitches switches(keepContinuityCheck == 0);
    param10WasOn = switches.param10WasOn();
    const int nopts = 0;
    gc_kernelCall([&] { CRBYGE(&surface, &nopts, nullptr, nullptr, &body, &ifail); });
  }
  if (body == 0) {
    logSheetFault(ifail != KERR_ok ? ifail : kNoSheetNoCode);
    return nullptr;
  }
  gcBody_w* sheet = gc_wrap<gcBody_w>(body);
  if (ifail != KERR_ok) {
    // A body that came with a failure is not handed out; nor is it left in
    // the session with nobody to delete it.
    logSheetFault(ifail);
    sheet->destroy(0);
    return nullptr;
  }
  if (simplify) sheet->simplify();
  if (rejectSelfIntersecting && param10WasOn && sheet->checkSelfIntersect() > 0) {
    sheet->destroy(0);
    return nullptr;
  }
  return sheet;
}

int gcSurface_w::save(char* key, int asGeometry, int keepContinuityCheck) {
  gcSurface_w* dup = copy();
  if (!dup) return 0;
  gcBody_w* body = nullptr;
  if (asGeometry) {
    body = gcBody_w::createMinBody();
    const gcEnt_w* geometry[1] = {dup};
    if (!body || !body->addGeometry(geometry, 1)) {
      if (body) body->destroy(0);
      dup->destroy();
      return 0;
    }
  } else {
    // The sheet takes the copy over; when none is made the copy is still ours.
    body = dup->makeSheetBody(0, 0, keepContinuityCheck);
    if (!body) {
      dup->destroy();
      return 0;
    }
  }
  const int saved = body->save(key, 0, 1, 0);
  body->destroy(0);
  return saved ? 1 : 0;
}
