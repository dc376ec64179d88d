// One named pattern of a hatch table.
#pragma once

#include "platform/platformExport.h"

class PLATFORM_API gcXhatchEntry_c {};
