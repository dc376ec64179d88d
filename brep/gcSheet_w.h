// A sheet body. A wrapper (the pointer is the tag), a gcBody_w of a sheet.
#pragma once

#include "brep/gcBody_w.h"

class gcEntityList_c;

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
};
