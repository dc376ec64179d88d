// Point entities (class 2001): a position that transforms and copies.
#pragma once

#include "kernel/src/core/Entity.h"

#include <Geom_CartesianPoint.hxx>

namespace noxk {

struct PointPayload : Payload {
  Handle(Geom_CartesianPoint) point;

  int copyEntity(Session& s, const Entity& self, int* newTag) const override;
  int transform(Session& s, Entity& self, const gp_GTrsf& t) override;
  int sameGeometry(Session& s, const Entity& self, const Entity& other,
                   bool* same) const override;
};

// A new free point entity.
int newPointEntity(Session& s, const gp_Pnt& p);

// The point payload of a live point entity, or null with *code set.
PointPayload* findPoint(Session& s, int tag, int* code);

}  // namespace noxk
