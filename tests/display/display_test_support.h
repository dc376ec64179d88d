// Display tests run the library's own session (its graphics-output callbacks
// registered), on real bodies, with the display state and the store emptied
// after each test.
#pragma once

#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "display/gcDisplayState.h"
#include "display/gcHatch.h"
#include "display/gcTessellationStore_c.h"
#include "kernel/api/nox_kernel.h"
#include "platform/CMapPtrToPtr.h"
#include "platform/gcFacetContainer_c.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgXform_c.h"
#include "session/engine_test_support.h"
#include "session/gcEntityArray_c.h"
#include "session/gcTag.h"

#include <gtest/gtest.h>

#include <vector>

namespace disptest {

class DisplayTest : public enginetest::EngineTest {
 protected:
  void TearDown() override {
    gcTessellationStore_c::instance().clear();
    gcTessellationStore_c::instance().clearParked();
    gc_setCurrentBucket(nullptr);
    gc_SetGoLineMode(0);
    gc_GoHatchOnlyOff();
    gc_setXhtable(nullptr);
    gc_setCurrentHatchDef(nullptr);
    gc_setCurrentHatchEntry(nullptr);
    gc_setHatchScale(1.0);
    gc_setHatchXform(mgXform_c());
    EngineTest::TearDown();
  }
};

// An axis-aligned box with its low corner at (x, y, z).
inline gcBody_w* box(double w, double d, double h, double x = 0, double y = 0, double z = 0) {
  double data[9] = {x + w / 2, y + d / 2, z, 0, 0, 1, w, d, h};
  return gcBody_w::createBodyFromBox(data);
}

inline gcBody_w* cylinder(double r, double h, const mgPoint_c& base = mgPoint_c(0, 0, 0),
                          const mgUnitVector_c& axis = mgUnitVector_c(0, 0, 1)) {
  return gcBody_w::createCylindricalSolid(base, axis, r, h);
}

// The target with the tool subtracted (or united), through the kernel's
// Boolean; null when it fails.
inline gcBody_w* boolean(gcBody_w* target, gcBody_w* tool, int op) {
  int t = gc_tagOf(target), tl = gc_tagOf(tool), nopts = 1, list = 0, n = 0, ifail = -1;
  const int data[1] = {0};
  BOPBYS(&t, &tl, &nopts, &op, data, &list, &n, &ifail);
  if (ifail != KERR_ok || n != 1) return nullptr;
  int first = 0, one = 1;
  GTTGLI(&list, &one, &one, &first, &ifail);
  DELIST(&list, &ifail);
  return gc_wrap<gcBody_w>(first);
}

// A 40 x 30 x 5 plate with holes of radius r in a row along x.
inline gcBody_w* drilledPlate(int holes = 1, double r = 3.0) {
  gcBody_w* plate = box(10.0 * holes + 10.0, 30, 5);
  for (int i = 0; i < holes; ++i) {
    gcBody_w* hole = cylinder(r, 9, mgPoint_c(10.0 * i + 10.0, 15, -2));
    plate = boolean(plate, hole, BOOL_subtract);
    if (!plate) return nullptr;
  }
  return plate;
}

// Two cylinders crossing at right angles, united.
inline gcBody_w* crossingCylinders() {
  gcBody_w* a = cylinder(4, 30, mgPoint_c(0, 0, -15));
  gcBody_w* b = cylinder(3, 30, mgPoint_c(-15, 0, 0), mgUnitVector_c(1, 0, 0));
  return boolean(a, b, BOOL_unite);
}

inline std::vector<gcFace_w*> facesOf(gcBody_w* body) {
  gcEntityArray_c a;
  const int n = body->getFaces(&a);
  std::vector<gcFace_w*> out;
  for (int i = 0; i < n; ++i) out.push_back(a.at<gcFace_w>(i));
  return out;
}

}  // namespace disptest
