// Curves, pcurves and surfaces of a part file: three tables, each entry
// written once however many edges and faces share it (so sharing survives
// the round trip), an entry's basis (of a trimmed, offset, extruded or
// revolved entry) always earlier in its table. Index 0 is "none".
//
// The reader checks every value before OCCT sees it: finite numbers,
// directions that are not zero, axes that are not parallel, radii and
// weights in range, degrees, knot sequences and pole counts that agree, a
// basis that lies before its user and nesting no deeper than a few levels.
//
// Frames (the axes of conics and elementary surfaces) and directions come
// back bit for bit: the file holds all three axes of a frame, and the reader
// keeps them as written when they are orthonormal (OCCT's constructors
// would make X orthogonal again, so its last bits, and with them volumes,
// would drift on every round trip). Files of version 1 hold no Y axis; their
// frames are rebuilt as before.
#pragma once

#include "kernel/src/transmit/Encoding.h"

#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>

#include <unordered_map>
#include <vector>

namespace noxk {
namespace xmt {

// Thrown when a part holds something the part file cannot carry (a kind of
// geometry or entity it has no record for); the transmit then fails.
struct Unsupported {};

// A real the reader takes as a coordinate (finite, within kBig) or as a
// tolerance (also not negative); anything else throws Unsupported.
void putCoordinate(Writer& w, double v);
void putNonNegative(Writer& w, double v);

class GeomWriter {
 public:
  // The entry's index, adding it (and its basis) when it is new; 0 for null.
  int curve(const Handle(Geom_Curve)& c);
  int pcurve(const Handle(Geom2d_Curve)& c);
  int surface(const Handle(Geom_Surface)& s);
  // The three tables: curves, pcurves, surfaces. Nothing may be added after.
  void write(Writer& w);

 private:
  int derivedDepth(const Standard_Transient* basis);
  int add(const Standard_Transient* entry, int index, int depth);
  // curve and pcurve, over the classes of their dimension.
  template <class Dim>
  int addCurve(const Handle(typename Dim::Curve)& c, std::vector<Handle(typename Dim::Curve)>* table,
               std::vector<int>* kinds);

  std::vector<Handle(Geom_Curve)> curves_;
  std::vector<Handle(Geom2d_Curve)> pcurves_;
  std::vector<Handle(Geom_Surface)> surfaces_;
  std::vector<int> curveKinds_, pcurveKinds_, surfaceKinds_;  // record kinds, as the tables
  std::unordered_map<const Standard_Transient*, int> index_;
  std::unordered_map<const Standard_Transient*, int> depth_;  // of trimmed and offset entries
  bool written_ = false;
};

class GeomReader {
 public:
  void read(Reader& r);
  // An index read from the file: 0 gives null unless `required`.
  Handle(Geom_Curve) curve(Reader& r, bool required) const;
  Handle(Geom2d_Curve) pcurve(Reader& r, bool required) const;
  Handle(Geom_Surface) surface(Reader& r, bool required) const;

 private:
  std::vector<Handle(Geom_Curve)> curves_;
  std::vector<Handle(Geom2d_Curve)> pcurves_;
  std::vector<Handle(Geom_Surface)> surfaces_;
  std::vector<int> curveDepth_, pcurveDepth_, surfaceDepth_;
};

}  // namespace xmt
}  // namespace noxk
