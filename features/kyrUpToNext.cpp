// Up to next: a swept solid that passed through the whole target is ended
// at the first face of the target it meets. The Boolean with the target
// (subtract for a boss, intersect for a cut) usually leaves the piece that
// runs from the profile to that face; when it leaves nothing to choose,
// rays from the profile face find the face and the body is cut there.
#include <cmath>
#include <vector>

#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "features/detail/kyrExtrudeSteps.h"
#include "geometry/gcPlane_w.h"
#include "geometry/gcSurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgBBox_c.h"
#include "platform/uoSelectType_e.h"
#include "session/gcEntityList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

namespace extrude {

namespace {

constexpr unsigned kMsgStillThrough = 11805;  // one piece reaches the far end
constexpr unsigned kMsgSeveralCaps = 10724;   // warning: several pieces hold the cap
constexpr unsigned kMsgNoNextFace = 10177;
constexpr double kRayBack = 1e-6;
constexpr double kLeastHit = 1.5e-6;

bool hasPlanarFaceAt(gcBody_w* body, const mgPoint_c& p, const mgUnitVector_c& d) {
  mgPoint_c at = p;
  mgUnitVector_c n = d;
  return body->getPlanarFace(&at, &n) != nullptr;
}

gcFace_w* planarFaceAt(gcBody_w* body, const mgPoint_c& p, const mgUnitVector_c& d) {
  mgPoint_c at = p;
  mgUnitVector_c n = d;
  return body->getPlanarFace(&at, &n);
}

// The swept body's Boolean with a copy of the target, the pieces into
// pieces; 0 on a kernel failure or no result.
int booleanWithTarget(gcBody_w* target, gcBody_w* swept, int cut, gcEntityList_c* pieces) {
  gcBody_w* copy = target->copy(1, 0);
  if (copy == nullptr) return 0;
  const int body = gc_tagOf(swept), tool = gc_tagOf(copy), nopts = 1;
  const int op = cut ? BOOL_intersect : BOOL_subtract, data = 0;
  int results = 0, n = 0, ifail = 0;
  gc_kernelCall([&] { BOPBYS(&body, &tool, &nopts, &op, &data, &results, &n, &ifail); });
  if (results != 0) {
    std::vector<int> tags(static_cast<std::size_t>(n > 0 ? n : 0));
    const int one = 1;
    int unused = 0;
    gc_kernelCall([&] {
      if (n > 0) GTTGLI(&results, &one, &n, tags.data(), &unused);
      DELIST(&results, &unused);
    });
    pieces->addTags(n, tags.data());
  }
  return ifail == 0 && pieces->count() > 0 ? 1 : 0;
}

void deleteAllBut(gcEntityList_c& pieces, gcBody_w* keep) {
  for (int i = 0; i < pieces.count(); ++i) {
    auto* piece = static_cast<gcBody_w*>(pieces.getAt(i));
    if (piece != keep && piece != nullptr && piece->isValid()) piece->destroy(0);
  }
}

}  // namespace

gcBody_w* cutToNextFace(gcBody_w* target, gcBody_w* swept, const mgPoint_c& p0,
                        const mgUnitVector_c& d, int cut, const mgPoint_c* farPoint,
                        utStatus_c* status) {
  gcEntityList_c pieces;
  if (!booleanWithTarget(target, swept, cut, &pieces)) {
    deleteAllBut(pieces, nullptr);
    return nullptr;
  }
  if (pieces.count() == 1) {
    auto* piece = static_cast<gcBody_w*>(pieces.getAt(0));
    if (cut || farPoint == nullptr || !hasPlanarFaceAt(piece, *farPoint, d)) return piece;
    // The one piece still reaches the far end: the profile stands where no
    // face of the target lies ahead of it.
    piece->destroy(0);
    *status = utStatus_c(kMsgStillThrough, utSeverityFailure);
    return nullptr;
  }
  int withCap = 0;
  gcFace_w* firstCap = nullptr;
  for (int i = 0; i < pieces.count(); ++i) {
    gcFace_w* f = planarFaceAt(static_cast<gcBody_w*>(pieces.getAt(i)), p0, d);
    if (f == nullptr) continue;
    if (withCap++ == 0) firstCap = f;
  }
  if (withCap > 1 && cut == 0) *status = utStatus_c(kMsgSeveralCaps, utSeverityWarning);
  gcFace_w* nearest = firstCap;
  if (nearest == nullptr) {
    double best = 1e100;
    for (int i = 0; i < pieces.count(); ++i) {
      gcFace_w* face = nullptr;
      mgPoint_c hit;
      if (static_cast<gcBody_w*>(pieces.getAt(i))
              ->getFirstRayHit(p0, d, &face, &hit, nullptr, nullptr) &&
          (hit - p0).length() < best) {
        best = (hit - p0).length();
        nearest = face;
      }
    }
  }
  gcBody_w* chosen = nearest != nullptr ? nearest->getBody() : nullptr;
  if (chosen == nullptr) {
    double best = 1e100;
    chosen = static_cast<gcBody_w*>(pieces.getAt(0));
    for (int i = 0; i < pieces.count(); ++i) {
      auto* piece = static_cast<gcBody_w*>(pieces.getAt(i));
      mgBBox_c box;
      double along = 1e100;
      if (piece->getBBox(&box)) along = (box.getCentre() - p0) % d;
      if (along < 0) along = 1e100;
      if (along < best) {
        best = along;
        chosen = piece;
      }
    }
  }
  deleteAllBut(pieces, chosen);
  if (cut == 0 && farPoint != nullptr && hasPlanarFaceAt(chosen, *farPoint, d)) {
    chosen->destroy(0);
    *status = utStatus_c(kMsgNoNextFace, utSeverityFailure);
    return nullptr;
  }
  return chosen;
}

utStatus_c hitBodyWithFace(gcBody_w* body, gcFace_w* face, const mgUnitVector_c& d, int cut,
                           gcFace_w** hitFace, mgPoint_c& sample) {
  *hitFace = nullptr;
  const int tag = gc_tagOf(face);
  double box[4] = {0, 0, 0, 0};
  int ifail = 0;
  gc_kernelCall([&] { ENPBEN(&tag, box, &ifail); });
  gcSurface_w* surface = face->getSurface();
  if (ifail != 0 || surface == nullptr) return utStatus_c(kMsgNoNextFace, utSeverityFailure);
  const double du = (box[1] - box[0]) / 6, dv = (box[3] - box[2]) / 6;
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 5; ++j) {
      const double u = box[0] + i * du, v = box[2] + j * dv;
      if (face->isParmgPointOn(u, v) != 1) continue;
      mgPoint_c p;
      if (!surface->evaluatePoint(u, v, &p)) continue;
      sample = p;
      const mgPoint_c start = p - d * kRayBack;
      gcEntityList_c hits;
      double* distances = nullptr;
      const int n = body->getRayHits(&start, &d, 0.0, uo_GenSelFACES, &hits, distances, nullptr);
      if (n <= 0 || distances == nullptr) {
        delete[] distances;
        continue;
      }
      auto nearestOf = [&] {
        int k = 0;
        for (int m = 1; m < n; ++m)
          if (distances[m] < distances[k]) k = m;
        return k;
      };
      int k = nearestOf();
      // A ray from inside a boss's target crosses an odd number of faces
      // (a cut's, from outside, an even one): the nearest is where it leaves
      // or enters at the profile itself.
      if ((cut == 0 && n % 2 == 1) || (cut != 0 && n % 2 == 0)) {
        const int first = k;
        distances[k] = 1e100;
        k = nearestOf();
        if (k == first) {
          delete[] distances;
          return utStatus_c(kMsgNoNextFace, utSeverityFailure);
        }
      }
      const double at = distances[k];
      gcTopEnt_w* hit = hits.getAt(k);
      delete[] distances;
      if (std::abs(at) >= kLeastHit && hit != nullptr && hit->isFace()) {
        *hitFace = static_cast<gcFace_w*>(hit);
        return utStatus_c();
      }
    }
  return utStatus_c(kMsgNoNextFace, utSeverityFailure);
}

// The swept body cut at the hit face's surface, or failing that at the
// plane across the direction where the ray leaves the face's box.
gcBody_w* trimAtHitFace(gcBody_w* swept, gcFace_w* hitFace, gcFace_w* cap,
                        const mgPoint_c& sample, const mgUnitVector_c& d) {
  gcSurface_w* s = hitFace->getSurface();
  if (s != nullptr)
    if (gcBody_w* kept = swept->trimBySurf(s, cap, nullptr, nullptr)) return kept;
  mgBBox_c box;
  double t0 = 0, t1 = 0;
  if (!hitFace->getBBox(&box) || !box.limitRay(sample, d, t0, t1)) return nullptr;
  gcPlane_w* plane = gcPlane_w::make(sample + d * t1, d);
  if (plane == nullptr) return nullptr;
  gcBody_w* kept = cap->isValid() ? swept->trimBySurf(plane, cap, nullptr, nullptr) : nullptr;
  plane->destroy();
  return kept;
}

utStatus_c upToNextSolid(gcBody_w* target, gcBody_w** swept, gcTopEnt_w* cap,
                         const mgPoint_c& p0, const mgUnitVector_c& d, int cut, int rowIsFree) {
  if (cap == nullptr || !cap->isFace()) return utStatus_c(kMsgNoStartCap, utSeverityFailure);
  mgUnitVector_c along = d;
  gcFace_w* far = (*swept)->getAPlanarFaceWithNormal(&along);
  gcBody_w* copy = (*swept)->copy(1, 0);
  mgPoint_c farPoint;
  const bool useFar = cut == 0 && far != nullptr && rowIsFree;
  if (useFar) farPoint = far->anyPointOn();
  utStatus_c status;
  gcBody_w* ended = cutToNextFace(target, *swept, p0, d, cut, useFar ? &farPoint : nullptr,
                                  &status);
  if (status.getSeverity() == utSeverityFailure) {
    if (copy != nullptr) copy->destroy(0);
    *swept = nullptr;
    return status;
  }
  if (ended != nullptr) {
    if (copy != nullptr) copy->destroy(0);
    *swept = ended;
    return status;
  }
  // The Boolean chose nothing: find the next face by rays from the profile.
  *swept = nullptr;
  if (copy == nullptr) return utStatus_c();
  gcFace_w* start = planarFaceAt(copy, p0, d);
  gcFace_w* hit = nullptr;
  mgPoint_c sample;
  if (start != nullptr) {
    status = hitBodyWithFace(target, start, d, cut, &hit, sample);
    if (hit != nullptr && status.isEmpty()) *swept = trimAtHitFace(copy, hit, start, sample, d);
  }
  if (*swept == nullptr && copy->isValid()) copy->destroy(0);
  return status;
}

}  // namespace extrude
