// Saving one face: a sheet of a copy of it goes to the part file.
#include "brep/gcBody_w.h"
#include "brep/gcFace_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcAttrib_w.h"
#include "session/gcFaceIdAttrib_w.h"
#include "session/gcKernelLock.h"

int gcFace_w::save(char* key) const {
  const int face = tag(), one = 1;
  int sheet = 0, ifail = 0;
  if (face == 0) return 0;
  gc_kernelCall([&] { CRSHFA(&one, &face, &sheet, &ifail); });
  if (ifail != 0 || sheet == 0) return 0;
  gcBody_w* body = gc_wrap<gcBody_w>(sheet);
  // The saved face is a shape of its own: the identities of the body it
  // came from stay there.
  if (gcFaceIdAttrib_w::faceId_ad) gcAttrib_w::destroyAllOnBody(body, gcFaceIdAttrib_w::faceId_ad);
  const int saved = body->save(key, 0, 1, 0);
  body->destroy(0);
  return saved;
}
