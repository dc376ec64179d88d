// The host's sink for the lines and polylines of a display request, held by
// kind (wireframe, silhouette, hidden, tangent, hatch).
#pragma once

#include "platform/platformExport.h"

class PLATFORM_API gcBucket_c {};
