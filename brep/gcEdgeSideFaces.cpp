// The faces either side of an edge as the kernel's blend enquiry names them.
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcEntityList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

int gcEdge_w::getRightAndLeftFace(gcFace_w** right, gcFace_w** left) const {
  int edge = tag();
  if (edge == 0) return 0;
  int faces[2] = {0, 0}, ifail = 0;
  // The enquiry's own entities go when these do: members of the first,
  // nested lists of the second.
  gcEntityList_c made, nested;
  gc_kernelCall([&] { BLEENQ(&edge, faces, made, nested, &ifail); });
  made.deleteAll();
  nested.deleteListsInEntityList();
  if (ifail != KERR_ok) return 0;
  if (right) *right = gc_wrap<gcFace_w>(faces[1]);
  if (left) *left = gc_wrap<gcFace_w>(faces[0]);
  return 1;
}
