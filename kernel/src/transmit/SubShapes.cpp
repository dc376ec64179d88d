#include "kernel/src/transmit/SubShapes.h"

#include <TopoDS_Iterator.hxx>

namespace noxk {
namespace xmt {

SubShapes::SubShapes(const TopoDS_Shape& shape, int expected) {
  const std::size_t want = expected > 0 ? static_cast<std::size_t>(expected) : 0;
  index_.reserve(want);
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
  bool added = false;
  index_.add(s, size(), &added);
  if (added) shapes_.push_back(s);
  return added;
}

int SubShapes::find(const TopoDS_Shape& s) const { return index_.find(s) + 1; }

}  // namespace xmt
}  // namespace noxk
