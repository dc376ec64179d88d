/*
 * Keeps three lists in step, one slot per distinct shape offered, with the index giving a shape's
 * slot; lookups compute an image on first read and cache it there.
 */
#include "kernel/src/body/ShapeMoves.h"

namespace noxk {

void ShapeMoves::reserve(std::size_t n) {
  index_.reserve(n);
  from_.reserve(n);
  to_.reserve(n);
  asked_.reserve(n);
}

void ShapeMoves::offer(const TopoDS_Shape& from) {
  if (from.IsNull()) return;
  // A refused block, or a shape offered before, leaves the lists as they
  // were: the index names only what they hold.
  const std::size_t n = from_.size();
  // Works wherever the throw came: lists already grown shrink back, the others still hold n.
  auto undo = [&] {
    from_.resize(n);
    to_.resize(n);
    asked_.resize(n);
  };
  bool added = false;
  try {
    from_.push_back(&from);
    to_.emplace_back();
    asked_.push_back(0);
    index_.add(from, static_cast<int>(n), &added);
  } catch (...) {
    undo();
    throw;
  }
  if (!added) undo();
}

const TopoDS_Shape* ShapeMoves::imageAt(std::size_t i) const {
  if (!asked_[i]) {
    const TopoDS_Shape& from = *from_[i];
    TopoDS_Shape to = image_(from);
    if (!to.IsNull() && !to.IsSame(from)) to_[i] = to;
    // Set last, so that if image_ throws the slot is asked again.
    asked_[i] = 1;
  }
  // Points into to_, so a later offer may invalidate it.
  return to_[i].IsNull() ? nullptr : &to_[i];
}

const TopoDS_Shape* ShapeMoves::find(const TopoDS_Shape& from) const {
  const int i = index_.find(from);
  return i < 0 ? nullptr : imageAt(static_cast<std::size_t>(i));
}

Handle(BRepTools_History) ShapeMoves::history() const {
  Handle(BRepTools_History) h = new BRepTools_History;
  // Forces every image not yet asked for.
  for (std::size_t i = 0; i < from_.size(); ++i)
    if (const TopoDS_Shape* to = imageAt(i)) h->AddModified(*from_[i], *to);
  return h;
}

}  // namespace noxk
