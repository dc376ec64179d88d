// The library exports only what is marked; everything else stays hidden.
#pragma once
#define GC_API __attribute__((visibility("default")))
