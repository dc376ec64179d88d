#include "display/gcDisplayState.h"

#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "platform/gcBucket_c.h"
#include "platform/mgBBox_c.h"

#include <algorithm>

namespace {

// The arcs of a request are drawn this finely unless the body's size asks
// for less.
constexpr double kDefaultHiddenLineTol = 0.0001;
// A sink that is missing draws at the usual quality.
constexpr int kDefaultQuality = 25;

gcBucket_c* g_globalSink = nullptr;
gcBucket_c* g_currentSink = nullptr;
double g_hiddenLineTol = kDefaultHiddenLineTol;
int g_lineMode = 0;
int g_hatchOnly = 0;

}  // namespace

gcBucket_c* gc_getCurrentBucket() { return g_currentSink; }

void gc_selectInstanceBucket(int instance) {
  g_currentSink = g_globalSink ? g_globalSink->getInstanceBucket(instance) : nullptr;
}

void gc_setCurrentBucket(gcBucket_c* sink) {
  g_globalSink = sink;
  g_currentSink = sink;
  if (!sink) g_hiddenLineTol = kDefaultHiddenLineTol;
}

double gc_getHiddenLineTolerance() { return g_hiddenLineTol; }

void gc_SetGoLineMode(int mode) { g_lineMode = mode; }
int gc_GetGoLineMode() { return g_lineMode; }
void gc_GoHatchOnlyOn() { g_hatchOnly = 1; }
void gc_GoHatchOnlyOff() { g_hatchOnly = 0; }
int gc_GoHatchOnly() { return g_hatchOnly; }

double gc_displayToleranceForSize(double size) {
  if (size < 1e-8) return 1e-8;
  const int q = g_currentSink ? g_currentSink->quality : kDefaultQuality;
  const double t = size * 0.0005 * (1.0 - (q - 25) * 0.0127);
  // Whatever the size, a display never needs more than the bounds give: the
  // upper keeps large parts smooth, the lower keeps facet counts finite.
  if (t > 0.000175) return 0.000175;
  if (t < 5e-7) return 5e-7;
  return t;
}

double gcFindToleranceForBody(gcBody_w* body) {
  mgBBox_c box;
  if (!body || body->getBBox(&box) == 0) return kDefaultHiddenLineTol;
  const double d = box.diagonalLength();
  gc_detail::setHiddenLineToleranceForSize(d);
  return gc_displayToleranceForSize(d);
}

double gcFindToleranceForFace(gcFace_w* face) {
  mgBBox_c box;
  if (!face || face->getBBox(&box) == 0) return kDefaultHiddenLineTol;
  return gc_displayToleranceForSize(box.diagonalLength());
}

namespace gc_detail {

gcBucket_c* globalBucket() { return g_globalSink; }
void setHiddenLineTolerance(double t) { g_hiddenLineTol = t; }
void setHiddenLineToleranceForSize(double size) {
  if (size >= 1e-8) g_hiddenLineTol = std::min(0.001 * size, kDefaultHiddenLineTol);
}

}  // namespace gc_detail
