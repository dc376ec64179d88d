// The library exports only what is marked; everything else stays hidden.
#pragma once
#define GC_API __attribute__((visibility("default")))
// A member of an exported class that only the library itself calls.
#define GC_INTERNAL __attribute__((visibility("hidden")))
