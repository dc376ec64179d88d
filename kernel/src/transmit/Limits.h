// The bounds a part file must keep, shared by writer and reader. The reader
// needs them against hostile files; the writer checks the same ones, so a
// body that could not be read back is refused at transmit (972) instead of
// being written. Each is set far above anything a real part reaches.
#pragma once

#include <gp_Trsf.hxx>

namespace noxk {
namespace xmt {

// Numbers beyond this are not geometry (OCCT's "infinite" is 2e100).
constexpr double kBig = 1e101;

// Items of one location chain (a real part had 257: a copy placed on a copy
// placed on a copy...). Hashing a located shape walks its whole chain.
constexpr int kMaxChain = 1 << 14;
// Power of one item of a chain.
constexpr int kMaxPower = 1 << 20;

// Depth of topological nesting, vertices at 0 (a compound of compounds of
// ... counts each level).
constexpr int kMaxNesting = 256;

// The work of exploring a shape: TopExp visits every path to every object,
// composing the location of each use it passes, and a map of the shapes it
// meets hashes each one's whole location chain. So a node per path, plus
// for each use the items of its location times the nodes below it. Bounded by the larger of
// a multiple of the objects in the file and a fixed amount, so that a file
// of many placed copies of one shell reads (1,600 copies of a box shell
// need 2.7e5) while a small file cannot ask for unbounded work.
constexpr double kMaxWorkPerObject = 64.0;
constexpr double kMaxWork = 1 << 23;
inline double maxExplorationWork(long long objects) {
  double relative = kMaxWorkPerObject * static_cast<double>(objects + 64);
  return relative > kMaxWork ? relative : kMaxWork;
}

// Trimmed and offset curves and surfaces on trimmed and offset ones: no
// deeper than this.
constexpr int kMaxGeometryDepth = 32;

// A location must move shapes rigidly. Its rotation is accepted when its
// rows are orthonormal to this (single-precision data in imported parts is
// off by about 1e-7; a shear or scale that matters is far beyond), and its
// scale factor within this of 1.
constexpr double kRigidTolerance = 1e-6;

// True when the transform can place shapes: a rotation (no mirror) and a
// translation, finite, within the tolerance above, its form consistent with
// its values (OCCT takes short cuts by form).
bool isPlacement(const gp_Trsf& t);

}  // namespace xmt
}  // namespace noxk
