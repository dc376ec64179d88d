// Positions of sub-shapes, found by what IsSame compares (the TShape and
// the location), for shapes the caller keeps in lists of its own, one list
// per shape type. One open-addressed block holds every entry: numbering the
// thousands of sub-shapes of a body makes no heap node per shape and hashes
// no location that is the identity.
#pragma once

#include <TopLoc_Location.hxx>
#include <TopoDS_Shape.hxx>
#include <cstddef>
#include <vector>

namespace noxk {

class ShapeIndex {
 public:
  // The position of s among the shapes of its type, -1 when absent.
  int find(const TopoDS_Shape& s) const;
  // Adds s at position `next` of its type unless it is there already; the
  // position it has, and through *added whether it is new.
  int add(const TopoDS_Shape& s, int next, bool* added);
  // Room for n shapes without growing on the way.
  void reserve(std::size_t n);
  void clear();

 private:
  // Sixteen bytes: four slots to a cache line. A TShape has one type, so
  // equal TShapes need no type compared, and the hash is made again from
  // the slot when the table grows: a look-up reads the slots and never the
  // shapes themselves.
  struct Slot {
    const void* tshape = nullptr;  // null: empty
    int index = 0;
    int location = -1;  // into locations_, -1 for the identity
  };
  static std::size_t hashOf(const TopoDS_Shape& s);
  std::size_t hashOf(const Slot& slot) const;
  bool holds(const Slot& slot, const TopoDS_Shape& s) const;
  void rehash(std::size_t slots);

  std::vector<Slot> slots_;
  std::vector<TopLoc_Location> locations_;  // the locations that are not the identity
  std::size_t used_ = 0;
};

}  // namespace noxk
