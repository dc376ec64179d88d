// The face of an edge or a vertex that most faces a direction.
#include <cmath>
#include <vector>

#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcVertex_w.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgVector_c.h"
#include "session/gcEntityArray_c.h"
#include "session/gcEntityList_c.h"

namespace {

// A face holds the excluded point when it lies this close to it.
constexpr double kOnFace = 1e-6;

// Whatever is not an edge is cast to a vertex, so callers must pass one of the two.
std::vector<gcFace_w*> facesAround(const gcTopEnt_w* ent) {
  std::vector<gcFace_w*> out;
  if (ent->identity() == gcTopEnt_w::edgeType()) {
    gcEntityArray_c faces;
    const int n = static_cast<const gcEdge_w*>(ent)->getFaces(&faces);
    for (int i = 0; i < n; ++i) out.push_back(faces.at<gcFace_w>(i));
  } else {
    gcEntityList_c faces;
    static_cast<const gcVertex_w*>(ent)->getFaces(&faces);
    for (int i = 0; i < faces.count(); ++i)
      out.push_back(reinterpret_cast<gcFace_w*>(faces.getAt(i)));
  }
  return out;
}

}  // namespace

// Scores each face by |n . dir|, so a normal pointing against dir counts as much as one along it:
// for dir = z, (0, 0, -1) scores 1 and beats (0.6, 0, 0.8) with 0.8. On a tie the earlier face
// stays. The start score of -1 lets a face scoring 0 win, so null means no face was left to score.
gcFace_w* gcTopEnt_w::getExtremeAngleFace(const mgPoint_c& p, const mgUnitVector_c& dir,
                                          mgPoint_c* exclude) {
  gcFace_w* best = nullptr;
  double bestScore = -1.0;
  for (gcFace_w* f : facesAround(this)) {
    if (exclude && f->isPointOn(*exclude, kOnFace)) continue;
    mgVector_c n;
    // A planar face has one normal everywhere; on others it is taken at p.
    if (f->isPlanar()) {
      n = f->normal();
    } else {
      mgUnitVector_c u;
      if (f->getSurfNormal(p, &u, nullptr)) n = u;
    }
    const double score = std::fabs(n % dir);
    if (score > bestScore) {
      bestScore = score;
      best = f;
    }
  }
  return best;
}
