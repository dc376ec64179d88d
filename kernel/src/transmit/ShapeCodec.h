// The OCCT shape of a part file, in our own records: the transforms and
// locations, the geometry tables (GeomCodec.h), then every topological
// object once (children before the objects that hold them, each use of a
// child with its orientation and location) and the root. What is written
// is exactly what the shape holds: edge and vertex representations, face
// surfaces (or none), tolerances, flags and shared sub-shapes; meshes are
// not written (they are made again when needed).
//
// OCCT's own readers trust the counts in their data (a changed count makes
// them reserve gigabytes), so a received shape is read only by this code,
// which checks each reference, type, count and value first: children must
// be earlier objects of a type their holder can take, locations must be
// rigid, nesting is bounded, and so is the work of exploring the result.
#pragma once

#include "kernel/src/transmit/Encoding.h"

#include <TopoDS_Shape.hxx>

namespace noxk {
namespace xmt {

// Throws Unsupported for topology or geometry it has no record for. The
// number of topological objects written into *objects when given.
void writeShape(Writer& w, const TopoDS_Shape& shape, int* objects = nullptr);
// Throws CorruptData for anything inconsistent. The number of topological
// objects read into *objects when given.
TopoDS_Shape readShape(Reader& r, int* objects = nullptr);

}  // namespace xmt
}  // namespace noxk
