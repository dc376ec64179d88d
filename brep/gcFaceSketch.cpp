// Faces for sketches: a face's outline on a sketch plane, and one sketch
// face with holes from the sheets of nested closed profiles.
#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "geometry/gcTransf.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgXform_c.h"
#include "session/detail/gcKernelTemp.h"
#include "session/gcEntityList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

#include <vector>

namespace {

// The host's message numbers of the profile faults.
constexpr unsigned kMsgNoFault = 12018;
constexpr unsigned kMsgBoundariesTouch = 11009;
constexpr unsigned kMsgNotInside = 11010;
constexpr unsigned kMsgInnerOverlap = 11846;
constexpr unsigned kMsgSubtractFailed = 10472;
// Boundaries of two profiles closer than this count as touching: a sketch's
// profiles are drawn to the modelling tolerance's order.
constexpr double kTouch = 1e-6;

bool clashes(gcTopEnt_w* a, gcTopEnt_w* b) {
  int shared = 0, touch = 0;
  return gcTopEnt_w::topolClash(a, b, nullptr, nullptr, 0, shared, &touch) > 0;
}

// A failed measurement counts as touching: the profiles are then not
// known to lie apart.
bool boundariesApart(gcTopEnt_w* a, gcTopEnt_w* b) {
  double dist = 0.0;
  if (!a->closestApproach(b, nullptr, nullptr, &dist, nullptr, nullptr)) return false;
  return dist >= kTouch;
}

double firstFaceArea(gcBody_w* sheet) {
  gcFace_w* face = sheet->getFirstFace();
  double area = 0.0;
  if (face == nullptr || !face->getArea(&area, -1.0)) return 0.0;
  return area;
}

void report(int* index, unsigned* code, int i, unsigned c) {
  if (index) *index = i;
  if (code) *code = c;
}

}  // namespace

gcBody_w* gcFace_w::projectToSketch(const mgXform_c& frame) const {
  const int face = tag();
  if (face == 0) return nullptr;
  gc_detail::KernelTemp transf;
  if (!gc_makeTransf(&frame, transf.out()) || transf.get() == 0) return nullptr;
  int sheet = 0;
  const PK_ERROR_code_t code =
      gc_kernelCall([&] { return PK_FACE_project_to_sheet(face, transf.get(), &sheet); });
  return code == KERR_ok ? gc_wrap<gcBody_w>(sheet) : nullptr;
}

gcBody_w* gcFace_w::makeOneSketchFace(gcEntityList_c& sheets, gcEntityList_c& boundaries,
                                      int* index, unsigned* code) {
  if (code) *code = kMsgNoFault;
  const int count = sheets.count();
  if (count == 0 || boundaries.count() != count) return nullptr;
  std::vector<gcBody_w*> sheet(static_cast<std::size_t>(count));
  std::vector<gcTopEnt_w*> boundary(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    sheet[i] = static_cast<gcBody_w*>(sheets.getAt(i));
    boundary[i] = boundaries.getAt(i);
    if (sheet[i] == nullptr || boundary[i] == nullptr) return nullptr;
  }
  if (count == 1) {
    if (index) *index = 0;
    return sheet[0];
  }

  int k = 0;
  double largest = firstFaceArea(sheet[0]);
  for (int i = 1; i < count; ++i) {
    const double area = firstFaceArea(sheet[i]);
    if (area > largest) {
      largest = area;
      k = i;
    }
  }

  for (int i = 0; i < count; ++i) {
    if (i == k) continue;
    if (!clashes(sheet[k], sheet[i])) {
      report(index, code, i * count + k, kMsgNotInside);
      return nullptr;
    }
    if (!boundariesApart(boundary[k], boundary[i])) {
      report(index, code, i * count + k, kMsgBoundariesTouch);
      return nullptr;
    }
  }
  for (int i = 0; i < count; ++i) {
    if (i == k) continue;
    for (int j = i + 1; j < count; ++j) {
      if (j == k || !clashes(sheet[i], sheet[j])) continue;
      report(index, code, i + count * j,
             boundariesApart(boundary[i], boundary[j]) ? kMsgInnerOverlap : kMsgBoundariesTouch);
      return nullptr;
    }
  }

  gcEntityList_c tools;
  for (int i = 0; i < count; ++i)
    if (i != k) tools.add(sheet[i]);
  const int target = gc_tagOf(sheet[k]);
  const int toolList = gc_tagOf(tools.list());
  const int nopts = 1, options[1] = {BOOL_subtract};
  const int data[3] = {0, 0, 0};
  gcEntityList_c results;
  int n = 0, failure = 0;
  gc_kernelCall([&] { BOPBYS(&target, &toolList, &nopts, options, data, results, &n, &failure); });
  if (index) *index = k;
  // A subtraction that fails would hand back the outer profile without its
  // holes as if it were the sketch face.
  if (failure != 0 || n < 1 || results.getAt(0) != sheet[k]) {
    if (code) *code = kMsgSubtractFailed;
    return nullptr;
  }
  return sheet[k];
}
