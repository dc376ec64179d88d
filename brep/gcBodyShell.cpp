// Hollowing a solid into a shell open at some of its faces.
#include <algorithm>
#include <cmath>
#include <vector>

#include "brep/gcBody_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgBBox_c.h"
#include "platform/suDynamicArray.h"
#include "session/gcEntityList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

namespace {

// The message of a hollowing by the kernel's state and failure code.
int shellMessage(int state, int ifail) {
  switch (state) {
    case OFFSET_state_ok:
      return 0;
    case 17002:
      return 12134;
    case 17003:
      return 12135;
    case 17004:
      return 12136;
    case 17009:
      return 12137;
    case 17014:
      return 12138;
    case 17015:
      return 12139;
    default:
      return ifail == 523 ? 10298 : ifail == 13 ? 10299 : 10095;
  }
}

}  // namespace

int gcBody_w::shellBody(gcEntityList_c* openFaces, double thickness, gcEntityList_c* varFaces,
                        suDynamicArray<double>* varThicknesses, gcEntityList_c* listA,
                        gcEntityList_c* listB, int switchOn, int option, gcEntityList_c* listC,
                        int) {
  if (openFaces == nullptr || openFaces->count() == 0) return 10095;
  const int body = tag();
  // Faces of their own thickness go as a tag list and a real list, one
  // thickness per face.
  int faces = 0, thicks = 0;
  const int nvar = varFaces != nullptr ? varFaces->count() : 0;
  {
    gcKernelBracket_c bracket;
    int ifail = 0;
    if (nvar > 0 && varThicknesses != nullptr && varThicknesses->count() >= nvar) {
      int tagType = LIST_TYPE_tag, realType = LIST_TYPE_real, start = 1;
      CRLIST(&tagType, &faces, &ifail);
      if (ifail == 0) CRLIST(&realType, &thicks, &ifail);
      std::vector<int> ft(static_cast<std::size_t>(nvar));
      std::vector<double> tv(static_cast<std::size_t>(nvar));
      for (int i = 0; i < nvar; ++i) {
        ft[static_cast<std::size_t>(i)] = gc_tagOf(varFaces->getAt(i));
        tv[static_cast<std::size_t>(i)] = (*varThicknesses)[i];
      }
      int n = nvar;
      if (ifail == 0) PTTGLI(&faces, &start, &n, ft.data(), &ifail);
      if (ifail == 0) PTRLLI(&thicks, &start, &n, tv.data(), &ifail);
    }
  }
  // The accuracy of the offset surfaces: about a hundredth of the wall,
  // no coarser than a thousandth of the body's size and no finer than the
  // matching tolerance; option 1 asks for a coarser one.
  mgBBox_c box;
  const double radius = getBBox(&box) ? box.diagonalLength() / 2 : 0.0;
  double tol = std::abs(thickness) * 0.00999000999000999;
  if (radius > 0) tol = std::min(tol, 0.001 * radius);
  tol = std::max(tol, 1e-6);
  if (option == 1) tol *= 7.71;
  const int logical = switchOn != 0 ? 1 : 0;
  gcEntityList_c unusedA, unusedB;
  gcEntityList_c& a = listA != nullptr ? *listA : unusedA;
  gcEntityList_c& b = listB != nullptr ? *listB : unusedB;
  gcEntityList_c& first = thickness >= 0 ? b : a;
  gcEntityList_c& second = thickness >= 0 ? a : b;
  const int open = gc_tagOf(openFaces->list());
  int state = 0, ifail = 0, other = 0;
  gc_kernelCall([&] {
    HOLLBY(&body, &thickness, &logical, &open, &faces, &thicks, &tol, &option,
           static_cast<int*>(first), static_cast<int*>(second), listC ? static_cast<int*>(*listC) : &other,
           &state, &ifail);
    int drop = 0;
    for (int t : {faces, thicks, other})
      if (t != 0) DELENT(&t, &drop);
  });
  return shellMessage(state, ifail);
}
