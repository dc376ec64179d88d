// The class library's iteration handle for lists and maps: opaque, null
// past the last element.
#pragma once

struct clPosition_s;
typedef clPosition_s* POSITION;
