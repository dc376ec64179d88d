// A polyline in a display sink, with the kind of curve it came from.
#pragma once

#include "platform/platformExport.h"

class PLATFORM_API gcBucketPoly_c {};
