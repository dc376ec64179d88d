// Saving one face: a sheet of a copy of it goes to the part file.
#include "brep/gcFace_w.h"
#include "brep/gcSheet_w.h"

int gcFace_w::save(char* key) const {
  gcFace_w* face = const_cast<gcFace_w*>(this);
  if (tag() == 0) return 0;
  // The saved face is a shape of its own: the identities of the body it
  // came from stay there.
  gcSheet_w* sheet = gcSheet_w::makeFromFaces(&face, 1, 1);
  if (sheet == nullptr) return 0;
  const int saved = sheet->save(key, 0, 1, 0);
  sheet->destroy(0);
  return saved;
}
