// Telling a transform entity's map that keeps shapes alike from a general
// one, so that shapes are moved exactly wherever that is possible.
#pragma once

#include <gp_GTrsf.hxx>
#include <gp_Trsf.hxx>

namespace noxk {

// The map as a similarity (rotation, reflection, uniform scale and
// translation) into *out when it is one; false otherwise.
bool asSimilarity(const gp_GTrsf& t, gp_Trsf* out);

}  // namespace noxk
