#include "kernel/src/render/TriangleStrips.h"

#include <cstdint>
#include <unordered_map>

namespace noxk {

namespace {

std::uint64_t key(int p, int q) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(p)) << 32) |
         static_cast<std::uint32_t>(q);
}

}  // namespace

std::vector<std::vector<int>> stripTriangles(const std::vector<std::array<int, 3>>& triangles,
                                             int maxVertices) {
  if (maxVertices < 3) maxVertices = 3;
  // Directed edge p -> q to the triangle holding it. A neighbour across the
  // edge that keeps the turn holds it as q -> p.
  std::unordered_map<std::uint64_t, int> byEdge;
  byEdge.reserve(triangles.size() * 3);
  for (std::size_t t = 0; t < triangles.size(); ++t) {
    const std::array<int, 3>& v = triangles[t];
    for (int i = 0; i < 3; ++i) {
      auto r = byEdge.emplace(key(v[i], v[(i + 1) % 3]), static_cast<int>(t));
      if (!r.second) r.first->second = -1;  // not manifold here: no strip goes across
    }
  }
  std::vector<char> used(triangles.size(), 0);
  auto third = [&](int t, int p, int q) {
    const std::array<int, 3>& v = triangles[static_cast<std::size_t>(t)];
    for (int x : v)
      if (x != p && x != q) return x;
    return -1;
  };
  std::vector<std::vector<int>> strips;
  for (std::size_t t = 0; t < triangles.size(); ++t) {
    if (used[t]) continue;
    used[t] = 1;
    const std::array<int, 3>& v = triangles[t];
    std::vector<int> strip = {v[0], v[1], v[2]};
    while (static_cast<int>(strip.size()) < maxVertices) {
      // The next triangle j = size - 2 holds the strip's last two vertices
      // as a directed edge that depends on whether j is even or odd.
      const std::size_t n = strip.size();
      const bool even = (n - 2) % 2 == 0;
      const int a = strip[n - 2], b = strip[n - 1];
      const int p = even ? a : b, q = even ? b : a;
      auto it = byEdge.find(key(p, q));
      if (it == byEdge.end() || it->second < 0 || used[static_cast<std::size_t>(it->second)])
        break;
      const int x = third(it->second, p, q);
      if (x < 0) break;
      used[static_cast<std::size_t>(it->second)] = 1;
      strip.push_back(x);
    }
    strips.push_back(std::move(strip));
  }
  return strips;
}

}  // namespace noxk
