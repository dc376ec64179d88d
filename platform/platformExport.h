// Symbols of the sibling-library stand-ins are exported from libnoxgc, which
// links the platform archive whole, so host and library share one copy.
#pragma once
#define PLATFORM_API __attribute__((visibility("default")))
