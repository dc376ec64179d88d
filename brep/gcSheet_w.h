// A sheet body: a body whose faces do not close a volume. A wrapper (the
// pointer is the tag) with static makers for sheets and for sewing sheets
// into solids; every kernel call is made in its own lock bracket. The
// bodies made here belong to the caller.
#pragma once

#include "brep/gcBody_w.h"
#include "platform/utStatus_c.h"

class gcFace_w;
class gcSurface_w;
class gcSpcurve_w;
class gcEntityList_c;
class gcFace_w;
class mgPoint_c;
class mgUnitVector_c;
class suPtrArray;

class GC_API gcSheet_w : public gcBody_w {
 public:
  gcSheet_w() = delete;
  gcSheet_w(const gcSheet_w&) = delete;
  gcSheet_w& operator=(const gcSheet_w&) = default;

  // ------------------------------------------ slivers and edge tolerances
  // 0 when the sheet is a sliver at the user's initial gap width t (too thin
  // or small to sew), else 1. Only a sheet of one face with two, three or
  // four edges can be one. Two edges (perimeter p, area A): p not above 0 is
  // none, p < 4t is one, else one when A / (p / 2) < t or A < 20 t^2.
  // Three or four edges, of which those longer than t are long: three long
  // ones make none, nor do four edges with exactly two long and a ratio of
  // longest to shortest below 5; else one when A < 30 t^2. Without an area
  // the area tests fail (no sliver).
  int canSheetBeSewn();
  // Raises tolerances of each sheet so that nearly matching edges are
  // taken: with s its shortest edge and m = min(edgeTolerance, 0.2 s), its
  // edges to at least max(m, 1e-8), its first face to at least
  // max(0.5 m, 1e-8). Tolerances are never lowered. faceTolerance is not
  // read. 1; 0 at the first kernel failure (later sheets untouched).
  static int SetTol(gcEntityList_c& sheets, double edgeTolerance, double faceTolerance);
  // Each edge (non-null, of known length L) to at least
  // max(min(tolerance, 0.2 L), 2e-8). 1.
  static int setUnknitEdgeTol(gcEntityList_c* edges, double tolerance);
  // Every edge gets back the tolerance its geometry needs (RETLEN), then the
  // body check with six options: 0 on success, 1 when the check lists a bad
  // degenerate flag (13823) or an orientation fault (13808) or the last
  // reset failed.
  int restoreTolerances();
  // The full check of a made sheet: the faults that are not tolerated (of
  // 13803, 13804, 13805, 13808, 13822, 13827, and 13806 when allowBadLoops
  // is non-zero, each is). tolerated := 1 when one was. A sheet that falls
  // apart (13827) without an orientation fault (13808) is split into its
  // pieces (SPLTEN) afterwards.
  int igesCheck(int allowBadLoops, int& tolerated);

  // ------------------------------------------------------------- makers
  // A sheet of the surface over parameter ranges: {u0, u1} = bounds[0..1]
  // when uBounded, {v0, v1} = bounds[2..3] when vBounded; with neither the
  // surface's natural sheet (its whole box, unbounded directions clamped by
  // the kernel). The surface stays the caller's: the sheet is made on a copy.
  // Empty status and *sheet on success; 10493 (severity 2) with *sheet null
  // and the kernel's code in the fault log (entry 0, count 1) on failure.
  static utStatus_c make(gcSurface_w* surface, int uBounded, int vBounded, double* bounds,
                         gcSheet_w** sheet);
  // A sheet of the surface bounded by loops: each member of `loops` is a
  // kernel tag list of one loop's SP-curves (or trimmed SP-curves) in order.
  // kernelFlag goes to the kernel as it is (1: the kernel orients the
  // loops); tolerance not above 0 means 3e-8. With retry the tolerance is
  // searched for over at most 20 tries, each on loops rebuilt on a copy of
  // the surface: doubled while the kernel asks for more, halved between the
  // last refused values once it has asked for less. Unless keepPrecision,
  // a made sheet of at most 100 edges gets the precision of its straight
  // parameter-space edges reset (kept only when the sheet still checks
  // clean), and faces on extrusions of circles or revolutions of straight
  // profiles are rebuilt as B-surfaces. The surface and the loops stay the
  // caller's. Empty status and *sheet on success; 10493 (severity 2) on
  // failure, with the fault log holding the kernel's state (entry 0, when
  // not "made") and its failure code, -60 when loops could not be rebuilt
  // for a try, -70 when the tries ran out (no sheet then). A sheet the
  // kernel made in a state other than "made" is still returned with 10493.
  static utStatus_c make(gcSurface_w* surface, gcEntityList_c& loops, gcSheet_w** sheet,
                         int kernelFlag, double tolerance, int retry, int keepPrecision);
  // Make data for finishMake: a new empty list of loops (the caller's until
  // finishMake takes it).
  static gcEntityList_c* initMake();
  // Appends one loop of the n curves, in order (null list, or n below 1:
  // nothing).
  static void addMakeData(gcEntityList_c* makeData, int n, gcSpcurve_w** curves);
  // make with the loops of makeData (kernel flag 1, default tolerance, no
  // retry, precision reset allowed); the make data are deleted whatever the
  // result (the curves stay).
  static utStatus_c finishMake(gcEntityList_c* makeData, gcSurface_w* surface,
                               gcSheet_w** sheet);
  // A rectangle width x height centred on centre, normal the normal, width
  // along xDirection; null when the kernel refuses the values.
  static gcSheet_w* makeRectangle(double width, double height, const mgPoint_c& centre,
                                  const mgUnitVector_c& normal, const mgUnitVector_c& xDirection);
  // A disc of the radius round centre with that normal; null on refusal.
  static gcSheet_w* makeCircle(double radius, mgPoint_c& centre, mgUnitVector_c& normal);
  // A new sheet of copies of the n faces (CRSHFA), the caller's; with
  // dropIds set the copies carry no face identity ("FACE_ID"), else they
  // carry every attribute of the faces. Null when the kernel makes none.
  static gcSheet_w* makeFromFaces(gcFace_w** faces, int n, int dropIds);
  // The same without any attribute on the new sheet.
  static gcSheet_w* makeFromBodyFace(gcFace_w** faces, int n);
  // Re-edges this sheet (of one face) to the parameter box of its face
  // (REEDSH): the face becomes the whole rectangle of its surface that its
  // (u, v) ranges span, holes and trimmed corners gone. 1 when re-edged,
  // else 0 (the sheet as it was).
  int resetEdgesToUVBox();
  // A copy of the sheet facing the other way (face identities not shared);
  // null when the copy or the reversal fails (no copy is left behind).
  gcSheet_w* makeReversedCopy();
  // Drafting an extruded sheet is not available: nothing changes and 0 is
  // returned, so that no caller takes the sheet for a drafted one.
  int draftExtrudedSheet(const mgUnitVector_c& direction, const mgPoint_c& point, double angle);

  // The point of the surface at uv into xyz: 0, or 1 when the kernel fails
  // (xyz untouched). paramPoint asks for the first derivatives as well.
  static int paramPoint(gcSurface_w* surface, const double uv[2], double xyz[3]);
  static int paramPointOnly(gcSurface_w* surface, const double uv[2], double xyz[3]);

  // ----------------------------------------------------------- knitting
  // Knits the sheets of the list into the first, which is returned: every
  // other sheet is deleted. A first sheet without a partner (or no pair at
  // all) comes back unchanged, the others deleted. On failure all sheets
  // are deleted, null is returned and *status (may be null) gets 10494 (no
  // pattern) or 10495 (the knit failed), severity 2.
  static gcBody_w* knit(gcEntityList_c& sheets, utStatus_c* status);
  // Knits into the first sheet that has a partner (its index into
  // firstIndex; the count when none has); the sheets without one are
  // appended to unpaired. code: 0, 1048 (no pair: all sheets deleted),
  // 10494 (pattern failed: all deleted) or 10495 (knit failed: the sheets
  // kept), the last two also into *status.
  static gcBody_w* knit0(gcEntityList_c& sheets, gcEntityList_c& unpaired, int& firstIndex,
                         utStatus_c* status, int& code);
  // Sorts the sheets into groups joined by pairs of matching edges (CRKNPA):
  // sheets linked through any chain of pairs share a group, and a sheet
  // without a partner is a group of its own. Each group is a new
  // gcEntityList_c added to groups (the caller deletes each); the number of
  // groups is returned, 0 for an empty list or when the kernel cannot pair
  // the bodies (one is not a sheet).
  static int findDisjointSheets(gcEntityList_c& sheets, suPtrArray& groups);
  // Knits the sheets (firstOnly: the first alone) into a solid, one call of
  // a series (callIndex 1 or less starts one): count gets the free edges
  // left, which may not grow once more than two calls were made (10294).
  // A closed result is finished (finishSolid) into *body; an open one goes
  // to *body with 10496; outList gets the sheets that did not join. Pattern
  // and knit failures (10496 for bodies that are not sheets, 10494, 10495)
  // and a stopped series delete the given sheets.
  static utStatus_c makeSolid(int unused, int firstOnly, gcEntityList_c& sheets, gcBody_w** body,
                              int& count, gcEntityList_c* outList, int callIndex);

  // ------------------------------------------------------------- sewing
  // Sews copies of the sheets (the caller's stay as they are) at width,
  // then at width x factor, for tries tries (0: 2), until a solid results
  // (wantSolid) or any body does (sheets wanted). On entry sewnCount is the
  // capacity of out; out gets the sewn bodies then the unsewn ones (those
  // beyond the capacity are deleted), and the counts how many of each.
  // Every sewn solid (or, with sheets wanted, every sheet) is finished
  // (finishSolid) and the status is the last finish's. 10495 (severity 2)
  // when a copy fails, the kernel refuses, or nothing of the kind wanted
  // results; nothing is left behind then.
  static utStatus_c makeSolidBySewing(gcEntityList_c& sheets, int wantSolid, gcBody_w** out,
                                      int& unsewnCount, int& sewnCount, double width,
                                      double factor, int tries);
  // The same with the user's initial gap bound width (2.5e-5 when it is
  // below 1e-8 or above 0.1) and three tries, the width times 5 each time;
  // each later try sews what the try before made. firstOut (capacity as
  // out) gets copies of the first try's results, the first counts how many
  // were sewn and unsewn. The status is the last finish's (restoring
  // tolerances), or 10495.
  static utStatus_c iterateSolidBySewing(gcEntityList_c& sheets, int wantSolid, int capacity,
                                         gcBody_w** out, int& sewnCount, int& unsewnCount,
                                         gcBody_w** firstOut, int& firstSewnCount,
                                         int& firstUnsewnCount);
  // Simplifies the geometry of *body (gcBody_w::simplify), merges its
  // redundant topology and checks a solid: faults 13803,
  // 13804, 13805, 13808, 13827 are tolerated; 13816 puts the body back as
  // it was before (a backup; *body then changes); any other fault goes to
  // the fault log (entry 0, count 1) and gives 10493 (severity 2). With
  // restoreTolerances the edges first get their exact tolerances back
  // (restoreTolerances); when that fails the backup is the result. A solid
  // that falls apart (13827) keeps its first lump; the other lumps are
  // deleted.
  static utStatus_c finishSolid(gcBody_w** body, int restoreTolerances);
  // Copies of the sheets into array in order; the kernel's failure code of
  // the first copy that fails (array filled up to there), 0 when all were
  // copied.
  static int CopySheetListToArray(gcEntityList_c& sheets, gcBody_w** array);
  // Appends a copy of each sheet to copies. 1 when check is non-zero and the
  // full body check finds a fault in any copy, or when a sheet cannot be
  // copied (copies then holds those made so far); else 0.
  static int CopySheetList(gcEntityList_c& sheets, gcEntityList_c& copies, int check);
  // Destroys the n bodies of the array (null and dead ones skipped); 0.
  static int DeleteSheetArray(gcBody_w** array, int n);
};

// Frees one sewing's results: when anything was sewn or left unsewn, those
// bodies and the entities of the third array (the copies given to the
// sewing went into them); otherwise the copies. The kernel arrays are
// released either way.
GC_API void gc_freeSewResults(int* copies, int nCopies, int* sewn, int nSewn, int* unsewn,
                              int nUnsewn, int* third, int nThird);
