// Whether a sheet is a sliver: too thin or too small to be sewn at the
// user's gap width.
#include "brep/gcEdge_w.h"
#include "brep/gcSheet_w.h"
#include "session/gcArrayKeeper_c.h"
#include "session/gcEnvironment_c.h"

#include <algorithm>
#include <vector>

namespace {

// Sliver factors, in units of the gap width t.
constexpr double kLongEdge = 1.0;        // an edge is long beyond 1 t
constexpr double kRatioLimit = 5.0;      // two long edges of four: longest / shortest
constexpr double kAreaLimit = 30.0;      // three or four edges: area below 30 t^2
constexpr double kPerimeterLimit = 4.0;  // two edges: perimeter below 4 t
constexpr double kMeanWidth = 1.0;       // two edges: mean width below 1 t
constexpr double kTwoEdgeArea = 20.0;    // two edges: area below 20 t^2
constexpr double kAccuracy = -1.0;       // the kernel's default accuracy

}  // namespace

int gcSheet_w::canSheetBeSewn() {
  if (getNumberFaces() != 1) return 1;
  int n = 0;
  gcEdge_w** edges = nullptr;
  getEdges(&n, &edges);
  gcArrayKeeper_c keeper(edges);
  if (n < 2 || n > 4 || edges == nullptr) return 1;
  const double t = gcEnvironment_c::get()->getUserTolerances().getInitGapBoundWidth();
  std::vector<double> lengths;
  for (int i = 0; i < n; ++i) {
    double length = 0.0;
    if (!edges[i]->getLength(&length, kAccuracy, nullptr)) length = 0.0;
    lengths.push_back(length);
  }
  double area = 0.0;
  const bool hasArea =
      calcMprop(&area, kAccuracy, nullptr, nullptr, nullptr, nullptr, nullptr) != 0;

  if (n == 2) {
    const double p = lengths[0] + lengths[1];
    if (!(p > 0.0)) return 1;
    if (p < kPerimeterLimit * t) return 0;
    if (!hasArea) return 1;
    const bool thin = kMeanWidth * t > area / (p / 2.0);
    const bool small = area < kTwoEdgeArea * t * t;
    return thin || small ? 0 : 1;
  }
  const int longEdges = static_cast<int>(
      std::count_if(lengths.begin(), lengths.end(), [t](double l) { return l > kLongEdge * t; }));
  const double shortest = *std::min_element(lengths.begin(), lengths.end());
  const double longest = *std::max_element(lengths.begin(), lengths.end());
  if (longEdges >= 3) return 1;
  if (n == 4 && longEdges == 2 && shortest > 0.0 && longest / shortest < kRatioLimit) return 1;
  return hasArea && area < kAreaLimit * t * t ? 0 : 1;
}
