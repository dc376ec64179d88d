// The demo's display part: a host-side sink that writes the facets of a part
// as an STL file and its hidden-line picture as an SVG file.
#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/gcBucket_c.h"
#include "platform/gcFacetContainer_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgXform_c.h"
#include "session/gcEntityArray_c.h"
#include "session/gcTag.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// The sink as a host keeps it, able to write what it received.
class FileSink : public gcBucket_c {
 public:
  // Every facet of the body's stored tessellation; the number written, or
  // -1 when the file cannot be made.
  static int writeStl(gcBody_w* body, const char* path) {
    std::FILE* f = std::fopen(path, "w");
    if (!f) return -1;
    std::fprintf(f, "solid part\n");
    int n = 0;
    gcEntityArray_c faces;
    const int count = body->getFaces(&faces);
    for (int i = 0; i < count; ++i) {
      // A face without a container is skipped, so the count returned covers only the faces that
      // have facets.
      const gcFacetContainer_c* c = faces.at<gcFace_w>(i)->getFacetContainer(body);
      if (!c) continue;
      // Index of the current strip's first vertex. Strips lie one after another in positions, so
      // after a strip of 5 vertices the next starts at 5.
      int at = 0;
      for (int size : c->stripSizes) {
        // A strip of n vertices gives n - 2 triangles, and none when n is below 3. From vertex 0
        // they are (0, 1, 2), (2, 1, 3), (2, 3, 4), which keeps one winding throughout.
        for (int k = 0; k + 2 < size; ++k) {
          // Strips turn every other triangle round.
          const int a = at + k + (k % 2), b = at + k + 1 - (k % 2), d = at + k + 2;
          const float* p[3] = {&c->positions[3 * a], &c->positions[3 * b], &c->positions[3 * d]};
          const float u[3] = {p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
          const float v[3] = {p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
          // The cross product of two edges, so the normal follows the winding of the vertices
          // written below.
          float nn[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                         u[0] * v[1] - u[1] * v[0]};
          const float len = std::sqrt(nn[0] * nn[0] + nn[1] * nn[1] + nn[2] * nn[2]);
          // A degenerate triangle has length 0; its normal stays 0 0 0 instead of being divided by
          // zero.
          if (len > 0) for (float& x : nn) x /= len;
          std::fprintf(f, " facet normal %g %g %g\n  outer loop\n", nn[0], nn[1], nn[2]);
          for (const float* q : p) std::fprintf(f, "   vertex %g %g %g\n", q[0], q[1], q[2]);
          std::fprintf(f, "  endloop\n endfacet\n");
          ++n;
        }
        at += size;
      }
    }
    std::fprintf(f, "endsolid part\n");
    std::fclose(f);
    return n;
  }

  // The lines received, projected by the view: visible ones solid, hidden
  // ones dashed. The number of lines written, or -1.
  int writeSvg(const mgXform_c& view, const char* path) const {
    std::FILE* f = std::fopen(path, "w");
    if (!f) return -1;
    const mgMatrix_c r = view.getMatrix();
    // Picture x and y are the point's dot products with columns 0 and 1 of the rotation. y is
    // negated because SVG's y axis points down.
    auto project = [&](const mgPoint_c& p, double* x, double* y) {
      *x = p.x() * r.getRow(0).x() + p.y() * r.getRow(1).x() + p.z() * r.getRow(2).x();
      *y = -(p.x() * r.getRow(0).y() + p.y() * r.getRow(1).y() + p.z() * r.getRow(2).y());
    };
    // The limits start inside out, so the first point replaces all four.
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    for (const gcBucketPoly_c& rec : records())
      for (const mgPoint_c& p : rec.points) {
        double x, y;
        project(p, &x, &y);
        lo[0] = std::min(lo[0], x), lo[1] = std::min(lo[1], y);
        hi[0] = std::max(hi[0], x), hi[1] = std::max(hi[1], y);
      }
    // The margin is 5% of the larger extent; the tiny addend keeps it positive when all points
    // coincide. A 40 x 30 picture gets a margin of 2 and a 44 x 34 viewBox.
    const double margin = 0.05 * std::max(hi[0] - lo[0], hi[1] - lo[1]) + 1e-9;
    std::fprintf(f,
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"%g %g %g %g\" "
                 "width=\"800\" height=\"600\">\n",
                 lo[0] - margin, lo[1] - margin, hi[0] - lo[0] + 2 * margin,
                 hi[1] - lo[1] + 2 * margin);
    // Stroke width is in viewBox units, so it scales with the part: a viewBox 44 wide gives 0.132.
    const double w = 0.003 * (hi[0] - lo[0] + 2 * margin);
    int n = 0;
    for (const gcBucketPoly_c& rec : records()) {
      // Two kinds count as hidden and are drawn grey and dashed; other kinds are solid, with
      // silhouettes in a colour of their own.
      const bool hidden = rec.kind == BUCKET_hidden || rec.kind == BUCKET_tanHidden;
      std::fprintf(f, "<polyline fill=\"none\" stroke=\"%s\" stroke-width=\"%g\"%s points=\"",
                   hidden ? "#888" : rec.kind == BUCKET_silhouette ? "#036" : "#000", w,
                   hidden ? " stroke-dasharray=\"1,0.6\"" : "");
      for (const mgPoint_c& p : rec.points) {
        double x, y;
        project(p, &x, &y);
        std::fprintf(f, "%g,%g ", x, y);
      }
      std::fprintf(f, "\"/>\n");
      ++n;
    }
    std::fprintf(f, "</svg>\n");
    std::fclose(f);
    return n;
  }
};

}  // namespace

void demoDisplay(gcBody_w* part) {
  // writeStl reads the tessellation stored with the body, so it runs only after tessellate
  // succeeds. The hidden-line picture below is made either way.
  if (part->tessellate(10, nullptr, nullptr, 0.0, 0, 0)) {
    const int n = FileSink::writeStl(part, "demo_part.stl");
    std::printf("display: %d facets written to demo_part.stl\n", n);
  } else {
    std::printf("display: tessellation failed\n");
  }
  // An isometric view: the viewer along (1, -1, 1).
  const double s2 = 1 / std::sqrt(2.0), s3 = 1 / std::sqrt(3.0), s6 = 1 / std::sqrt(6.0);
  // The columns are the picture's right, up and towards-viewer axes, at right angles and of length
  // 1. The point (1, 1, 0) lands at x = 1.414, y = 0, and (0, 0, 1) lands straight above the
  // origin.
  const double m[9] = {s2, -s6, s3, s2, s6, -s3, 0, 2 * s6, s3};
  mgXform_c view(m, mgVector_c(0, 0, 0), 1.0);
  FileSink sink;
  // The same view goes to writeSvg, because the projection must match the direction for which
  // visibility was worked out.
  part->generateHiddenLines(&sink, &view, nullptr, nullptr, nullptr);
  if (sink.writeSvg(view, "demo_part_hidden.svg") < 0)
    std::printf("display: demo_part_hidden.svg could not be written\n");
  else
    std::printf("display: %d visible %d hidden %d silhouette lines written to demo_part_hidden.svg\n",
              sink.countOf(BUCKET_wire), sink.countOf(BUCKET_hidden),
              sink.countOf(BUCKET_silhouette));
}
