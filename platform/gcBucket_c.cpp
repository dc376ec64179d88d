/*
 * Turns each drawing call into one record, appended to a single list in call order and tagged with
 * the kind the called method stands for. The public add methods mostly just pick that kind;
 * private helpers build the record from two points, a point array or a run of held lines. Scratch
 * lines go to a separate held list and become records only when a caller hands them to an overload
 * that takes lines. Each sub-sink is a full sink with its own lists.
 */
#include "platform/gcBucket_c.h"

gcBucket_c::~gcBucket_c() = default;

// The record keeps its default polyType and has no arc data. Nothing is filtered here: a line
// whose two ends coincide is still recorded.
void gcBucket_c::addSingle(int kind, const mgPoint_c& s, const mgPoint_c& e, int entity,
                           int lineType, int style, int count) {
  gcBucketPoly_c r;
  r.kind = kind;
  r.entity = entity;
  r.lineType = lineType;
  r.style = style;
  r.count = count;
  r.single = true;
  r.points = {s, e};
  records_.push_back(std::move(r));
}

// Leaves single false and count 0, which sets these records apart from those of single-line calls,
// even when only two points are given.
void gcBucket_c::addPoints(int kind, int n, const mgPoint_c* pts, int entity, int lineType,
                           int polyType, const double* arcData, int style) {
  // Fewer than two points make no line, so the call is dropped without a record or an error.
  if (n < 2 || !pts) return;
  gcBucketPoly_c r;
  r.kind = kind;
  r.entity = entity;
  r.lineType = lineType;
  r.polyType = polyType;
  r.style = style;
  if (arcData) {
    r.hasArc = true;
    // Reads exactly twelve doubles, so a non-null arcData must point to at least that many. They
    // are copied, and the caller's array need not outlive the call.
    for (int i = 0; i < 12; ++i) r.arcData[i] = arcData[i];
  }
  r.points.assign(pts, pts + n);
  records_.push_back(std::move(r));
}

// Joins lines end to end into one polyline: 3 lines give 4 points, namely three starts and the
// last end. The end points of the earlier lines are not read, so the run has to be contiguous for
// the shape to be kept. The lines' visibility codes are ignored too; the kind comes from the
// caller.
void gcBucket_c::addHeld(int kind, int n, const gcBucketLine_c* lines, int entity, int lineType,
                         int polyType, const double* arcData, int style) {
  if (n < 1 || !lines) return;
  std::vector<mgPoint_c> pts;
  pts.reserve(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i < n; ++i) pts.push_back(lines[i].getStartPoint());
  pts.push_back(lines[n - 1].getEndPoint());
  // Even one held line yields two points, so the minimum in addPoints is met.
  addPoints(kind, static_cast<int>(pts.size()), pts.data(), entity, lineType, polyType, arcData,
            style);
}

void gcBucket_c::addWireLine(const mgPoint_c& s, const mgPoint_c& e, int entity, int lineType,
                             int style, int count) {
  addSingle(BUCKET_wire, s, e, entity, lineType, style, count);
}
void gcBucket_c::addSilhLine(const mgPoint_c& s, const mgPoint_c& e, int entity, int lineType,
                             int style, int count) {
  addSingle(BUCKET_silhouette, s, e, entity, lineType, style, count);
}
void gcBucket_c::addTanVLine(const mgPoint_c& s, const mgPoint_c& e, int entity, int lineType,
                             int style, int count) {
  addSingle(BUCKET_tanVisible, s, e, entity, lineType, style, count);
}
void gcBucket_c::addHiddenLine(const mgPoint_c& s, const mgPoint_c& e, int entity, int lineType,
                               int style, int count) {
  addSingle(BUCKET_hidden, s, e, entity, lineType, style, count);
}
void gcBucket_c::addTanHLine(const mgPoint_c& s, const mgPoint_c& e, int entity, int lineType,
                             int style, int count) {
  addSingle(BUCKET_tanHidden, s, e, entity, lineType, style, count);
}
void gcBucket_c::addHatchLine(const mgPoint_c& s, const mgPoint_c& e, int entity, int lineType,
                              int count) {
  // Hatch lines take no style from the caller; 0 is the plain one.
  addSingle(BUCKET_hatch, s, e, entity, lineType, 0, count);
}
// Only the ends and the code are kept; entity and line type are dropped, so the caller must supply
// them again when the held lines are turned into a polyline.
void gcBucket_c::addScratchLine(const mgPoint_c& s, const mgPoint_c& e, int entity, int,
                                int code) {
  (void)entity;
  held_.emplace_back(s, e, code);
}

void gcBucket_c::addWireLines(int n, const mgPoint_c* pts, int entity, int lineType,
                              int polyType, const double* arcData, int style) {
  addPoints(BUCKET_wire, n, pts, entity, lineType, polyType, arcData, style);
}
void gcBucket_c::addSilhLines(int n, const mgPoint_c* pts, int entity, int lineType,
                              int polyType, const double* arcData, int style) {
  addPoints(BUCKET_silhouette, n, pts, entity, lineType, polyType, arcData, style);
}
void gcBucket_c::addTanVLines(int n, const mgPoint_c* pts, int entity, int lineType,
                              int polyType, const double* arcData, int style) {
  addPoints(BUCKET_tanVisible, n, pts, entity, lineType, polyType, arcData, style);
}
void gcBucket_c::addWireLines(int n, const gcBucketLine_c* lines, int entity, int lineType,
                              int polyType, const double* arcData, int style) {
  // The held list is not emptied by this; a caller that has finished with its lines removes them
  // through heldLines or clear.
  addHeld(BUCKET_wire, n, lines, entity, lineType, polyType, arcData, style);
}
void gcBucket_c::addSilhLines(int n, const gcBucketLine_c* lines, int entity, int lineType,
                              int polyType, const double* arcData, int style) {
  addHeld(BUCKET_silhouette, n, lines, entity, lineType, polyType, arcData, style);
}
void gcBucket_c::addTanVLines(int n, const gcBucketLine_c* lines, int entity, int lineType,
                              int polyType, const double* arcData, int style) {
  addHeld(BUCKET_tanVisible, n, lines, entity, lineType, polyType, arcData, style);
}
void gcBucket_c::addHiddenLines(int n, const gcBucketLine_c* lines, int entity, int lineType,
                                int polyType, const double* arcData, int style) {
  addHeld(BUCKET_hidden, n, lines, entity, lineType, polyType, arcData, style);
}
void gcBucket_c::addTanHLines(int n, const gcBucketLine_c* lines, int entity, int lineType,
                              int polyType, const double* arcData, int style) {
  addHeld(BUCKET_tanHidden, n, lines, entity, lineType, polyType, arcData, style);
}

// Counts records, not segments: a polyline of 10 points adds 1. Held lines and the records of
// sub-sinks are left out.
int gcBucket_c::countOf(int kind) const {
  int n = 0;
  for (const gcBucketPoly_c& r : records_) n += r.kind == kind ? 1 : 0;
  return n;
}

// Sub-sinks, instance records and the host's settings stay as they are, so pointers from
// getInstanceBucket remain valid.
void gcBucket_c::clear() {
  records_.clear();
  held_.clear();
}

gcBucket_c* gcBucket_c::getInstanceBucket(int instance) {
  if (instance < 0) return this;
  // Indexing the map creates an empty slot for a new instance, which the next test then fills.
  std::unique_ptr<gcBucket_c>& sub = subSinks_[instance];
  if (!sub) {
    sub = std::make_unique<gcBucket_c>();
    // Settings are copied once, at creation. A later change on this sink does not reach existing
    // sub-sinks, so the host sets them before the first request for an instance.
    sub->quality = quality;
    sub->tangentEdges = tangentEdges;
    sub->perspective = perspective;
    sub->hatchScale = hatchScale;
  }
  // This sink keeps ownership; the pointer lasts as long as this sink does.
  return sub.get();
}
