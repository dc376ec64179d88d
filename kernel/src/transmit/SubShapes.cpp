#include "kernel/src/transmit/SubShapes.h"

#include "kernel/src/topology/ShapeKey.h"

#include <TopoDS_Iterator.hxx>

namespace noxk {
namespace xmt {

namespace {

std::size_t slotOf(const TopoDS_Shape& s, std::size_t mask) {
  return (hashShape(s) * 0x9E3779B97F4A7C15ull >> 17) & mask;
}

}  // namespace

SubShapes::SubShapes(const TopoDS_Shape& shape, int expected) {
  std::size_t slots = 256;
  const std::size_t want = expected > 0 ? static_cast<std::size_t>(expected) : 0;
  while (slots < 2 * want + 2) slots *= 2;
  slots_.assign(slots, 0);
  shapes_.reserve(want);
  if (!shape.IsNull()) visit(shape);
}

void SubShapes::visit(const TopoDS_Shape& s) {
  if (!add(s)) return;
  // Orientations and locations composed down the way, as MapShapes takes
  // them.
  for (TopoDS_Iterator it(s); it.More(); it.Next()) visit(it.Value());
}

bool SubShapes::add(const TopoDS_Shape& s) {
  if (2 * (shapes_.size() + 1) > slots_.size()) grow();
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = slotOf(s, mask);
  for (; slots_[i] != 0; i = (i + 1) & mask)
    if (shapes_[static_cast<std::size_t>(slots_[i] - 1)].IsSame(s)) return false;
  shapes_.push_back(s);
  slots_[i] = static_cast<int>(shapes_.size());
  return true;
}

int SubShapes::find(const TopoDS_Shape& s) const {
  if (s.IsNull()) return 0;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = slotOf(s, mask); slots_[i] != 0; i = (i + 1) & mask)
    if (shapes_[static_cast<std::size_t>(slots_[i] - 1)].IsSame(s)) return slots_[i];
  return 0;
}

void SubShapes::grow() {
  std::vector<int> bigger(2 * slots_.size(), 0);
  const std::size_t mask = bigger.size() - 1;
  for (int n : slots_) {
    if (n == 0) continue;
    std::size_t i = slotOf(shapes_[static_cast<std::size_t>(n - 1)], mask);
    while (bigger[i] != 0) i = (i + 1) & mask;
    bigger[i] = n;
  }
  slots_.swap(bigger);
}

}  // namespace xmt
}  // namespace noxk
