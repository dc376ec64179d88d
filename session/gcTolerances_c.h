// One set of the library's tolerances. -1.0 means "not set": a reader then
// uses its own value. Setters store what they are given, unchecked.
#pragma once

#include "session/gcExport.h"

// Seven independent values: no setter touches another field, so they may be set in any order.
class GC_API gcTolerances_c {
 public:
  gcTolerances_c();

  double getBCurveOutputTol() const { return bCurveOutputTol_; }
  void setBCurveOutputTol(double t) { bCurveOutputTol_ = t; }
  double getBCurveNonRationalOutputTol() const { return bCurveNonRationalOutputTol_; }
  void setBCurveNonRationalOutputTol(double t) { bCurveNonRationalOutputTol_ = t; }
  // Starts at 0.0, which is a stored value and not the -1.0 mark for "not set".
  double getUVCurveOutputTol() const { return uvCurveOutputTol_; }
  void setUVCurveOutputTol(double t) { uvCurveOutputTol_ = t; }
  double getInitGapBoundWidth() const { return initGapBoundWidth_; }
  void setInitGapBoundWidth(double t) { initGapBoundWidth_ = t; }
  // Hands back the raw field, so the caller has to test for -1.0 before using the result as a
  // tolerance; the same holds for the two getters below.
  double getSurfChordTessellationTol() const { return surfChordTessellationTol_; }
  void setSurfChordTessellationTol(double t) { surfChordTessellationTol_ = t; }
  double getSurfAngularTessellationTol() const { return surfAngularTessellationTol_; }
  void setSurfAngularTessellationTol(double t) { surfAngularTessellationTol_ = t; }
  double getCurveChordTessellationTol() const { return curveChordTessellationTol_; }
  void setCurveChordTessellationTol(double t) { curveChordTessellationTol_ = t; }

 private:
  double bCurveOutputTol_;
  double bCurveNonRationalOutputTol_;
  double uvCurveOutputTol_;
  double initGapBoundWidth_;
  // This field and the next two start at -1.0; storing -1.0 again through a setter returns them to
  // "not set".
  double surfChordTessellationTol_;
  double surfAngularTessellationTol_;
  double curveChordTessellationTol_;
};
