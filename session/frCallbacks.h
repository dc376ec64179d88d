// Every frustrum callback the library serves besides memory and graphics
// output: the file layer (slots 1-3 and 12-19 of the kernel's table) and
// foreign geometry (slots 20-25).
#pragma once

#include "session/fgForeignGeometry.h"
#include "session/frFileLayer.h"
