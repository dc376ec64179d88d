#include "kernel/src/topology/ShapeIndex.h"

#include <cstdint>

#include "kernel/src/topology/MovingAppend.h"
#include "kernel/src/topology/ShapeKey.h"

namespace noxk {

namespace {

// TShapes are allocated on 16-byte boundaries: mix the low bits in.
std::size_t mixed(std::uint64_t x) {
  x ^= x >> 29;
  x *= 0xbf58476d1ce4e5b9ull;
  x ^= x >> 32;
  return static_cast<std::size_t>(x);
}

// Whether n entries leave a table of the given size at most seven tenths full.
bool fits(std::size_t n, std::size_t slots) { return n * 10 <= slots * 7; }

}  // namespace

std::size_t ShapeIndex::hashOf(const TopoDS_Shape& s) { return mixed(hashSame(s)); }

std::size_t ShapeIndex::hashOf(const Slot& slot) const {
  if (slot.location < 0) return mixed(std::hash<const void*>()(slot.tshape));
  TopoDS_Shape s;
  s.TShape(static_cast<TopoDS_TShape*>(const_cast<void*>(slot.tshape)));
  s.Location(locations_[static_cast<std::size_t>(slot.location)]);
  return hashOf(s);
}

bool ShapeIndex::holds(const Slot& slot, const TopoDS_Shape& s) const {
  if (slot.tshape != s.TShape().get()) return false;
  if (slot.location < 0) return s.Location().IsIdentity();
  return locations_[static_cast<std::size_t>(slot.location)].IsEqual(s.Location());
}

int ShapeIndex::find(const TopoDS_Shape& s) const {
  if (slots_.empty() || s.IsNull()) return -1;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hashOf(s) & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (!slot.tshape) return -1;
    if (holds(slot, s)) return slot.index;
  }
}

int ShapeIndex::add(const TopoDS_Shape& s, int next, bool* added) {
  // At most seven tenths full: probes stay short, and the table of a body's
  // thousands of sub-shapes stays small enough to keep in cache while the
  // walk fills it. Four times as large each time: those sub-shapes are moved
  // twice rather than four times on the way.
  if (!fits(used_ + 1, slots_.size())) rehash(slots_.empty() ? 256 : slots_.size() * 4);
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = hashOf(s) & mask;
  for (;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (!slot.tshape) break;
    if (holds(slot, s)) {
      *added = false;
      return slot.index;
    }
  }
  Slot& slot = slots_[i];
  if (!s.Location().IsIdentity()) {
    appendMoving(locations_, s.Location());
    slot.location = static_cast<int>(locations_.size() - 1);
  }
  slot.tshape = s.TShape().get();
  slot.index = next;
  ++used_;
  *added = true;
  return next;
}

void ShapeIndex::reserve(std::size_t n) {
  std::size_t slots = 256;
  while (!fits(n + 1, slots)) slots *= 2;
  if (slots > slots_.size()) rehash(slots);
}

void ShapeIndex::rehash(std::size_t slots) {
  std::vector<Slot> old(slots);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (!slot.tshape) continue;
    std::size_t i = hashOf(slot) & mask;
    while (slots_[i].tshape) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

void ShapeIndex::clear() {
  slots_.clear();
  locations_.clear();
  used_ = 0;
}

}  // namespace noxk
