// A face entity and where it stands in its body's topology, for the face
// calls.
#pragma once

#include <TopoDS_Face.hxx>

#include "kernel/src/body/BodyPayload.h"

namespace noxk {

struct FaceRef {
  SubRef ref;
  int index = -1;  // position among the body's faces
  TopologyView& view() const { return ref.body->view(); }
  // The face oriented as the body has it.
  TopoDS_Face shape() const;
};

// The face behind a tag: KERR_ok, or KERR_bad_tag / KERR_wrong_class.
int findFace(int tag, FaceRef* out);

}  // namespace noxk
