// The graphics-output callbacks of the frustrum (slots 6 to 11): the kernel
// calls them on the requesting thread, inside a rendering call, and they turn
// its segments into records of the current display sink (lines and polylines
// by kind and visibility) and of the facet containers of the tessellation
// being built. Each makes the thread the kernel lock's owner for its
// duration, so the kernel queries it makes neither enter nor leave the lock.
// Every argument comes by address; the failure code is last and set to 0
// first.
#pragma once

#include "session/gcExport.h"

#include <vector>

class gcBucket_c;
class mgPoint_c;

// Segment types of the kernel's rendering output.
enum gcGoSegmentType_e {
  GO_SEGMENT_body = 2003,
  GO_SEGMENT_edge = 2006,
  GO_SEGMENT_silhouette = 2007,
  GO_SEGMENT_planar_hatch = 2008,
  GO_SEGMENT_parametric_hatch = 2012,
  GO_SEGMENT_facet = 2016,
  GO_SEGMENT_face = 2017,
  GO_SEGMENT_mangled_facet = 2022,
  GO_SEGMENT_visibility = 2023,
  GO_SEGMENT_strip = 2024
};

// Line types of geometry segments (line-type word 1).
enum gcGoLineType_e {
  GO_LINE_line = 3001,          // start, end
  GO_LINE_arc = 3002,           // centre, axis, radius, start, end
  GO_LINE_circle = 3003,        // centre, axis, radius
  GO_LINE_ellipse_arc = 3004,   // centre, major, minor, radii, start, end
  GO_LINE_ellipse = 3005,       // centre, major, minor, radii
  GO_LINE_polyline = 3006       // points; the geometry count is their number
};

// Visibility and style codes.
enum gcGoCode_e {
  GO_CODE_visible = 1006,
  GO_CODE_hidden_persp = 1007,
  GO_CODE_hatch_drawn = 1008,
  GO_CODE_hidden = 1009,
  GO_CODE_tangent = 1014,
  GO_CODE_second_style = 1017
};

// Facet data codes (line-type word 1 of a facet or strip): the vertex groups
// they carry, three doubles per vertex each.
enum gcGoFacetCode_e {
  GO_FACET_positions = 3007,
  GO_FACET_normals = 3008,
  GO_FACET_params = 3016,
  GO_FACET_extra = 3019,
  GO_STRIP_positions = 3011,
  GO_STRIP_normals = 3012,
  GO_STRIP_params = 3018,
  GO_STRIP_extra = 3021
};

// Failure code of a segment the receiver cannot take.
constexpr int GO_FAIL_bad_segment = -1011;

// A full circle (kind 0: centre, axis, radius) or ellipse (kind 1: centre,
// major and minor directions, major and minor radius) waiting for its
// visibility.
struct gcGoConic_s {
  double data[11] = {};
  int kind = 0;
};

// Geometry, visibility, hatch, facet and strip segments into the current
// sink and facet containers. -1011 for a malformed facet (type 2022), and
// for a facet or strip whose code, point count or data do not agree, which
// then stores nothing.
GC_API void gc_GoSegment(const int* segtyp, const int* ntags, const int* tags,
                         const int* ngeom, const double* geom, const int* nlntp,
                         const int* lntp, int* ifail);
// Opens a segment of one of the types 2003, 2006, 2007, 2008, 2012, 2017;
// any other type gives -1011 (the segment still counts as open). Line-type
// word 0, when given, is the assembly instance whose sub-sink receives it.
GC_API void gc_GoOpenSegment(const int* segtyp, const int* ntags, const int* tags,
                             const int* ngeom, const double* geom, const int* nlntp,
                             const int* lntp, int* ifail);
// Closes the segment: lines still held are drawn as visible.
GC_API void gc_GoCloseSegment(const int* segtyp, const int* ntags, const int* tags,
                              const int* ngeom, const double* geom, const int* nlntp,
                              const int* lntp, int* ifail);

// Pixel output is not used: the three set 0 and do nothing else.
GC_API void gc_GoPixels(const int* a, const int* b, const int* c, const double* d, int* ifail);
GC_API void gc_GoOpenPixels(const int* a, const int* b, const int* c, const double* d,
                            int* ifail);
GC_API void gc_GoClosePixels(const int* a, const int* b, const int* c, const double* d,
                             int* ifail);

// Splits count vertex items of a facet or strip into its groups by the
// code's place among codes (1, 2, 3 or 5 groups): positions and normals as
// floats (magnitudes not above FLT_MIN as 0), the first two values of each
// parameter item as doubles, the last two groups of the five skipped.
// Returns the number of groups, or the code itself when it is not one of
// the four.
GC_API int gc_GoUnpackFacets(const double* geom, int count, int code, const int codes[4],
                             std::vector<float>* positions, std::vector<float>* normals,
                             std::vector<double>* params);
// Draws a full circle or ellipse into the sink, starting at the visibility
// point when one is given.
GC_API void gc_GoTessFullConic(const gcGoConic_s& conic, const mgPoint_c* visibilityPoint,
                               gcBucket_c* sink);
// Applies a visibility segment (ncodes codes, then their second codes; n + 1
// points) to the lines the sink holds, completing a pending full conic first.
GC_API void gc_GoApplyVisibility(int ncodes, const int* codes, int ngeom, const double* points,
                                 int conicPending, gcBucket_c* sink, int kind);
// Cuts the held lines at the change points and hands each to the sink by
// its codes; the held lines are emptied.
GC_API void gc_GoSplitAtVisibility(int ncodes, const int* codes, const mgPoint_c* points,
                                   double tol, gcBucket_c* sink, int unused, int silhouette);
// The receiver's trace: takes the text and discards it.
GC_API void gc_GoTrace(const char* format, ...);
