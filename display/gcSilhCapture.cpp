/*
 * Gathers curve segments into one process-wide list of records. beginSilhCapture stores the face
 * that marks a capture as running and empties the list, gc_silhCaptureSegment appends a record for
 * a curve it accepts, and endSilhCapture resets the face and moves the list out. The segment
 * handler does not look at the face, so when to call it is up to the sender.
 */
#include "display/gcSilhCapture.h"

#include "display/gcGraphicsOutput.h"

#include <utility>

namespace {

gcFace_w* g_face = nullptr;
std::vector<gcSilhSegment_c> g_records;

// Doubles of a captured curve of the line type with count geometry items;
// 0 for a line type that is not captured.
int doublesOf(int lineType, int count) {
  switch (lineType) {
    case GO_LINE_line: return 6;
    case GO_LINE_arc: return 13;
    case GO_LINE_circle: return 7;
    case GO_LINE_ellipse_arc: return 17;
    case GO_LINE_polyline: return count >= 2 ? 3 * count : 0;
    default: return 0;
  }
}

}  // namespace

int gc_isSilhCaptureActive() { return g_face != nullptr ? 1 : 0; }

void gc_silhCaptureOpenSegment(const int*, const int*, const int*, const int*, const double*,
                               const int*, const int*, int* ifail) {
  if (ifail) *ifail = 0;
}

void gc_silhCaptureCloseSegment(const int*, const int*, const int*, const int*, const double*,
                                const int*, const int*, int* ifail) {
  if (ifail) *ifail = 0;
}

void gc_silhCaptureSegment(const int* segtyp, const int*, const int*, const int* ngeom,
                           const double* geom, const int* nlntp, const int* lntp, int* ifail) {
  if (ifail) *ifail = 0;
  // The line type is read from index 1 of lntp, hence the demand for two entries.
  if (!segtyp || *segtyp == 2018 || !geom || !ngeom || !nlntp || *nlntp < 2 || !lntp) return;
  const int lineType = lntp[1];
  // For a polyline *ngeom counts points, so 4 points copy 12 doubles; for the other types it is
  // compared with the doubles needed, so an arc with 12 is dropped.
  const int n = doublesOf(lineType, *ngeom);
  // A fixed layout needs all its doubles.
  if (n == 0 || (lineType != GO_LINE_polyline && *ngeom < n)) return;
  gcSilhSegment_c r;
  r.lineType = lineType;
  r.count = n;
  r.doubles.assign(geom, geom + n);
  g_records.push_back(std::move(r));
}

namespace gc_detail {

bool beginSilhCapture(gcFace_w* face) {
  if (g_face || !face) return false;
  g_face = face;
  g_records.clear();
  return true;
}

std::vector<gcSilhSegment_c> endSilhCapture() {
  g_face = nullptr;
  std::vector<gcSilhSegment_c> out = std::move(g_records);
  // A moved-from vector has no guaranteed content; clearing makes it empty for certain.
  g_records.clear();
  return out;
}

}  // namespace gc_detail
