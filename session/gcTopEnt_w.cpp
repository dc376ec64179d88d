/*
 * Takes an entity's topological class from the second code of its type chain, giving -1 when the
 * chain doesn't fit.
 */
#include "session/gcTopEnt_w.h"

#include "session/detail/gcTypeChain.h"

int gcTopEnt_w::identity() const {
  int codes[gc_detail::maxTypeChain];
  const int n = gc_detail::typeChain(tag(), codes);
  if (n >= 2 && codes[0] == gcEnt_w::topologyType()) return codes[1];
  gc_reportMessage("Method:\tgcTopEnt_w::identity(). Returned wrong type\n");
  return noEntType();
}

void gc_reportMessage(const char*) {}
