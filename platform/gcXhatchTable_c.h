// The host's table of named hatch patterns.
#pragma once

#include "platform/platformExport.h"

class PLATFORM_API gcXhatchTable_c {};
