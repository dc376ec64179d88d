// The attributes attached to an entity, held inside its record: nearly every
// entity that carries any carries one or two (an identity, a colour).
#pragma once

#include "kernel/src/core/InlineVector.h"

namespace noxk {

using TagList = InlineVector<int, 2>;

}  // namespace noxk
