// The graphics-output callbacks of the frustrum (slots 6 to 11): the kernel
// calls them on the requesting thread, inside a rendering call. Each makes
// the thread the kernel lock's owner for its duration, so the kernel queries
// it makes neither enter nor leave the lock. Every argument comes by
// address; the failure code is last and set to 0 first.
//
// They accept the kernel's segments and draw nothing yet.
#pragma once

#include "session/gcExport.h"

// Segment types the kernel opens segments with.
enum gcGoSegmentType_e {
  GO_SEGMENT_body = 2003,
  GO_SEGMENT_edge = 2006,
  GO_SEGMENT_silhouette = 2007,
  GO_SEGMENT_planar_hatch = 2008,
  GO_SEGMENT_parametric_hatch = 2012,
  GO_SEGMENT_face = 2017,
  GO_SEGMENT_mangled_facet = 2022
};

// Failure code of a segment the receiver cannot take.
constexpr int GO_FAIL_bad_segment = -1011;

// One segment: -1011 for a malformed facet, 0 for any other type.
GC_API void gc_GoSegment(const int* segtyp, const int* ntags, const int* tags,
                         const int* ngeom, const double* geom, const int* nlntp,
                         const int* lntp, int* ifail);
// Opens a segment of one of the types 2003, 2006, 2007, 2008, 2012, 2017;
// any other type gives -1011 (the segment still counts as open).
GC_API void gc_GoOpenSegment(const int* segtyp, const int* ntags, const int* tags,
                             const int* ngeom, const double* geom, const int* nlntp,
                             const int* lntp, int* ifail);
// Closes the innermost open segment; 0.
GC_API void gc_GoCloseSegment(const int* segtyp, const int* ntags, const int* tags,
                              const int* ngeom, const double* geom, const int* nlntp,
                              const int* lntp, int* ifail);

// Pixel output is not used: the three set 0 and do nothing else.
GC_API void gc_GoPixels(const int* a, const int* b, const int* c, const double* d, int* ifail);
GC_API void gc_GoOpenPixels(const int* a, const int* b, const int* c, const double* d,
                            int* ifail);
GC_API void gc_GoClosePixels(const int* a, const int* b, const int* c, const double* d,
                             int* ifail);
