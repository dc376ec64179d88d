#include "geometry/mgGenXform_c.h"

#include "geometry/detail/gcKernelTemp.h"
#include "geometry/gcTransf.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"

#include <cmath>

using gc_detail::KernelTemp;

namespace {

// A factor this close to 1 scales a point 1e3 away by less than the point
// tolerance of the value types.
constexpr double kUnitFactorTolerance = 1e-8;

// The transform `first` then `then`, or 0 when the kernel refuses.
int compose(int first, int then) {
  PK_TRANSF_t result = 0;
  if (gc_kernelCall([&] { return PK_TRANSF_transform(first, then, &result); }) != KERR_ok)
    return 0;
  return result;
}

}  // namespace

mgGenXform_c::mgGenXform_c() : factors_{1.0, 1.0, 1.0} {}

mgGenXform_c::mgGenXform_c(const mgXform_c& rigid) : rigid_(rigid), factors_{1.0, 1.0, 1.0} {}

mgGenXform_c::mgGenXform_c(const mgGenXform_c& other)
    : rigid_(other.rigid_),
      frame_(other.frame_),
      factors_{other.factors_[0], other.factors_[1], other.factors_[2]} {}

mgGenXform_c& mgGenXform_c::operator=(const mgGenXform_c& other) {
  rigid_ = other.rigid_;
  frame_ = other.frame_;
  for (int i = 0; i < 3; ++i) factors_[i] = other.factors_[i];
  return *this;
}

mgGenXform_c::~mgGenXform_c() = default;

bool mgGenXform_c::factorsValid(const double* factors) {
  for (int i = 0; i < 3; ++i)
    if (!(factors[i] >= minFactor && factors[i] <= maxFactor)) return false;  // NaN too
  return true;
}

int mgGenXform_c::isScaleIdentity() const {
  for (double f : factors_)
    if (!(std::fabs(1.0 - f) <= kUnitFactorTolerance)) return 0;
  return 1;
}

int mgGenXform_c::set(const mgXform_c* rigid, const mgXform_c* frame, const double* factors) {
  if (factors && !factorsValid(factors)) return 0;
  if (rigid) {
    rigid_ = *rigid;
    frame_ = mgXform_c();
    for (double& f : factors_) f = 1.0;
  }
  if (factors)
    for (int i = 0; i < 3; ++i) factors_[i] = factors[i];
  if (frame) frame_ = *frame;
  return 1;
}

mgGenXform_c* mgGenXform_c::create(const mgXform_c* rigid, const mgXform_c* frame,
                                   const double* factors) {
  if (factors && !factorsValid(factors)) return nullptr;
  mgGenXform_c* x = rigid ? new mgGenXform_c(*rigid) : new mgGenXform_c();
  if (frame) x->frame_ = *frame;
  if (factors)
    for (int i = 0; i < 3; ++i) x->factors_[i] = factors[i];
  return x;
}

void mgGenXform_c::getGenGLData(double out[16]) const {
  if (!out) return;
  if (isScaleIdentity()) {
    rigid_.getGLData(out);
    return;
  }
  // Scale along the frame's axes: into the frame, scale, back out.
  PK_TRANSF_sf_t diag{};
  for (int i = 0; i < 3; ++i) diag.matrix[i][i] = factors_[i];
  diag.matrix[3][3] = 1.0;
  KernelTemp scale;
  if (gc_kernelCall([&] { return PK_TRANSF_create(&diag, scale.out()); }) != KERR_ok) return;

  const mgXform_c frameInverse = frame_.inverse();
  KernelTemp toFrame, fromFrame;
  if (!gc_makeTransf(&frameInverse, toFrame.out()) || !gc_makeTransf(&frame_, fromFrame.out()))
    return;
  KernelTemp inFrame(compose(toFrame.get(), scale.get()));
  if (!inFrame.get()) return;
  KernelTemp whole(compose(inFrame.get(), fromFrame.get()));
  if (!whole.get()) return;

  if (!rigid_.isIdentity()) {
    KernelTemp rigid;
    if (!gc_makeTransf(&rigid_, rigid.out())) return;
    KernelTemp placed(compose(whole.get(), rigid.get()));
    if (!placed.get()) return;
    whole.reset(placed.release());
  }

  PK_TRANSF_sf_t m{};
  if (gc_kernelCall([&] { return PK_TRANSF_ask(whole.get(), &m); }) != KERR_ok) return;
  // The kernel keeps a scale as 1/s in the last entry; a drawing interface
  // wants it folded into the matrix, as getGLData gives it.
  const double w = m.matrix[3][3];
  if (!std::isfinite(w) || w == 0.0) return;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) out[4 * c + r] = m.matrix[r][c] / w;
}
