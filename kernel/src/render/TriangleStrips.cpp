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
  // Triangles taken by the strip being tried carry its attempt number.
  std::vector<int> stamp(triangles.size(), -1);
  int attempt = 0;
  // The strip that starts with the triangle's corners from `first` on, and
  // the triangles it takes.
  auto grow = [&](std::size_t t, int first, std::vector<int>* taken) {
    const std::array<int, 3>& v = triangles[t];
    std::vector<int> strip = {v[static_cast<std::size_t>(first)],
                              v[static_cast<std::size_t>((first + 1) % 3)],
                              v[static_cast<std::size_t>((first + 2) % 3)]};
    taken->assign(1, static_cast<int>(t));
    ++attempt;
    stamp[t] = attempt;
    while (static_cast<int>(strip.size()) < maxVertices) {
      // The next triangle j = size - 2 holds the strip's last two vertices
      // as a directed edge that depends on whether j is even or odd.
      const std::size_t n = strip.size();
      const bool even = (n - 2) % 2 == 0;
      const int a = strip[n - 2], b = strip[n - 1];
      const int p = even ? a : b, q = even ? b : a;
      auto it = byEdge.find(key(p, q));
      if (it == byEdge.end() || it->second < 0) break;
      const int next = it->second;
      if (used[static_cast<std::size_t>(next)]) break;
      if (stamp[static_cast<std::size_t>(next)] == attempt) break;  // round onto itself
      const int x = third(next, p, q);
      if (x < 0) break;
      taken->push_back(next);
      stamp[static_cast<std::size_t>(next)] = attempt;
      strip.push_back(x);
    }
    return strip;
  };
  std::vector<std::vector<int>> strips;
  std::vector<int> taken, best;
  for (std::size_t t = 0; t < triangles.size(); ++t) {
    if (used[t]) continue;
    // Of the three ways to enter the triangle, the one that goes furthest.
    std::vector<int> longest;
    for (int first = 0; first < 3; ++first) {
      std::vector<int> strip = grow(t, first, &taken);
      if (strip.size() > longest.size()) {
        longest = std::move(strip);
        best = taken;
      }
    }
    for (int k : best) used[static_cast<std::size_t>(k)] = 1;
    strips.push_back(std::move(longest));
  }
  return strips;
}

}  // namespace noxk
