#include "brep/gcBody_w.h"

#include "display/gcTessellationStore_c.h"
#include "session/gcFaceIdentity.h"
#include "session/detail/gcListCalls.h"

void gcBody_w::destroy(int keepFaceIds) {
  if (!isValid()) return;
  // The host's identity objects lose the references this body's faces hold
  // before the faces go.
  if (keepFaceIds == 0) gc_releaseFaceIdObjects(this, nullptr);
  deleteTessellation();
  gc_detail::entityDelete(tag());
}

void gcBody_w::deleteTessellation() { gcTessellationStore_c::instance().erase(tag()); }

int gcBody_w::tessellated() { return gcTessellationStore_c::instance().holds(tag()) ? 1 : 0; }
