// The host's sink for the lines and polylines of a display request, held by
// kind (wireframe, silhouette, hidden, tangent, hatch), with the lines held
// while their visibility is settled and the sub-sinks of assembly instances.
#pragma once

#include "platform/gcBucketLine_c.h"
#include "platform/gcBucketPoly_c.h"
#include "platform/platformExport.h"

#include <map>
#include <memory>
#include <vector>

class PLATFORM_API gcBucket_c {
 public:
  gcBucket_c() = default;
  virtual ~gcBucket_c();
  gcBucket_c(const gcBucket_c&) = delete;
  gcBucket_c& operator=(const gcBucket_c&) = delete;

  // Set by the host: the display quality (25 is the usual), whether smooth
  // edges are drawn in their own style, and (set by hidden-line requests
  // with an eye) whether the view is a perspective one.
  int quality = 25;
  int tangentEdges = 0;
  int perspective = 0;
  // Set by the host: the scale hatch patterns are drawn at in this sink.
  double hatchScale = 1.0;

  // Single lines: start, end, entity, line-type value, style, count word.
  void addWireLine(const mgPoint_c& s, const mgPoint_c& e, int entity, int lineType, int style,
                   int count);
  void addSilhLine(const mgPoint_c& s, const mgPoint_c& e, int entity, int lineType, int style,
                   int count);
  void addTanVLine(const mgPoint_c& s, const mgPoint_c& e, int entity, int lineType, int style,
                   int count);
  void addHiddenLine(const mgPoint_c& s, const mgPoint_c& e, int entity, int lineType, int style,
                     int count);
  void addTanHLine(const mgPoint_c& s, const mgPoint_c& e, int entity, int lineType, int style,
                   int count);
  void addHatchLine(const mgPoint_c& s, const mgPoint_c& e, int entity, int lineType, int count);
  // A line held until its visibility is known; the last word becomes its
  // first code (a hatch dash 1, a hatch gap -1).
  void addScratchLine(const mgPoint_c& s, const mgPoint_c& e, int entity, int lineType, int code);

  // Polylines from n points; arcData (12 doubles) or null.
  void addWireLines(int n, const mgPoint_c* pts, int entity, int lineType, int polyType,
                    const double* arcData, int style);
  void addSilhLines(int n, const mgPoint_c* pts, int entity, int lineType, int polyType,
                    const double* arcData, int style);
  void addTanVLines(int n, const mgPoint_c* pts, int entity, int lineType, int polyType,
                    const double* arcData, int style);
  // Polylines from n held lines (each line's start, then the last end).
  void addWireLines(int n, const gcBucketLine_c* lines, int entity, int lineType, int polyType,
                    const double* arcData, int style);
  void addSilhLines(int n, const gcBucketLine_c* lines, int entity, int lineType, int polyType,
                    const double* arcData, int style);
  void addTanVLines(int n, const gcBucketLine_c* lines, int entity, int lineType, int polyType,
                    const double* arcData, int style);
  void addHiddenLines(int n, const gcBucketLine_c* lines, int entity, int lineType,
                      int polyType, const double* arcData, int style);
  void addTanHLines(int n, const gcBucketLine_c* lines, int entity, int lineType, int polyType,
                    const double* arcData, int style);

  // The held lines, in the order they arrived.
  std::vector<gcBucketLine_c>& heldLines() { return held_; }

  // Every line and polyline received, in order.
  const std::vector<gcBucketPoly_c>& records() const { return records_; }
  int countOf(int kind) const;
  void clear();

  // The sub-sink of an assembly instance (made on first use); -1 and any
  // negative index name this sink itself.
  gcBucket_c* getInstanceBucket(int instance);
  // Host instance records of seven ints: the third is the host's occurrence
  // index, the fourth receives the kernel instance index.
  std::vector<std::vector<int>>& instanceRecords() { return instances_; }

 private:
  void addSingle(int kind, const mgPoint_c& s, const mgPoint_c& e, int entity, int lineType,
                 int style, int count);
  void addPoints(int kind, int n, const mgPoint_c* pts, int entity, int lineType, int polyType,
                 const double* arcData, int style);
  void addHeld(int kind, int n, const gcBucketLine_c* lines, int entity, int lineType,
               int polyType, const double* arcData, int style);

  std::vector<gcBucketPoly_c> records_;
  std::vector<gcBucketLine_c> held_;
  std::map<int, std::unique_ptr<gcBucket_c>> subSinks_;
  std::vector<std::vector<int>> instances_;
};
