// The key of a sub-entity of a body: which OCCT sub-shape (or use of one) a
// tag stands for. Keys ignore orientation, so reversing a body (or a face
// turning round in an operation) leaves every key as it was; the oriented
// shape is read from the body's current topology when it is needed.
#pragma once

#include <TopLoc_Datum3D.hxx>
#include <TopoDS_Shape.hxx>
#include <cstddef>
#include <functional>

namespace noxk {

struct SubKey {
  int cls = 0;         // class token of the sub-entity (5001 vertex ... 5011 region)
  TopoDS_Shape shape;  // face, edge, vertex, shell, solid; the wire of a loop; the
                       // edge of a fin; null for the void region
  TopoDS_Shape other;  // the face of a fin (null in a wire body); the first edge of a loop
  int sense = 0;       // fin: 1 when the edge runs forward in its face (or wire), 0 when reversed

  bool operator==(const SubKey& k) const {
    return cls == k.cls && sense == k.sense && shape.IsSame(k.shape) && other.IsSame(k.other);
  }
  bool operator!=(const SubKey& k) const { return !(*this == k); }
};

// Hashes what IsSame compares: the TShape and the location.
inline std::size_t hashShape(const TopoDS_Shape& s) {
  std::size_t h = std::hash<const void*>()(s.TShape().get());
  if (!s.Location().IsIdentity())
    h ^= static_cast<std::size_t>(s.Location().HashCode(0x7fffffff)) * 0x9e3779b97f4a7c15ull;
  return h;
}

// The same equality hashed for lookups alone: equal locations share their
// first datum and its power (what IsEqual compares first), so those stand
// for the location, where OCCT's own hash walks its whole chain. Two
// locations with one first datum hash alike: fine in a table that compares
// keys, not where the hash itself names a location.
inline std::size_t hashSame(const TopoDS_Shape& s) {
  std::size_t h = std::hash<const void*>()(s.TShape().get());
  const TopLoc_Location& loc = s.Location();
  if (!loc.IsIdentity())
    h ^= (reinterpret_cast<std::size_t>(loc.FirstDatum().get()) +
          static_cast<std::size_t>(static_cast<long long>(loc.FirstPower()))) *
         0x9e3779b97f4a7c15ull;
  return h;
}

struct SubKeyHash {
  std::size_t operator()(const SubKey& k) const {
    std::size_t h = hashSame(k.shape);
    h = h * 31 + hashSame(k.other);
    return h * 31 + static_cast<std::size_t>(k.cls * 2 + k.sense);
  }
};

// Key of a plain sub-shape (face, edge, vertex, shell, solid region).
SubKey shapeKey(int cls, const TopoDS_Shape& s);
// Key of a fin: an edge's use in a face (face null in a wire body).
SubKey finKey(const TopoDS_Shape& edge, const TopoDS_Shape& face, bool forward);
// Key of a loop: its wire and the first visible edge of the loop in that wire
// (one OCCT wire can hold several loops once seams are hidden).
SubKey loopKey(const TopoDS_Shape& wire, const TopoDS_Shape& firstEdge, bool forward);
// The outer void region every body has.
SubKey voidRegionKey();

}  // namespace noxk
