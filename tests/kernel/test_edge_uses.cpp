// How the topology queries show an edge that no face uses among a body's
// faces (a free or wire edge) and edges lying inside a face (OCCT's
// INTERNAL edges): a fin is an edge's use by a face, so a free edge has none
// in any query, and an edge inside a face is used from both sides, as two
// fins of opposite sense in a loop of their own that bounds nothing.
#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "edge_use_parts.h"
#include "transmit_helpers.h"

using namespace bodytest;
using xmttest::TransmitTest;

namespace {

int receiveText(const char* key, const char* image) {
  xmttest::file(key, true) = image;
  PK_PART_receive_o_t o{1, TRANSMIT_format_text};
  int n = 0;
  PK_ENTITY_t* parts = nullptr;
  EXPECT_EQ(PK_PART_receive(key, &o, &n, &parts), KERR_ok);
  const int body = n == 1 ? parts[0] : 0;
  PK_MEMORY_free(parts);
  return body;
}

PK_EDGE_type_t typeOf(int edge) {
  PK_EDGE_type_t t{};
  EXPECT_EQ(PK_EDGE_ask_type(edge, &t), KERR_ok);
  return t;
}

int finEdge(int fin) {
  int edge = 0;
  EXPECT_EQ(PK_FIN_ask_edge(fin, &edge), KERR_ok);
  return edge;
}

bool positive(int fin) {
  PK_LOGICAL_t p = -1;
  EXPECT_EQ(PK_FIN_is_positive(fin, &p), KERR_ok);
  return p != 0;
}

// The vertex a fin starts at and the one it ends at, in its own direction.
std::array<int, 2> finEnds(int fin) {
  int v[2] = {0, 0};
  EXPECT_EQ(PK_EDGE_ask_vertices(finEdge(fin), v), KERR_ok);
  return positive(fin) ? std::array<int, 2>{v[0], v[1]} : std::array<int, 2>{v[1], v[0]};
}

std::array<double, 3> pointOf(int vertex) {
  int point = 0, ifail = -1;
  IDPOFV(&vertex, &point, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  PK_POINT_sf_t sf{};
  EXPECT_EQ(PK_POINT_ask(point, &sf), KERR_ok);
  return {sf.position[0], sf.position[1], sf.position[2]};
}

int loopKind(int loop) {
  int kind = 0, ifail = -1;
  ENLOTY(&loop, &kind, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return kind;
}

int pointInFace(int face, const std::array<double, 3>& at) {
  int form = FACE_POINT_xyz, answer = 0, ifail = -1;
  ENPIFA(&face, &form, at.data(), &answer, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return answer;
}

// Every fin the body lists is one of its edges' fins and the other way
// round, each with a face and a loop of that face.
void checkFinsAgree(int body) {
  const std::vector<int> bodyFins = ask(PK_BODY_ask_fins, body);
  std::multiset<int> fromEdges;
  for (int edge : ask(PK_BODY_ask_edges, body)) {
    const std::vector<int> fins = ask(PK_EDGE_ask_fins, edge);
    fromEdges.insert(fins.begin(), fins.end());
    int first = -1;
    ASSERT_EQ(PK_EDGE_ask_first_fin(edge, &first), KERR_ok);
    EXPECT_EQ(first, fins.empty() ? 0 : fins[0]);
    EXPECT_EQ(typeOf(edge).n_fins, static_cast<int>(fins.size()));
    for (int fin : fins) {
      EXPECT_EQ(finEdge(fin), edge);
      // The fins of an edge form one ring.
      int next = 0;
      ASSERT_EQ(PK_FIN_ask_next_of_edge(fin, &next), KERR_ok);
      EXPECT_NE(std::find(fins.begin(), fins.end(), next), fins.end());
    }
  }
  EXPECT_EQ(fromEdges, std::multiset<int>(bodyFins.begin(), bodyFins.end()));
  for (int fin : bodyFins) {
    int loop = 0, face = 0;
    ASSERT_EQ(PK_FIN_ask_loop(fin, &loop), KERR_ok);
    ASSERT_NE(loop, 0);
    ASSERT_EQ(PK_LOOP_ask_face(loop, &face), KERR_ok);
    const std::vector<int> loops = ask(PK_FACE_ask_loops, face);
    EXPECT_NE(std::find(loops.begin(), loops.end(), loop), loops.end());
  }
}

}  // namespace

TEST_F(TransmitTest, FreeEdgeAmongFacesHasNoFinInAnyQuery) {
  const int body = receiveText("free", edgeuses::kSheetWithFreeEdge);
  ASSERT_NE(body, 0);
  EXPECT_EQ(count(PK_BODY_ask_faces, body), 1);
  EXPECT_EQ(count(PK_BODY_ask_edges, body), 5);
  EXPECT_EQ(count(PK_BODY_ask_fins, body), 4);
  checkFinsAgree(body);

  int wireEdges = 0;
  for (int edge : ask(PK_BODY_ask_edges, body)) {
    if (count(PK_EDGE_ask_faces, edge) != 0) continue;
    ++wireEdges;
    const PK_EDGE_type_t t = typeOf(edge);
    EXPECT_EQ(t.kind, TOKEN_EDGE_wire);
    EXPECT_EQ(t.n_fins, 0);
    EXPECT_EQ(count(PK_EDGE_ask_fins, edge), 0);
    // It still has its vertices: one shared with the face's corner.
    int v[2] = {0, 0};
    ASSERT_EQ(PK_EDGE_ask_vertices(edge, v), KERR_ok);
    EXPECT_NE(v[0], 0);
    EXPECT_NE(v[1], 0);
  }
  EXPECT_EQ(wireEdges, 1);
}

TEST_F(TransmitTest, EdgesInsideAFaceRunBothWaysInALoopThatBoundsNothing) {
  const int body = receiveText("inside", edgeuses::kFaceWithInsideEdges);
  ASSERT_NE(body, 0);
  const std::vector<int> faces = ask(PK_BODY_ask_faces, body);
  ASSERT_EQ(faces.size(), 1u);
  const int face = faces[0];
  EXPECT_EQ(count(PK_BODY_ask_edges, body), 6);
  EXPECT_EQ(count(PK_FACE_ask_edges, face), 6);
  EXPECT_EQ(count(PK_BODY_ask_vertices, body), 7);
  // Four boundary fins and two for each inside edge.
  EXPECT_EQ(count(PK_BODY_ask_fins, body), 8);
  checkFinsAgree(body);

  const std::vector<int> loops = ask(PK_FACE_ask_loops, face);
  ASSERT_EQ(loops.size(), 2u);
  EXPECT_EQ(loopKind(loops[0]), TOKEN_LOOP_peripheral);
  EXPECT_EQ(loopKind(loops[1]), TOKEN_LOOP_other);

  const std::vector<int> inner = ask(PK_LOOP_ask_fins, loops[1]);
  ASSERT_EQ(inner.size(), 4u);
  EXPECT_EQ(count(PK_LOOP_ask_vertices, loops[1]), 3);
  for (std::size_t i = 0; i < inner.size(); ++i) {
    const int fin = inner[i], next = inner[(i + 1) % inner.size()];
    // A closed chain, followed the same way by the step queries.
    EXPECT_EQ(finEnds(fin)[1], finEnds(next)[0]);
    int stepped = 0, back = 0;
    ASSERT_EQ(PK_FIN_ask_next_in_loop(fin, &stepped), KERR_ok);
    EXPECT_EQ(stepped, next);
    ASSERT_EQ(PK_FIN_ask_previous_in_loop(next, &back), KERR_ok);
    EXPECT_EQ(back, fin);
    // Each inside edge has one fin each way, both in this loop and face.
    const int edge = finEdge(fin);
    const PK_EDGE_type_t t = typeOf(edge);
    EXPECT_EQ(t.n_fins, 2);
    EXPECT_EQ(t.n_faces, 1);
    const std::vector<int> both = ask(PK_EDGE_ask_fins, edge);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_NE(positive(both[0]), positive(both[1]));
    for (int f : both) EXPECT_NE(std::find(inner.begin(), inner.end(), f), inner.end());
    // The face lies on both sides of it.
    const auto a = pointOf(finEnds(fin)[0]), b = pointOf(finEnds(fin)[1]);
    const double mx = 0.5 * (a[0] + b[0]), my = 0.5 * (a[1] + b[1]);
    const double dx = b[0] - a[0], dy = b[1] - a[1], len = std::hypot(dx, dy);
    for (double side : {1e-3, -1e-3})
      EXPECT_EQ(pointInFace(face, {mx - side * dy / len, my + side * dx / len, 0.0}), QUERY_in);
  }

  // The fin partners list the same fins, loop by loop; an inside edge's
  // other face is none.
  int n = 0;
  PK_ENTITY_t *fins = nullptr, *edges = nullptr, *partners = nullptr;
  int* senses = nullptr;
  ASSERT_EQ(PK_FACE_ask_fin_partners(face, &n, &fins, &edges, &senses, &partners), KERR_ok);
  std::vector<int> listed(fins, fins + n), others(partners, partners + n);
  for (void* a : {static_cast<void*>(fins), static_cast<void*>(edges), static_cast<void*>(senses),
                  static_cast<void*>(partners)})
    PK_MEMORY_free(a);
  std::vector<int> inLoops = ask(PK_LOOP_ask_fins, loops[0]);
  inLoops.insert(inLoops.end(), inner.begin(), inner.end());
  EXPECT_EQ(listed, inLoops);
  EXPECT_EQ(std::count(others.begin(), others.end(), 0), n);
}
