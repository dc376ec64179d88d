/*
 * Turns a face tag into its body and its position in that body's view, from which the oriented
 * face is read.
 */
#include "kernel/src/body/FaceAccess.h"

#include <TopoDS.hxx>

#include "kernel/src/core/Session.h"

namespace noxk {

TopoDS_Face FaceRef::shape() const {
  return TopoDS::Face(view().faces()[static_cast<std::size_t>(index)]);
}

int findFace(int tag, FaceRef* out) {
  Session& s = Session::get();
  if (findInView(s, tag, PK_CLASS_face, &out->ref, &out->index))
    return out->index < 0 ? KERR_bad_tag : KERR_ok;
  // Reached when the view look-up gives no answer; an unknown tag gets a different code from
  // another class's tag.
  Entity* e = s.entities().find(tag);
  if (!e) return KERR_bad_tag;
  if (e->cls != PK_CLASS_face || !findSubEntity(s, tag, &out->ref)) return KERR_wrong_class;
  out->index = viewIndexOf(out->ref);
  // A face tag whose face the current shape no longer shows.
  if (out->index < 0) return KERR_bad_tag;
  return KERR_ok;
}

}  // namespace noxk
