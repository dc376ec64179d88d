// The one routine through which every modelling operation replaces the shape
// of a body: it carries the tags, identifiers and attributes of the
// sub-entities across with OCCT's history of the operation.
//
// - unchanged sub-shape: keeps its tag, identifier and attributes;
// - modified into one piece: the piece takes the old tag;
// - split into several: the first piece in result order keeps the tag, the
//   others get new tags and copies of the attributes;
// - several merged into one: the result keeps the tag of the first (tagged
//   entities before untagged ones, the kept body's before the consumed
//   ones', then body order); attributes merge by their definition's class;
// - a piece that is an image of a kept body's entity and of a tool's (the
//   overlap of coincident faces): the kept body's entity holds it;
// - deleted: the entity and its attributes are deleted; generated shapes get
//   tags only when a query names them, and no attributes.
// Each piece first has its hidden seams mended (mendSeamVertices,
// SeamSplits.h): the same topology wherever OCCT put the seams, that step
// merged into the history, so joined edges merge and moved rings keep theirs.
// Consumed bodies (Boolean tools) hand their surviving sub-entities, with
// tags and attributes, to the result bodies and then die; what moves gets a
// fresh identifier in its new body.
#pragma once

#include <BRepTools_History.hxx>
#include <TopoDS_Shape.hxx>
#include <memory>
#include <vector>

#include "kernel/src/body/ShapeMoves.h"
#include "kernel/src/core/Session.h"
#include "kernel/src/topology/TopologyView.h"

namespace noxk {

// The inputs' sub-entities as the routine takes them up, read ahead of the
// operation: what an operation makes (a sweep, thousands of shapes) pushes
// its inputs' records out of the cache before the routine would read them.
// The routine takes them while each input's records and view are as they
// were read, and reads them again otherwise; the operation must not change
// its inputs' records in between.
class SourcesAhead {
 public:
  // Throws Aborted when memory is refused (nothing has changed).
  SourcesAhead(Session& s, const std::vector<int>& inputs);
  ~SourcesAhead();
  SourcesAhead(const SourcesAhead&) = delete;
  SourcesAhead& operator=(const SourcesAhead&) = delete;
  struct Read;
  const Read* read() const { return read_.get(); }

 private:
  std::unique_ptr<Read> read_;  // null when an input is no body
};

struct Remodel {
  // The bodies the operation took: the first keeps its tag (and its own
  // attributes) on the piece `keep`; the others are consumed.
  std::vector<int> inputs;
  // The result: one shape per result body, in result order. None: the first
  // input dies too. The bodies get these with their seams mended, which
  // may be other shapes than the ones given here.
  std::vector<TopoDS_Shape> pieces;
  int keep = 0;
  // How the inputs' vertices, edges, faces and solids became the pieces'.
  // Null: every sub-shape is still there as it was.
  Handle(BRepTools_History) history;
  // Instead of a history, for an operation whose inputs' sub-shapes each
  // stay or become one other shape (a sweep's far end): those that moved.
  // Given (even empty), it counts as a history: the seam mend runs as it
  // would with one. Read only where history is null.
  const ShapeMoves* moves = nullptr;
  // Views the caller has made of pieces as given (none, or null where it
  // has not), made without real seams: the routine takes over each one that
  // still fits its piece rather than walking the piece again, and drops the
  // rest.
  mutable std::vector<std::unique_ptr<TopologyView>> views;
  // The inputs' sub-entities read before the operation ran (may be null).
  const SourcesAhead* ahead = nullptr;
};

// Applies the outcome. The result bodies' tags come back in piece order
// (results[keep] is inputs[0]). Throws Aborted when memory is refused, and
// then has changed nothing.
void remodel(Session& s, const Remodel& r, std::vector<int>* results);

}  // namespace noxk
