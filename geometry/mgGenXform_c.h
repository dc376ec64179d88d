// A general transform: a rigid transform combined with three scale factors
// along the axes of a scale frame. A point p goes to rigid(F(D(F^-1 p))), F the
// scale frame (local coordinates to model space) and D = diag(factors).
#pragma once

#include "platform/mgXform_c.h"
#include "session/gcExport.h"

class GC_API mgGenXform_c {
 public:
  // Factors outside this range are refused: they would squash or blow up
  // geometry beyond what the kernel's tolerances can follow.
  static constexpr double minFactor = 0.001;
  static constexpr double maxFactor = 1000.0;

  // Identity rigid transform and frame, factors 1.
  mgGenXform_c();
  // The rigid transform given; identity frame, factors 1.
  explicit mgGenXform_c(const mgXform_c& rigid);
  mgGenXform_c(const mgGenXform_c& other);
  mgGenXform_c& operator=(const mgGenXform_c& other);
  ~mgGenXform_c();

  const mgXform_c& getRigid() const { return rigid_; }
  const mgXform_c& getScaleFrame() const { return frame_; }
  const double* getFactors() const { return factors_; }

  // 1 when every factor is within 1e-8 of 1.
  int isScaleIdentity() const;

  // Each argument may be null. Factors outside [minFactor, maxFactor]: 0 and
  // nothing changed. A rigid transform resets the frame to identity and the
  // factors to 1 unless factors come in the same call; given factors and
  // frame are then taken. Returns 1.
  int set(const mgXform_c* rigid, const mgXform_c* frame, const double* factors);

  // A new object built as set() would build it from the defaults; the caller
  // deletes it. Null when the factors are refused.
  static mgGenXform_c* create(const mgXform_c* rigid, const mgXform_c* frame,
                              const double* factors);

  // The 16 numbers of a drawing interface, column by column
  // (out[4c + r] = M[r][c], M[3][3] = 1), of the whole transform. With
  // identity factors they are the rigid transform's own (getGLData); else
  // they are built through kernel transforms. When the kernel cannot build
  // them (a singular frame), out is left unchanged.
  void getGenGLData(double out[16]) const;

 private:
  static bool factorsValid(const double* factors);

  mgXform_c rigid_;
  mgXform_c frame_;
  double factors_[3];
};
