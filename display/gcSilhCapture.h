// Capture of silhouette segments: while a face's silhouettes are being
// captured, the graphics-output callbacks hand every segment here instead
// of drawing it, and the silhouette curves the kernel sends are kept as
// records that later become edges.
#pragma once

#include "session/gcExport.h"

#include <vector>

class gcFace_w;

// One captured silhouette curve: its line type and a copy of its doubles
// (three per point for a polyline).
struct gcSilhSegment_c {
  int lineType = 0;
  int count = 0;
  std::vector<double> doubles;
};

// 1 while a capture face is set.
GC_API int gc_isSilhCaptureActive();

// The capture handlers, with the segment callbacks' arguments. Open and
// close do nothing; a segment of line type 3001, 3002, 3003, 3004 or 3006
// with its geometry is recorded, anything else (type 2018 among them) is
// not.
GC_API void gc_silhCaptureOpenSegment(const int* segtyp, const int* ntags, const int* tags,
                                      const int* ngeom, const double* geom, const int* nlntp,
                                      const int* lntp, int* ifail);
GC_API void gc_silhCaptureSegment(const int* segtyp, const int* ntags, const int* tags,
                                  const int* ngeom, const double* geom, const int* nlntp,
                                  const int* lntp, int* ifail);
GC_API void gc_silhCaptureCloseSegment(const int* segtyp, const int* ntags, const int* tags,
                                       const int* ngeom, const double* geom, const int* nlntp,
                                       const int* lntp, int* ifail);

namespace gc_detail {

// Starts capturing for the face, unless a capture runs already (then the
// running one goes on): true when this call started it.
GC_API bool beginSilhCapture(gcFace_w* face);
// Ends the capture and hands over its records.
GC_API std::vector<gcSilhSegment_c> endSilhCapture();

}  // namespace gc_detail
