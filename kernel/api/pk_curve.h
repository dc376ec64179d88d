// (filled by its area)
#pragma once

#include "kernel/api/nox_kernel.h"

extern "C" {

}  // extern "C"
