// The room an entity's geometry takes, for the size box: transforms must
// not carry an entity out of it, and the body check reports bodies that lie
// beyond it.
#pragma once

#include "kernel/src/core/Entity.h"

#include <Bnd_Box.hxx>
#include <gp_GTrsf.hxx>

namespace noxk {

// A box holding the entity's geometry: bounded geometry by its bounds,
// unbounded geometry (lines, planes, the length of cylinders and cones,
// extrusions) by the bounds of its part at parameter 0 (a line's root, a
// cylinder's base circle). False when the entity has no geometry of its
// own to bound (lists, attributes, transforms) or OCCT cannot bound it.
bool entityBox(Entity& e, Bnd_Box* box);

// Whether every corner of the box lies in the size box; with t, every
// corner of the box's image under t.
bool boxInSizeBox(const Bnd_Box& box, const gp_GTrsf* t = nullptr);

// For makers whose inputs lie in the size box while what they make may
// reach out of it (a circle round a centre near its edge): KERR_ok when the
// new entity *tag lies in the box, else the entity is deleted, *tag = 0 and
// KERR_beyond_size_box.
int keepInSizeBox(Session& s, int* tag);

}  // namespace noxk
