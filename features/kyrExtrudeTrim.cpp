// Ending a swept body at its end face or surface. The body was swept past
// the end; what is cut off beyond it goes, and the piece that still holds
// the start cap stays. A face is tried as a plane, as a sheet of itself, as
// a cylinder, as its whole surface and as a widened sheet, in that order,
// since each later one reaches farther but cuts less cleanly.
#include <algorithm>
#include <vector>

#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcSheet_w.h"
#include "features/detail/kyrExtrudeSteps.h"
#include "features/gcEndSpec_c.h"
#include "features/kyrExtrude.h"
#include "geometry/gcSurface_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgXformMakers.h"
#include "session/gcAttrib_w.h"
#include "session/gcEntList_w.h"
#include "session/gcEntityList_c.h"
#include "session/gcFaceIdAttrib_w.h"
#include "session/gcKernelLock.h"
#include "session/gcSession.h"
#include "session/gcTag.h"

namespace extrude {

namespace {

// A cap is a planar face found at p0 with the sweep direction as its normal. The point and normal
// go in as local copies because getPlanarFace takes them by non-const pointer.
bool hasStartCap(gcBody_w* body, const mgPoint_c& p0, const mgUnitVector_c& direction) {
  mgPoint_c at = p0;
  mgUnitVector_c normal = direction;
  return body->getPlanarFace(&at, &normal) != nullptr;
}

void moveBody(gcBody_w* body, mgXform_c* move) {
  if (move != nullptr) body->applyXform(*move);
}

// Null for a missing or no longer valid entity, and for one that is neither face nor edge, so
// callers can pass a reference picked before a cut and treat null as the cap being gone.
gcBody_w* ownerOf(gcTopEnt_w* ent) {
  if (ent == nullptr || !ent->isValid()) return nullptr;
  if (ent->isFace()) return static_cast<gcFace_w*>(ent)->getBody();
  if (ent->isEdge()) return static_cast<gcEdge_w*>(ent)->getBody();
  return nullptr;
}

// Every piece but keep is deleted; keep (may be null) stays.
void deleteOthers(gcEntityList_c& pieces, gcBody_w* keep) {
  // With keep null every valid piece goes, which is how the failure paths clean up. The validity
  // test skips entries whose body has already been destroyed.
  for (int i = 0; i < pieces.count(); ++i) {
    auto* piece = static_cast<gcBody_w*>(pieces.getAt(i));
    if (piece != keep && piece != nullptr && piece->isValid()) piece->destroy(0);
  }
  pieces.destroy();
}

bool isCylinder(gcSurface_w* s) { return s->identity() == gcEnt_w::cylinderType(); }
bool isPlane(gcSurface_w* s) { return s->identity() == gcEnt_w::planeType(); }

}  // namespace

// Builds a new sheet body from the given faces, which the caller must destroy or hand to a cut.
// Null when the kernel reports a failure or returns no body.
gcBody_w* sheetOfFaces(int count, gcFace_w** faces) {
  std::vector<int> tags;
  for (int i = 0; i < count; ++i) tags.push_back(gc_tagOf(faces[i]));
  int sheet = 0, ifail = 0;
  gc_kernelCall([&] { CRSHFA(&count, tags.data(), &sheet, &ifail); });
  if (ifail != 0 || sheet == 0) return nullptr;
  auto* body = gc_wrap<gcBody_w>(sheet);
  // The copies are tools, never faces of the part: the host's identities
  // stay with the faces they were given to.
  gcEntityList_c copies;
  body->getFaces(&copies);
  for (int i = 0; i < copies.count(); ++i)
    gcAttrib_w::destroyAllOnEntity(copies.getAt(i), gcFaceIdAttrib_w::faceId_ad);
  return body;
}

// A sheet of the face stretched to the parameter ranges of its surface, so a face covering only
// part of a cylinder's turn comes back as a sheet over the surface's own u and v ranges. The
// ranges are read before the sheet is made, so a surface without them leaves nothing to clean up.
gcBody_w* sheetOfFaceOnUVBox(gcFace_w* face) {
  gcSurface_w* surface = face->getSurface();
  if (surface == nullptr) return nullptr;
  double u[2], v[2];
  int uForm = 0, vForm = 0;
  if (!surface->parameterization(u, v, &uForm, &vForm, nullptr, nullptr, nullptr, nullptr))
    return nullptr;
  gcBody_w* sheet = sheetOfFaces(1, &face);
  if (sheet == nullptr) return nullptr;
  const int tag = gc_tagOf(sheet);
  // Packed in the order low u, high u, low v, high v.
  const double uv[4] = {u[0], u[1], v[0], v[1]};
  int ifail = 0;
  gc_kernelCall([&] { REEDSH(&tag, uv, &ifail); });
  if (ifail != 0) {
    sheet->destroy(0);
    return nullptr;
  }
  return sheet;
}

// The first valid piece holding the start cap wins and all others are destroyed, so without a
// match nothing survives and null is returned. The list itself is not emptied and may still name
// destroyed pieces.
gcBody_w* kyr_pickPieceWithCap(gcEntityList_c* pieces, const mgPoint_c& p0,
                               const mgUnitVector_c& direction) {
  gcBody_w* kept = nullptr;
  for (int i = 0; i < pieces->count() && kept == nullptr; ++i) {
    auto* piece = static_cast<gcBody_w*>(pieces->getAt(i));
    if (piece != nullptr && piece->isValid() && hasStartCap(piece, p0, direction)) kept = piece;
  }
  for (int i = 0; i < pieces->count(); ++i) {
    auto* piece = static_cast<gcBody_w*>(pieces->getAt(i));
    if (piece != kept && piece != nullptr && piece->isValid()) piece->destroy(0);
  }
  return kept;
}

// Cuts a copy, so that on null the body is untouched and the caller can try another sheet. On
// success the body is destroyed and the returned piece replaces it. The sheet is used up either
// way, and since move is applied to it here, each attempt needs a fresh, unmoved sheet.
gcBody_w* kyr_trimBySheetKeepCap(gcBody_w* body, gcBody_w* sheet, const mgPoint_c& p0,
                                 const mgUnitVector_c& direction, mgXform_c* move, double depth) {
  moveBody(sheet, move);
  gcBody_w* copy = body->copy(1, 0);
  if (copy == nullptr) {
    sheet->destroy(0);
    return nullptr;
  }
  // The start cap is picked before the cut: a planar face on a solid, an edge on a sheet.
  // Afterwards the body owning it is the piece to keep, with no need to search the pieces by
  // position.
  gcTopEnt_w* reference = nullptr;
  if (copy->isSolid()) {
    mgPoint_c at = p0;
    mgUnitVector_c normal = direction;
    reference = copy->getPlanarFace(&at, &normal);
  } else if (copy->isSheet()) {
    reference = sheetCapEdge(copy, p0, direction);
  }
  gcEntityList_c pieces;
  int failure = 0;
  gcBody_w* kept = nullptr;
  bool refused = false;
  // The subtraction takes the sheet, whatever it does.
  if (copy->trimBySheet(sheet, &pieces, &failure)) {
    if (reference != nullptr && reference->isFace()) {
      kept = ownerOf(reference);
      // Where the uncut sweep would end: from p0 at height 0 with depth 30 this is height 30. A
      // planar face still found there means the kept piece runs the full length.
      mgPoint_c far = p0 + direction * depth;
      mgUnitVector_c normal = direction;
      // A piece as long as the sweep was not cut at the end; take it only
      // when it is sound.
      if (kept != nullptr && kept->getPlanarFace(&far, &normal) != nullptr && kept->check() > 0)
        refused = true;
    } else if (reference != nullptr) {
      kept = ownerOf(reference);
    } else {
      // No cap was found before the cut, so the pieces are searched instead and the first sheet
      // with an edge on the start plane is taken.
      for (int i = 0; i < pieces.count() && kept == nullptr; ++i) {
        auto* piece = static_cast<gcBody_w*>(pieces.getAt(i));
        if (piece->isSheet() && sheetCapEdge(piece, p0, direction) != nullptr) kept = piece;
      }
    }
  } else if (sheet->isValid()) {
    sheet->destroy(0);
  }
  // The kept body must also be one of the reported pieces. Otherwise all pieces and the copy are
  // destroyed, a refused kept piece included, and the original body remains for the next attempt.
  if (refused || kept == nullptr || !pieces.hasEntity(kept)) {
    deleteOthers(pieces, nullptr);
    if (copy->isValid()) copy->destroy(0);
    return nullptr;
  }
  deleteOthers(pieces, kept);
  body->destroy(0);
  return kept;
}

// Works on the body itself, not on a copy: a failed Boolean destroys it, and a cut that leaves no
// suitable piece destroys all pieces. A caller that wants another try must copy the body
// beforehand.
gcBody_w* kyr_cutBySheetKeepCap(gcBody_w* body, gcBody_w* sheet, const mgPoint_c& p0,
                                const mgUnitVector_c& direction, mgXform_c* move) {
  moveBody(sheet, move);
  mgUnitVector_c d = direction;
  // The far cap has to be found before the Boolean. The piece that owns it afterwards is passed
  // over even if it holds the start cap too, since a piece with both caps was not cut through.
  gcFace_w* farCap = body->getAPlanarFaceWithNormal(&d);
  gcEntityList_c pieces;
  int failure = 0;
  if (!body->performBoolean(15902, sheet, &pieces, &failure)) {
    deleteOthers(pieces, nullptr);
    if (body->isValid()) body->destroy(0);
    return nullptr;
  }
  gcBody_w* farBody = farCap != nullptr && farCap->isValid() ? farCap->getBody() : nullptr;
  gcBody_w* kept = nullptr;
  for (int i = 0; i < pieces.count() && kept == nullptr; ++i) {
    auto* piece = static_cast<gcBody_w*>(pieces.getAt(i));
    if (piece != farBody && hasStartCap(piece, p0, direction)) kept = piece;
  }
  deleteOthers(pieces, kept);
  return kept;
}

// Each sheet attempt works on a copy inside kyr_trimBySheetKeepCap, so the body reaches the next
// attempt whole. Planes and cylinders return the result of trimBySurf directly, so nothing further
// is tried for them after it.
gcBody_w* kyr_trimAtEndFace(gcBody_w* body, gcFace_w* endFace, gcTopEnt_w* cap, const mgPoint_c& p0,
                            const mgUnitVector_c& direction, double depth, mgXform_c* move) {
  gcSurface_w* s = endFace->getSurface();
  if (s == nullptr) return nullptr;
  if (isPlane(s)) return body->trimBySurf(s, cap, move, nullptr);
  if (gcBody_w* sheet = sheetOfFaces(1, &endFace))
    if (gcBody_w* kept = kyr_trimBySheetKeepCap(body, sheet, p0, direction, move, depth))
      return kept;
  if (isCylinder(s)) return body->trimBySurf(s, cap, move, nullptr);

  gcSheet_w* whole = nullptr;
  if (gcSheet_w::make(s, 0, 0, nullptr, &whole).isEmpty() && whole != nullptr)
    if (gcBody_w* kept = kyr_trimBySheetKeepCap(body, whole, p0, direction, move, depth))
      return kept;

  if (gcSheet_w* bigger = endFace->makeBiggerSheet())
    if (gcBody_w* kept = kyr_trimBySheetKeepCap(body, bigger, p0, direction, move, depth))
      return kept;
  // Last resort, only for a surface that closes on itself in u or v: the sheet spans the surface's
  // parameter ranges instead of the face's own extent.
  int uPeriodic = 0, vPeriodic = 0;
  if (s->isPeriodic(&uPeriodic, &vPeriodic) && (uPeriodic || vPeriodic))
    if (gcBody_w* sheet = sheetOfFaceOnUVBox(endFace))
      return kyr_trimBySheetKeepCap(body, sheet, p0, direction, move, depth);
  return nullptr;
}

gcBody_w* trimByAdjacentFaces(gcBody_w* body, gcFace_w* endFace, const mgPoint_c& p0,
                              const mgUnitVector_c& direction) {
  gcBody_w* owner = endFace->getBody();
  if (owner == nullptr) return nullptr;
  gcBody_w* sheet = nullptr;
  if (owner->isSheet()) {
    // A copy, because the cut takes the sheet it is given and the end face's owner must stay as it
    // is.
    sheet = owner->copy(0, 0);
  } else {
    // The swept body marks on the end face's body where it meets it; the
    // faces along that loop, on both sides, make the trimming sheet.
    const int first = gc_tagOf(body), second = gc_tagOf(endFace);
    const int nopts = 1, opts = IMPRINT_both;
    int firstEdges = 0, secondEdges = 0, count = 0, vertices = 0, ifail = 0;
    gc_kernelCall([&] {
      IMPRNT(&first, &second, &nopts, &opts, &firstEdges, &secondEdges, &count, &vertices,
             &ifail);
    });
    gcEntityList_c made(gc_wrap<gcEntList_w>(secondEdges)), collected;
    std::vector<gcFace_w*> faces;
    // The body may cross the end face's owner in several places; only the edges chained to one
    // lying next to the end face's surface count. A failed imprint or an empty loop leaves faces
    // empty, so no sheet is made and the result is null.
    if (ifail == 0 && made.count() > 0 && gc_collectEdgeLoop(endFace, &made, &collected, nullptr)) {
      for (int i = 0; i < collected.count(); ++i) {
        gcFace_w* two[2] = {nullptr, nullptr};
        int n = 0;
        static_cast<gcEdge_w*>(collected.getAt(i))->getTwoAdjacentFaces(two, &n);
        // Neighbouring edges share faces, so each face is added once. Four edges around one end
        // face with four different neighbours yield five faces, not eight.
        for (int k = 0; k < n && k < 2; ++k)
          if (two[k] != nullptr && std::find(faces.begin(), faces.end(), two[k]) == faces.end())
            faces.push_back(two[k]);
      }
    }
    for (int list : {firstEdges, secondEdges, vertices})
      if (list != 0) gc_kernelCall([&] { int f = 0; DELENT(&list, &f); });
    if (!faces.empty()) sheet = sheetOfFaces(static_cast<int>(faces.size()), faces.data());
  }
  if (sheet == nullptr) return nullptr;
  gcEntityList_c pieces;
  int failure = 0;
  if (!body->trimBySheet(sheet, &pieces, &failure)) {
    deleteOthers(pieces, body);
    return nullptr;
  }
  return kyr_pickPieceWithCap(&pieces, p0, direction);
}

// Picks the trimming method from the kind of end entity and returns the trimmed body, or null when
// there is no usable end. The caller must go on with the returned pointer, as the body passed in
// may have been replaced or destroyed.
gcBody_w* trimAtEndEntity(gcBody_w* body, gcEndSpec_c* spec, int end, gcTopEnt_w* cap,
                          const mgPoint_c& p0, const mgUnitVector_c& direction, double depth,
                          gcBodyType bodyType) {
  gcTopEnt_w* ent = spec->getFace(end);
  if (ent == nullptr) return nullptr;
  if (spec->getType(end) == gcEndSpecUpToFace && spec->getUseAdjacentFaces(end) && ent->isFace())
    return trimByAdjacentFaces(body, static_cast<gcFace_w*>(ent), p0, direction);

  mgXform_c moveBack;
  mgXform_c* move = nullptr;
  if (spec->getType(end) == gcEndSpecOffsetFromFace) {
    // The end is moved back against the direction by the offset distance: with distance 5, an end
    // met at height 20 cuts at height 15. For other end types move stays null and the end is used
    // where it lies.
    moveBack = mg_TranslateXform(direction * (-spec->getDistance(end)));
    move = &moveBack;
  }
  if (!ent->isFace()) {
    if (!ent->isType(gcEnt_w::surfaceType())) return nullptr;
    return body->trimBySurf(static_cast<gcSurface_w*>(ent), cap, move, nullptr);
  }
  auto* face = static_cast<gcFace_w*>(ent);
  gcBody_w* owner = face->getBody();
  if (owner == nullptr) return nullptr;
  if (!owner->isSheet()) return kyr_trimAtEndFace(body, face, cap, p0, direction, depth, move);

  // On a sheet: the end sheet's copy is cut through first, the single face
  // trimmed as a face when that leaves nothing.
  gcBody_w* backup = body->copy(1, 0);
  // kyr_cutBySheetKeepCap may destroy the body, so the single-face retry below needs this copy.
  if (backup == nullptr) return nullptr;
  if (bodyType == gcSolidBody) {
    if (gcBody_w* endSheet = owner->copy(0, 0)) {
      if (gcBody_w* kept = kyr_cutBySheetKeepCap(body, endSheet, p0, direction, move)) {
        backup->destroy(0);
        return kept;
      }
    }
  }
  if (owner->getNumberFaces() != 1) {
    backup->destroy(0);
    // A swept sheet against a sheet of several faces stays at its full
    // depth; a solid the cut could not end has no result.
    if (bodyType == gcSheetBody && body->isValid()) return body;
    return nullptr;
  }
  // The retry runs wholly on the backup. The cap passed in belongs to the discarded body, so it is
  // looked up again on the backup.
  if (body->isValid()) body->destroy(0);
  mgPoint_c at = p0;
  mgUnitVector_c normal = direction;
  gcTopEnt_w* backupCap = backup->isSolid()
                              ? static_cast<gcTopEnt_w*>(backup->getPlanarFace(&at, &normal))
                              : sheetCapEdge(backup, p0, direction);
  gcBody_w* kept = kyr_trimAtEndFace(backup, face, backupCap, p0, direction, depth, move);
  // A failed trim may leave the backup alive, and nothing else would hold it after this return.
  if (kept == nullptr && backup->isValid()) backup->destroy(0);
  return kept;
}

}  // namespace extrude
