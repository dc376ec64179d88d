// The process-wide state of one display request. The graphics-output
// callbacks receive no context from the request that made the kernel render,
// so the request leaves it here before the kernel call and clears it after.
// Unguarded: the host makes one display request at a time, and the kernel
// calls the callbacks on the requesting thread.
#pragma once

#include "session/gcExport.h"

class gcBucket_c;
class gcBody_w;
class gcFace_w;

// The sink received segments are written to (may be null): the request's
// sink or its sub-sink of one assembly instance.
GC_API gcBucket_c* gc_getCurrentBucket();
// Makes the current sink the request sink's sub-sink of the instance (-1:
// the request sink itself); with no request sink it becomes null.
GC_API void gc_selectInstanceBucket(int instance);
// Sets the request sink and the current sink; null also puts the hidden-line
// tolerance back to 0.0001.
GC_API void gc_setCurrentBucket(gcBucket_c* sink);
// The chord tolerance with which received arcs and ellipses are drawn.
GC_API double gc_getHiddenLineTolerance();
// 1: received lines go straight to the sink's line lists; otherwise they are
// held until their visibility arrives.
GC_API void gc_SetGoLineMode(int mode);
GC_API int gc_GetGoLineMode();
// While on, the receiver takes only hatch and visibility segments.
GC_API void gc_GoHatchOnlyOn();
GC_API void gc_GoHatchOnlyOff();
GC_API int gc_GoHatchOnly();
// Display tolerance for a size at the current sink's quality (25 without a
// sink): 1e-8 below a size of 1e-8, else size x 0.0005 x (1 - (q - 25) x
// 0.0127) held within [5e-7, 0.000175].
GC_API double gc_displayToleranceForSize(double size);
// The display tolerance of a body from its box diagonal; also sets the
// hidden-line tolerance to min(0.001 x diagonal, 0.0001) for a diagonal of
// at least 1e-8. 0.0001, and nothing else changed, when the box fails.
GC_API double gcFindToleranceForBody(gcBody_w* body);
// The same for a face; the hidden-line tolerance is left alone.
GC_API double gcFindToleranceForFace(gcFace_w* face);

namespace gc_detail {

// The request sink without the instance selection.
GC_API gcBucket_c* globalBucket();
GC_API void setHiddenLineTolerance(double t);
// The hidden-line tolerance that goes with a box diagonal (unchanged below
// 1e-8).
GC_API void setHiddenLineToleranceForSize(double size);

}  // namespace gc_detail

// One display request's sinks for a scope: set on entry, and on leaving
// (however the scope ends) both sinks null and the hidden-line tolerance
// back to 0.0001.
class gcDisplayRequest_c {
 public:
  explicit gcDisplayRequest_c(gcBucket_c* sink) { gc_setCurrentBucket(sink); }
  ~gcDisplayRequest_c() { gc_setCurrentBucket(nullptr); }
  gcDisplayRequest_c(const gcDisplayRequest_c&) = delete;
  gcDisplayRequest_c& operator=(const gcDisplayRequest_c&) = delete;
};

// Sets the line mode for a scope and restores the mode it found.
class gcLineModeScope_c {
 public:
  explicit gcLineModeScope_c(int mode) : saved_(gc_GetGoLineMode()) { gc_SetGoLineMode(mode); }
  ~gcLineModeScope_c() { gc_SetGoLineMode(saved_); }
  gcLineModeScope_c(const gcLineModeScope_c&) = delete;
  gcLineModeScope_c& operator=(const gcLineModeScope_c&) = delete;

 private:
  int saved_;
};
