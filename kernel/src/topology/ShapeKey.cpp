/*
 * Builds sub-entity keys from shapes turned forward, adding a sense flag for fins and loops.
 */
#include "kernel/src/topology/ShapeKey.h"

#include "kernel/api/nox_tokens.h"

namespace noxk {

namespace {
TopoDS_Shape plain(const TopoDS_Shape& s) { return s.IsNull() ? s : s.Oriented(TopAbs_FORWARD); }
}  // namespace

SubKey shapeKey(int cls, const TopoDS_Shape& s) {
  SubKey k;
  k.cls = cls;
  k.shape = plain(s);
  return k;
}

SubKey finKey(const TopoDS_Shape& edge, const TopoDS_Shape& face, bool forward) {
  SubKey k;
  k.cls = PK_CLASS_fin;
  k.shape = plain(edge);
  k.other = plain(face);
  // A seam gives one face two fins with the same shapes; only sense, 1 and 0, tells them apart.
  k.sense = forward ? 1 : 0;
  return k;
}

SubKey loopKey(const TopoDS_Shape& wire, const TopoDS_Shape& firstEdge, bool forward) {
  SubKey k;
  k.cls = PK_CLASS_loop;
  k.shape = plain(wire);
  k.other = plain(firstEdge);
  k.sense = forward ? 1 : 0;
  return k;
}

SubKey voidRegionKey() {
  SubKey k;
  // Both shapes stay null, which TopologyView::indexOf reads as region 0.
  k.cls = PK_CLASS_region;
  return k;
}

}  // namespace noxk
