// gcFace_w members that choose loops by their kind: the peripheral loop,
// the loops that are not holes, full cylinders and the neighbours across the
// edges of chosen loops.
#include <vector>

#include "brep/detail/gcWrapperArrays.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcLoop_w.h"
#include "platform/suPtrArray.h"

namespace {

std::vector<gcLoop_w*> loopsOf(const gcFace_w* face) {
  gcLoop_w** loops = nullptr;
  int n = 0;
  face->getLoops(&n, &loops);
  std::vector<gcLoop_w*> out;
  if (loops != nullptr) out.assign(loops, loops + n);
  gc_detail::freeKernelArray(loops);
  return out;
}

}  // namespace

gcLoop_w* gcFace_w::getPeripheralLoop() const {
  for (gcLoop_w* loop : loopsOf(this))
    if (loop->isPeripheral()) return loop;
  return nullptr;
}

int gcFace_w::getNonHoleLoops(suPtrArray* loops) const {
  if (loops == nullptr) return 0;
  std::vector<gcLoop_w*> holes;
  int appended = 0, fins = 0;
  for (gcLoop_w* loop : loopsOf(this)) {
    if (loop->isHole()) {
      holes.push_back(loop);
      continue;
    }
    const int n = loop->getCoEdges(nullptr);
    if (n < 1) continue;
    loops->Add(loop);
    ++appended;
    fins += n;
  }
  // Outer loops of fewer than two coedges bound nothing on their own.
  if (fins < 2) {
    for (gcLoop_w* hole : holes) loops->Add(hole);
    appended += static_cast<int>(holes.size());
  }
  return appended;
}

int gcFace_w::isFullCylinder() const {
  if (!isCylindrical()) return 0;
  return getPeripheralLoop() == nullptr ? 1 : 0;
}

int gcFace_w::getNeighbors(int selector, suPtrArray* faces, suPtrArray* edges,
                           int unique) const {
  if (faces == nullptr) return 0;
  int appended = 0;
  for (gcLoop_w* loop : loopsOf(this)) {
    const bool hole = !loop->isNotHole();
    if ((hole && selector == 0) || (!hole && selector == 1)) continue;
    gcEdge_w** loopEdges = nullptr;
    int n = 0;
    loop->getEdges(&n, &loopEdges);
    for (int i = 0; loopEdges != nullptr && i < n; ++i) {
      gcFace_w* other = loopEdges[i]->getOtherFace(this);
      if (unique != 0 && faces->isIn(other)) continue;
      faces->Add(other);
      if (edges != nullptr) edges->Add(loopEdges[i]);
      ++appended;
    }
    gc_detail::freeKernelArray(loopEdges);
  }
  return appended;
}
