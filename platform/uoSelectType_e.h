// What a ray pick may hit: flags joined with | and tested with &.
#pragma once

// Each kind has a bit of its own, so one value holds a set: edges | vertices is 1 | 16 = 17, and
// 17 & faces (2) gives 0.
enum uoSelectType_e : unsigned {
  uo_GenSelNONE = 0,
  uo_GenSelEDGES = 1u << 0,
  uo_GenSelFACES = 1u << 1,
  uo_GenSelREFSURFACES = 1u << 2,
  uo_GenSelSILHOUETTES = 1u << 3,
  uo_GenSelVERTICES = 1u << 4
};

// The built-in | on these enums gives an integer, which C++ does not convert back implicitly,
// hence the casts.
constexpr uoSelectType_e operator|(uoSelectType_e a, uoSelectType_e b) {
  return static_cast<uoSelectType_e>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr uoSelectType_e operator&(uoSelectType_e a, uoSelectType_e b) {
  return static_cast<uoSelectType_e>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
inline uoSelectType_e& operator|=(uoSelectType_e& a, uoSelectType_e b) { return a = a | b; }
inline uoSelectType_e& operator&=(uoSelectType_e& a, uoSelectType_e b) { return a = a & b; }
