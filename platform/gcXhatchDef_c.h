// One family of parallel hatch lines of a pattern.
#pragma once

#include "platform/platformExport.h"

class PLATFORM_API gcXhatchDef_c {};
