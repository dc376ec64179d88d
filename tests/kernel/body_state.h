// What a caller can know of a body, to tell whether an operation changed it.
#pragma once

#include <string>
#include <vector>

#include "body_helpers.h"

namespace bodytest {

// Everything a caller can know of a body: its part file (every curve and
// tolerance of its topology as the kernel holds them) and its tags.
struct State {
  std::string file;
  std::vector<int> faces, edges, vertices;
  bool operator==(const State& o) const {
    return file == o.file && faces == o.faces && edges == o.edges && vertices == o.vertices;
  }
};

inline State stateOf(int body) {
  static int written = 0;
  const std::string key = "inputs" + std::to_string(++written);
  PK_PART_transmit_o_t o{1, TRANSMIT_format_text, 0, 0};
  EXPECT_EQ(PK_PART_transmit(1, &body, key.c_str(), &o), KERR_ok);
  State s;
  auto& files = noxtest::TestFrustrum::files();
  auto it = files.find(key + "/4/2");
  EXPECT_NE(it, files.end());
  if (it != files.end()) {
    s.file = it->second;
    files.erase(it);
  }
  s.faces = ask(PK_BODY_ask_faces, body);
  s.edges = ask(PK_BODY_ask_edges, body);
  s.vertices = ask(PK_BODY_ask_vertices, body);
  return s;
}

}  // namespace bodytest
