/*
 * Turns the end of a scope into the removal of an edge's whole body, which is looked up from the
 * edge.
 */
#include "session/gcEdgeKeeper_c.h"

#include "brep/gcBody_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

gcEdgeKeeper_c::~gcEdgeKeeper_c() {
  const int e = gc_tagOf(edge);
  if (e == 0) return;
  int body = 0;
  const PK_ERROR_code_t code = gc_kernelCall([&] { return PK_EDGE_ask_body(e, &body); });
  if (code == KERR_ok && body != 0) gc_wrap<gcBody_w>(body)->destroy(0);
}
