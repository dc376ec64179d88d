/*
 * Keeps a point entity's position in a Geom_CartesianPoint: a copy gets a new point object under a
 * new tag, while a transform moves the existing object in place.
 */
#include "kernel/src/curve/PointPayload.h"

#include "kernel/api/nox_tokens.h"
#include "kernel/src/core/Attrib.h"
#include "kernel/src/core/Session.h"

#include <gp_GTrsf.hxx>

#include <memory>

namespace noxk {

int newPointEntity(Session& s, const gp_Pnt& p) {
  auto payload = std::make_unique<PointPayload>();
  payload->point = new Geom_CartesianPoint(p);
  return s.entities().create(PK_CLASS_point, std::move(payload)).tag;
}

PointPayload* findPoint(Session& s, int tag, int* code) {
  Entity* e = s.entities().find(tag);
  // A tag that is not found gives KERR_bad_tag, a live entity with another payload
  // KERR_wrong_class.
  PointPayload* p = e ? e->as<PointPayload>() : nullptr;
  *code = !e ? KERR_bad_tag : (p ? KERR_ok : KERR_wrong_class);
  return p;
}

int PointPayload::copyEntity(Session& s, const Entity& self, int* newTag) const {
  int tag = newPointEntity(s, point->Pnt());
  copyAttributesOrUndo(s, self.tag, tag);
  *newTag = tag;
  return KERR_ok;
}

int PointPayload::transform(Session&, Entity&, const gp_GTrsf& t) {
  gp_XYZ xyz = point->Pnt().XYZ();
  t.Transforms(xyz);
  point->SetPnt(gp_Pnt(xyz));
  return KERR_ok;
}

int PointPayload::sameGeometry(Session&, const Entity&, const Entity& other,
                               bool* same) const {
  // For an entity of another kind the cast is null, and the answer is false with KERR_ok, not an
  // error.
  auto* o = dynamic_cast<const PointPayload*>(other.data.get());
  // Same tolerance as curves: positions within 1e-9.
  *same = o && point->Pnt().Distance(o->point->Pnt()) <= 1e-9;
  return KERR_ok;
}

}  // namespace noxk
