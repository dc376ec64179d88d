// PK_REGION_combine_bodies: bodies put into a void region of another body.
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <algorithm>

#include "kernel/api/pk_body_local.h"
#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/History.h"
#include "kernel/src/core/Entry.h"

using noxk::Session;

namespace {

// The shape's content goes into the compound as it is: a compound's
// members, anything else itself.
void addContent(BRep_Builder& b, TopoDS_Compound& into, const TopoDS_Shape& shape) {
  if (shape.ShapeType() != TopAbs_COMPOUND) {
    b.Add(into, shape);
    return;
  }
  // Only one level is opened: a compound nested in this one goes in whole. The iterator applies
  // the outer location and orientation to each member, so nothing moves.
  for (TopoDS_Iterator it(shape); it.More(); it.Next()) b.Add(into, it.Value());
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_REGION_combine_bodies(PK_ENTITY_t region, int n_bodies,
                                         const PK_ENTITY_t* bodies) {
  NOXK_PK_ENTRY("PK_REGION_combine_bodies", true, [&]() -> int {
    // The null test applies only to a positive count, so a count of 0 with a null array gives
    // KERR_bad_argument.
    if (n_bodies > 0 && !bodies) return KERR_null_argument;
    if (n_bodies <= 0) return KERR_bad_argument;
    Session& s = Session::get();
    noxk::Entity* e = s.entities().find(region);
    if (!e) return KERR_bad_tag;
    noxk::SubRef ref;
    if (e->cls != PK_CLASS_region || !noxk::findSubEntity(s, region, &ref))
      return KERR_wrong_class;
    if (!ref.key->shape.IsNull()) return KERR_region_solid;

    noxk::Remodel r;
    // The region's own body goes in first, so the duplicate test below also refuses it: for a
    // region of body 10, bodies {20, 10} fail at the second entry.
    r.inputs.push_back(ref.bodyTag);
    BRep_Builder b;
    TopoDS_Compound all;
    b.MakeCompound(all);
    addContent(b, all, ref.body->shape);
    for (int i = 0; i < n_bodies; ++i) {
      int code = 0;
      noxk::BodyPayload* other = noxk::findBody(s, bodies[i], &code);
      // Until the remodel call only local objects have been filled, so a bad tag late in the array
      // leaves the bodies as they were.
      if (!other) return code;
      if (std::find(r.inputs.begin(), r.inputs.end(), bodies[i]) != r.inputs.end())
        return KERR_bad_argument;
      r.inputs.push_back(bodies[i]);
      addContent(b, all, other->shape);
    }
    r.pieces.push_back(all);
    noxk::remodel(s, r, nullptr);
    return KERR_ok;
  });
}

}  // extern "C"
