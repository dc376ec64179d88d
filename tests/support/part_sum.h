// The check sum of a part file's content, written out here apart from the
// kernel's own so that tests which change a file on purpose can stamp it
// again (and a fault in the kernel's sum shows): FNV-1a over the bytes up to
// version 2; from version 3 on, 8-byte little-endian words dealt in turn to
// four lanes, each mixed in by xor, a multiply and a fold of the high half,
// the last bytes as a word of their own, then the lanes and the size.
#pragma once

#include <cstddef>
#include <cstdint>

namespace noxtest {

inline std::uint64_t partSum(const unsigned char* p, std::size_t n, int version) {
  std::uint64_t h = 14695981039346656037ull;
  if (version < 3) {
    for (std::size_t i = 0; i < n; ++i) {
      h ^= p[i];
      h *= 1099511628211ull;
    }
    return h;
  }
  auto mix = [](std::uint64_t lane, std::uint64_t w) {
    lane = (lane ^ w) * 0x9E3779B97F4A7C15ull;
    return lane ^ (lane >> 32);
  };
  std::uint64_t lane[4] = {h, h + 1, h + 2, h + 3};
  for (std::size_t i = 0, k = 0; i < n; i += 8, k = (k + 1) % 4) {
    std::uint64_t w = 0;
    for (std::size_t b = 0; b < 8 && i + b < n; ++b) w |= std::uint64_t{p[i + b]} << (8 * b);
    lane[k] = mix(lane[k], w);
  }
  for (std::uint64_t l : lane) h = mix(h, l);
  return mix(h, n);
}

// The version digit of a magic line ("NOXK-PART text 3\n"), 0 when none.
inline int partVersion(const char* magic, std::size_t n) {
  return n >= 2 && magic[n - 1] == '\n' && magic[n - 2] >= '0' && magic[n - 2] <= '9'
             ? magic[n - 2] - '0'
             : 0;
}

}  // namespace noxtest
