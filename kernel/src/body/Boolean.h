// Booleans of bodies on OCCT's Boolean operations: the result is split into
// one body per connected lump, and tags follow through the history routine.
#pragma once

#include <vector>

#include "kernel/src/body/History.h"

namespace noxk {

struct BooleanRequest {
  int target = 0;
  std::vector<int> tools;  // live bodies, none of them the target, none repeated
  int operation = 0;       // BOOL_intersect, BOOL_subtract, BOOL_unite
  bool merge = false;      // merge redundant faces and edges of the result
  double fuzzy = 0;        // above 0: OCCT's fuzzy value (matched topology)
};

class BooleanInputs;
// Works the Boolean out without changing any entity: on success *out holds
// the target and tools as inputs, the result lumps (the target's first) and
// the history, ready for remodel(). Otherwise a failure code of BOPBYS
// (pk_body.h), the inputs as they were.
// With `inputs`, OCCT may work on the inputs' vertices and edges in place
// where no other body shares them (BooleanInputs.h): on success *inputs
// holds what it changed, to be put back (restore(), or its destructor) when
// the plan is not carried out and kept (keep()) once remodel() went through.
// Without, the inputs stay untouched.
int planBoolean(Session& s, const BooleanRequest& r, Remodel* out,
                BooleanInputs* inputs = nullptr);

struct BodyPayload;
// Cuts the target by sheet shapes (OCCT's splitter, inputs untouched); with
// merge, redundant topology of the result is merged in the same history.
// KERR_ok with the result and its history, else a failure code of BOPBYS.
int splitBySheets(const TopoDS_Shape& target, const std::vector<TopoDS_Shape>& sheets, bool merge,
                  TopoDS_Shape* result, Handle(BRepTools_History) * history);
// Of a result's lumps, the one the target's tag goes to: the one holding
// most of what became of the target's faces (a tie: the one holding the
// image of its first face).
int targetLump(BodyPayload& target, const std::vector<TopoDS_Shape>& lumps,
               const Handle(BRepTools_History) & history);
// A lump of faces alone as one shell (a sheet), other lumps as they are.
TopoDS_Shape asSheet(const TopoDS_Shape& lump);

}  // namespace noxk
