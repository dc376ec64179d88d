// Cutting a body by a sheet (or a face made on a surface) and sorting the
// pieces by the side of the sheet they lie on. Both SECTBY and the section
// form of BOPBYS work this way: OCCT's splitter cuts, and each piece is
// judged by where its points lie against the sheet's oriented normal.
#pragma once

#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>
#include <vector>

#include "kernel/src/body/History.h"

namespace noxk {

enum SheetSide { kSideFront = 1, kSideBack = 2 };

struct SheetSplit {
  Remodel plan;           // inputs: the target alone; pieces: the kept ones
  std::vector<int> side;  // kSideFront or kSideBack, per kept piece
};

// Works out the cut of the target body by the sheet shape without changing
// any entity; keepSides (a mask of SheetSide) says which pieces stay in the
// plan. The target's tag goes to the kept piece holding most of its faces,
// listed first. A piece that lies in the sheet is counted as front. KERR_ok,
// or a failure code of BOPBYS.
int planSheetSplit(Session& s, int target, const TopoDS_Shape& sheet, bool merge, int keepSides,
                   SheetSplit* out);

// The side of the sheet a point lies on: kSideFront where the sheet's
// normal (as the sheet's faces are oriented) points, and the distance.
int sideOfPoint(const TopoDS_Shape& sheet, const gp_Pnt& p, double* distance);

}  // namespace noxk
