// One line held in a display sink while its visibility is settled.
#pragma once

#include "platform/platformExport.h"

class PLATFORM_API gcBucketLine_c {};
