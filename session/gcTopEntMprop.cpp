// Mass properties and the clash test of two placed entities.
#include "geometry/gcTransf.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgPoint_c.h"
#include "session/gcKernelLock.h"
#include "session/gcRealList_c.h"
#include "session/gcSession.h"
#include "session/gcTopEnt_w.h"

#include <cstring>

namespace {

constexpr double kDefaultAccuracy = 0.995;
constexpr int kNoMeasure = 82;

}  // namespace

// One kernel call fills five real lists, from which the requested outputs are copied. Returns 1 on
// success and 0 otherwise.
int gcTopEnt_w::calcMprop(double* amount, double accuracy, double* periphery, mgPoint_c* centre,
                          double* mass, double* inertia, int* failure) const {
  // Written as a negated test so that NaN, like zero and negative values, falls back to the
  // default.
  if (!(accuracy > 0)) accuracy = kDefaultAccuracy;
  // Later tests overwrite earlier ones, so the last requested item decides: amount with inertia
  // gives 14004, whether or not centre is asked for.
  int opts[2] = {14001, 14005};
  if (amount) opts[0] = 14002;
  if (centre) opts[0] = 14003;
  if (inertia) opts[0] = 14004;
  if (periphery) opts[1] = 14006;
  const int own = tag(), nopts = 2;
  int ifail = 0;
  // Each list passes its tag field to the call, which needs an empty holder; the destructors
  // delete the lists on every return path.
  gcRealList_c peri, amt, ms, cog, inert;
  gc_kernelCall([&] {
    MASSPR(&own, &nopts, opts, &accuracy, peri, amt, ms, cog, inert, &ifail);
  });
  // This code zeroes the scalar outputs and is not reported; centre, inertia and failure stay
  // untouched.
  if (ifail == kNoMeasure) {
    if (amount) *amount = 0;
    if (mass) *mass = 0;
    if (periphery) *periphery = 0;
    return 0;
  }
  if (ifail != 0) {
    // A caller that passes failure receives the code itself, and the reporting hook is then not
    // called.
    if (failure)
      *failure = ifail;
    else
      gc_reportKernelError(ifail);
    return 0;
  }
  if (amount) *amount = amt.getAt(0);
  if (periphery) *periphery = peri.getAt(0);
  if (mass) *mass = ms.getAt(0);
  if (centre) {
    double c[3] = {0, 0, 0};
    cog.getAt(0, 3, c);
    centre->set(c[0], c[1], c[2]);
  }
  // Copies nine reals or none: a shorter list leaves the caller's array as it was.
  if (inertia) inert.getAt(0, 9, inertia);
  return 1;
}

// Returns the number of clash records; 0 also stands for a failed transform or kernel call.
int gcTopEnt_w::topolClash(gcTopEnt_w* a, gcTopEnt_w* b, mgXform_c* xa, mgXform_c* xb,
                           int flag, int& clash, int* touch) {
  clash = 0;
  if (touch) *touch = 0;
  PK_TOPOL_clash_o_t options;
  std::memset(&options, 0, sizeof options);
  options.o_t_version = 1;
  options.find_all = flag ? 1 : 0;
  options.name_faces = flag ? 1 : 0;
  // A missing transform places its entity where it is (the kernel's null
  // transform), rather than failing on a null pointer.
  int ta = 0, tb = 0;
  if (xa && !gc_makeTransf(xa, &ta)) return 0;
  if (xb && !gc_makeTransf(xb, &tb)) {
    // The first transform already exists here and must be deleted before leaving.
    if (ta) gc_kernelCall([&] { return PK_ENTITY_delete(1, &ta); });
    return 0;
  }
  const int target = gc_tagOf(a), tool = gc_tagOf(b);
  int n = 0;
  PK_TOPOL_clash_t* records = nullptr;
  const PK_ERROR_code_t code = gc_kernelCall(
      [&] { return PK_TOPOL_clash(1, &target, &ta, 1, &tool, &tb, &options, &n, &records); });
  // Both temporary transforms go before the code is tested, so a failed clash call leaves none
  // behind.
  if (ta) gc_kernelCall([&] { return PK_ENTITY_delete(1, &ta); });
  if (tb) gc_kernelCall([&] { return PK_ENTITY_delete(1, &tb); });
  if (code != 0) return 0;
  for (int i = 0; i < n; ++i) {
    const int kind = records[i].kind;
    if (kind == 4 || kind == 5 || kind == 6) {
      clash = 1;
      // The first clash ends the scan, so touch reflects only the records before it.
      break;
    }
    if ((kind == 1 || kind == 7) && touch) *touch = 1;
  }
  if (records) gc_kernelCall([&] { return PK_MEMORY_free(records); });
  return n;
}
