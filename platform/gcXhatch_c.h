// The hatch a face carries: its pattern, scale and angle.
#pragma once

#include "platform/platformExport.h"

class PLATFORM_API gcXhatch_c {};
