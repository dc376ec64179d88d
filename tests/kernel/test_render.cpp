// The rendering calls on their own: the segment streams they send through
// the graphics output (nesting, tags, word and geometry counts) and their
// failure codes for bad input.
#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <vector>

#include "body_helpers.h"

using namespace bodytest;

namespace {

struct Call {
  char what;  // 'o' open, 's' segment, 'c' close
  int type;
  std::vector<int> tags;
  int ngeom;
  std::vector<double> geom;
  std::vector<int> words;
};

std::vector<Call>& recorded() {
  static std::vector<Call> calls;
  return calls;
}

void record(char what, const int* type, const int* ntags, const int* tags, const int* ngeom,
            const double* geom, const int* nwords, const int* words, int* ifail, int doubles) {
  Call c{what, *type, std::vector<int>(tags, tags + *ntags), *ngeom, {}, {}};
  if (doubles > 0) c.geom.assign(geom, geom + doubles);
  if (*nwords > 0) c.words.assign(words, words + *nwords);
  recorded().push_back(std::move(c));
  *ifail = 0;
}

// The doubles of a segment: facets carry three per item, geometry segments
// say their number of doubles, polylines and visibility points three per
// point.
int doublesOf(const int* type, const int* ngeom, const int* nwords, const int* words) {
  if (*type == 2016 || *type == 2024 || *type == 2023) return 3 * *ngeom;
  if (*nwords >= 2 && words[1] == 3006) return 3 * *ngeom;
  return *ngeom;
}

void onSegment(const int* type, const int* ntags, const int* tags, const int* ngeom,
               const double* geom, const int* nwords, const int* words, int* ifail) {
  record('s', type, ntags, tags, ngeom, geom, nwords, words, ifail,
         doublesOf(type, ngeom, nwords, words));
}
void onOpen(const int* type, const int* ntags, const int* tags, const int* ngeom,
            const double* geom, const int* nwords, const int* words, int* ifail) {
  record('o', type, ntags, tags, ngeom, geom, nwords, words, ifail, 0);
}
void onClose(const int* type, const int* ntags, const int* tags, const int* ngeom,
             const double* geom, const int* nwords, const int* words, int* ifail) {
  record('c', type, ntags, tags, ngeom, geom, nwords, words, ifail, 0);
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    recorded().clear();
    PK_SESSION_frustrum_t t = noxtest::TestFrustrum::table();
    t.gosgmt = onSegment;
    t.goopsg = onOpen;
    t.goclsg = onClose;
    ASSERT_EQ(PK_SESSION_register_frustrum(&t), KERR_ok);
    PK_SESSION_start_o_t o{1, nullptr, 0, 1};
    ASSERT_EQ(PK_SESSION_start(&o), KERR_ok);
  }
  void TearDown() override {
    int ifail = 0;
    STOMOD(&ifail);
  }
};

int realList(std::vector<double> values) {
  const int type = LIST_TYPE_real, start = 0;
  int list = 0, ifail = 0;
  CRLIST(&type, &list, &ifail);
  const int n = static_cast<int>(values.size());
  PTRLLI(&list, &start, &n, values.data(), &ifail);
  return list;
}

int facets(int entity, std::vector<int> opts, std::vector<int> data) {
  const int n = static_cast<int>(opts.size()), transform = 0;
  int ifail = -1;
  RRFCET(&n, opts.data(), data.data(), &entity, &transform, &ifail);
  return ifail;
}

// Seen from above, a little from +x and +y (straight down the side faces
// would be seen edge-on): the view axes as columns.
std::vector<double> obliqueView() {
  const double z[3] = {0.3 / std::sqrt(1.13), 0.2 / std::sqrt(1.13), 1.0 / std::sqrt(1.13)};
  double x[3] = {z[2], 0.0, -z[0]};
  const double lx = std::sqrt(x[0] * x[0] + x[2] * x[2]);
  x[0] /= lx;
  x[2] /= lx;
  const double y[3] = {z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2],
                       z[0] * x[1] - z[1] * x[0]};
  return {x[0], y[0], z[0], 0, x[1], y[1], z[1], 0, x[2], y[2], z[2], 0, 0, 0, 0, 1};
}

}  // namespace

TEST_F(RenderTest, Facets_NestFacesInTheBodyWithThreeVerticesEach) {
  const int body = box(1, 2, 3);
  const int list = realList({0.1, 0.5});
  ASSERT_EQ(facets(body, {30, 36}, {list, 0}), KERR_ok);
  const std::vector<int> faces = ask(PK_BODY_ask_faces, body);
  ASSERT_FALSE(recorded().empty());
  EXPECT_EQ(recorded().front().what, 'o');
  EXPECT_EQ(recorded().front().type, 2003);
  EXPECT_EQ(recorded().front().tags, std::vector<int>{body});
  EXPECT_EQ(recorded().back().what, 'c');
  std::vector<int> opened;
  int open = 0, triangles = 0;
  for (const Call& c : recorded()) {
    if (c.what == 'o' && c.type == 2017) {
      ++open;
      opened.push_back(c.tags.at(0));
    }
    if (c.what == 'c' && c.type == 2017) --open;
    if (c.what != 's') continue;
    ++triangles;
    EXPECT_EQ(open, 1) << "a facet outside its face";
    EXPECT_EQ(c.type, 2016);
    EXPECT_EQ(c.tags, std::vector<int>{opened.back()});
    EXPECT_EQ(c.words, (std::vector<int>{0, 3016}));
    ASSERT_EQ(c.ngeom, 9);
    for (int v = 0; v < 3; ++v) {
      const double* n = &c.geom[9 + 3 * v];
      EXPECT_NEAR(std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]), 1.0, 1e-12);
    }
  }
  EXPECT_EQ(opened, faces);
  EXPECT_EQ(triangles, 12);
  // Without normals only positions are sent.
  recorded().clear();
  ASSERT_EQ(facets(body, {30}, {list}), KERR_ok);
  for (const Call& c : recorded())
    if (c.what == 's') {
      EXPECT_EQ(c.words, (std::vector<int>{0, 3007}));
    }
}

TEST_F(RenderTest, BadInput_GivesFailureCodesAndSendsNothing) {
  const int body = box(1, 1, 1);
  const int good = realList({0.1, 0.5}), zero = realList({0.0, 0.5}), dead = realList(std::vector<double>{1.0});
  int ifail = 0;
  DELIST(&dead, &ifail);
  const int ints = [] {
    const int type = LIST_TYPE_int;
    int list = 0, f = 0;
    CRLIST(&type, &list, &f);
    return list;
  }();
  EXPECT_EQ(facets(body, {30}, {zero}), KERR_bad_argument);
  EXPECT_EQ(facets(body, {30}, {dead}), KERR_bad_tag);
  EXPECT_EQ(facets(body, {30}, {ints}), KERR_wrong_list_type);
  EXPECT_EQ(facets(body + 100000, {30}, {good}), KERR_bad_tag);
  EXPECT_EQ(facets(good, {30}, {good}), KERR_bad_argument);  // a real list is no entity list
  const int n = -1, transform = 0;
  RRFCET(&n, nullptr, nullptr, &body, &transform, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  RRFCET(&n, nullptr, nullptr, nullptr, &transform, &ifail);
  EXPECT_EQ(ifail, KERR_null_argument);
  // A view whose axes are not a rotation.
  const double skew[16] = {2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const int opts[2] = {38, 6}, data[2] = {0, 0}, two = 2;
  RRHIDL(&two, opts, data, &body, &transform, skew, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  RRHIDL(&two, opts, data, &body, &transform, nullptr, &ifail);
  EXPECT_EQ(ifail, KERR_null_argument);
  EXPECT_TRUE(recorded().empty());
}

TEST_F(RenderTest, HiddenLines_FollowEachPieceWithItsVisibility) {
  const int body = box(1, 1, 1);
  const int opts[3] = {38, 6, 37}, data[3] = {0, 0, 0}, n = 3, transform = 0;
  const std::vector<double> view = obliqueView();
  int ifail = -1;
  // Hidden: the three edges on none of the faces turned to the viewer (top,
  // +x, +y), all at the corner (-0.5, -0.5, 0) (the box stands on the centre
  // of its base).
  RRHIDL(&n, opts, data, &body, &transform, view.data(), &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  int hidden = 0, visible = 0;
  for (std::size_t i = 0; i < recorded().size(); ++i) {
    const Call& c = recorded()[i];
    if (c.what != 's' || c.type != 2023) continue;
    ASSERT_GE(i, 1u);
    const Call& g = recorded()[i - 1];
    EXPECT_EQ(g.type, 2006) << "a visibility segment follows its geometry";
    ASSERT_EQ(c.words.size(), 2u);
    ASSERT_EQ(c.ngeom, 2);
    // The visibility points are the piece's ends.
    EXPECT_EQ(std::vector<double>(c.geom.begin(), c.geom.begin() + 3),
              std::vector<double>(g.geom.begin(), g.geom.begin() + 3));
    if (c.words[0] == 1009) {
      ++hidden;
      EXPECT_NEAR(std::min(std::hypot(g.geom[0] + 0.5, g.geom[1] + 0.5, g.geom[2]),
                           std::hypot(g.geom[3] + 0.5, g.geom[4] + 0.5, g.geom[5])),
                  0.0, 1e-12);
    }
    if (c.words[0] == 1006) ++visible;
  }
  EXPECT_EQ(hidden, 3);
  EXPECT_EQ(visible, 9);
  // Without option 6 no hidden piece is sent.
  recorded().clear();
  const int visibleOnly[2] = {38, 37}, two = 2;
  RRHIDL(&two, visibleOnly, data, &body, &transform, view.data(), &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_FALSE(recorded().empty());
  for (const Call& c : recorded())
    if (c.what == 's' && c.type == 2023) {
      EXPECT_EQ(c.words[0], 1006);
    }
}

TEST_F(RenderTest, Wireframe_SendsEachEdgeOnceAsExactGeometry) {
  const int body = cylinder(2, 5);
  const int opts[3] = {38, 1, 24}, n = 3, transform = 0;
  const int data[3] = {0, 0, realList({0.01, 0.55, 0.5})};
  int ifail = -1;
  RRVIND(&n, opts, data, &body, &transform, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  std::vector<int> edges;
  for (const Call& c : recorded()) {
    if (c.what != 's') continue;
    EXPECT_EQ(c.type, 2006);
    ASSERT_GE(c.words.size(), 5u);
    EXPECT_EQ(c.words[1], 3003);  // the two circles, whole
    EXPECT_EQ(c.ngeom, 7);
    EXPECT_NEAR(c.geom[6], 2.0, 1e-12);
    edges.push_back(c.tags.at(0));
  }
  EXPECT_EQ(edges, ask(PK_BODY_ask_edges, body));
}

TEST_F(RenderTest, PlacedInstances_HideEachOtherAndCarryTheirIndex) {
  const int a = box(1, 1, 1), b = box(1, 1, 1);
  const double down[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, -3, 0, 0, 0, 1};
  int place = 0, ifail = -1;
  CRETFM(down, &place, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  auto tagList = [](std::vector<int> tags) {
    const int type = LIST_TYPE_tag, start = 0, n = static_cast<int>(tags.size());
    int list = 0, f = 0;
    CRLIST(&type, &list, &f);
    PTTGLI(&list, &start, &n, tags.data(), &f);
    return list;
  };
  const int bodies = tagList({a, b}), places = tagList({0, place});
  const int opts[4] = {38, 6, 7, 37}, data[4] = {0, 0, 0, 0}, n = 4;
  const std::vector<double> view = obliqueView();
  RRHIDL(&n, opts, data, &bodies, &places, view.data(), &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  int instance = 0, hiddenOfB = 0;
  for (const Call& c : recorded()) {
    if (c.what == 'o') {
      ASSERT_EQ(c.words.size(), 1u) << "every open segment names its instance";
      instance = c.words[0];
      EXPECT_TRUE(instance == 1 || instance == 2);
    }
    if (c.what != 's' || c.type != 2006) continue;
    // The second instance stands 3 below where it was made.
    if (instance == 2 && c.words[1] == 3001) {
      EXPECT_LE(c.geom[2], -2.0 + 1e-9);
      EXPECT_LE(c.geom[5], -2.0 + 1e-9);
    }
  }
  for (std::size_t i = 1; i < recorded().size(); ++i) {
    const Call& c = recorded()[i];
    if (c.what == 's' && c.type == 2023 && c.words[0] == 1009 && recorded()[i - 1].geom[2] < -1.0)
      ++hiddenOfB;
  }
  // Alone it would hide three edges; under the first box its top is hidden too.
  EXPECT_GT(hiddenOfB, 3);
}

namespace {

// A triangle as its three corners (rounded, in a fixed order) and the
// direction it turns: the same triangle sent as a facet or in a strip gives
// the same record.
using Corner = std::array<long long, 3>;
struct Turned {
  std::array<Corner, 3> corners;
  std::array<int, 3> turn;  // signs of the normal's components
  bool operator<(const Turned& o) const {
    return std::tie(corners, turn) < std::tie(o.corners, o.turn);
  }
  bool operator==(const Turned& o) const { return corners == o.corners && turn == o.turn; }
};

Turned turned(const double* a, const double* b, const double* c) {
  Turned t;
  const double* p[3] = {a, b, c};
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) t.corners[i][k] = std::llround(p[i][k] * 1e6);
  std::sort(t.corners.begin(), t.corners.end());
  const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                       u[0] * v[1] - u[1] * v[0]};
  const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  for (int k = 0; k < 3; ++k) t.turn[k] = n[k] > 1e-3 * len ? 1 : n[k] < -1e-3 * len ? -1 : 0;
  return t;
}

// Every triangle sent, facets as they are, strips unpacked with their
// alternating turn.
std::vector<Turned> trianglesSent() {
  std::vector<Turned> out;
  for (const Call& c : recorded()) {
    if (c.what != 's') continue;
    const int n = c.type == 2024 ? c.words.at(2) : 3;
    const double* g = c.geom.data();
    for (int k = 0; k + 2 < n; ++k) {
      const int a = k % 2 == 0 ? k : k + 1, b = k % 2 == 0 ? k + 1 : k;
      out.push_back(turned(g + 3 * a, g + 3 * b, g + 3 * (k + 2)));
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

// RRVIND with the options and their data on the entity; its failure code.
int wireframe(int entity, std::vector<int> opts, std::vector<int> data) {
  const int n = static_cast<int>(opts.size()), transform = 0;
  int ifail = -1;
  RRVIND(&n, opts.data(), data.data(), &entity, &transform, &ifail);
  return ifail;
}

int planarHatchDef() {
  int def = 0;
  EXPECT_EQ(PK_ATTDEF_find("SDL/TYSA_PLANAR_HATCH", &def), KERR_ok);
  return def;
}

}  // namespace

TEST_F(RenderTest, Strips_CarryTheSameTrianglesAsFacets_NoLongerThanAsked) {
  const int body = cylinder(2, 5);
  const int tol = realList({0.05, 0.5});
  ASSERT_EQ(facets(body, {30, 36}, {tol, 0}), KERR_ok);
  const std::vector<Turned> single = trianglesSent();
  ASSERT_GT(single.size(), 20u);

  recorded().clear();
  ASSERT_EQ(facets(body, {42, 31, 30, 36}, {realList(std::vector<double>{8.0}), 0, tol, 0}), KERR_ok);
  int longer = 0;
  for (const Call& c : recorded()) {
    if (c.what != 's') continue;
    ASSERT_EQ(c.type, 2024);
    ASSERT_EQ(c.words.size(), 3u);
    EXPECT_EQ(c.words[1], 3018);
    const int n = c.words[2];
    EXPECT_GE(n, 3);
    EXPECT_LE(n, 8);
    EXPECT_EQ(c.ngeom, 3 * n);
    longer += n > 3 ? 1 : 0;
  }
  EXPECT_GT(longer, 0) << "neighbouring triangles join into strips";
  EXPECT_EQ(trianglesSent(), single);

  // With option 45 two more groups follow: unit tangents of the surface,
  // across the normal.
  recorded().clear();
  ASSERT_EQ(facets(body, {31, 30, 36, 45}, {0, tol, 0, 0}), KERR_ok);
  for (const Call& c : recorded()) {
    if (c.what != 's') continue;
    EXPECT_EQ(c.words[1], 3021);
    const int n = c.words[2];
    ASSERT_EQ(c.ngeom, 5 * n);
    for (int v = 0; v < n; ++v) {
      const double* nor = &c.geom[3 * (n + v)];
      for (int group = 3; group < 5; ++group) {
        const double* t = &c.geom[3 * (group * n + v)];
        EXPECT_NEAR(std::hypot(t[0], t[1], t[2]), 1.0, 1e-9);
        EXPECT_NEAR(t[0] * nor[0] + t[1] * nor[1] + t[2] * nor[2], 0.0, 1e-9);
      }
    }
  }
  EXPECT_EQ(facets(body, {42, 31}, {realList(std::vector<double>{2.0}), 0}), KERR_bad_argument);
}

TEST_F(RenderTest, ParametricHatch_DrawsIsoLinesOfTheMarkedFacesOnly) {
  const int body = box(1, 1, 1);
  const std::vector<int> faces = ask(PK_BODY_ask_faces, body);
  const int def = planarHatchDef();
  for (int f : faces) {
    int attrib = 0;
    ASSERT_EQ(PK_ATTRIB_create_empty(f, def, &attrib), KERR_ok);
  }
  ASSERT_EQ(wireframe(body, {22}, {realList({0.25, 0.25})}), KERR_ok);
  // Three lines each way across each unit face, edge to edge; no edges.
  int lines = 0;
  for (const Call& c : recorded()) {
    if (c.what != 's') continue;
    ++lines;
    EXPECT_EQ(c.type, 2012);
    ASSERT_EQ(c.words.size(), 4u);
    EXPECT_EQ(c.words[3], 1006);
    ASSERT_EQ(c.ngeom, 6);
    const double* g = c.geom.data();
    EXPECT_NEAR(std::hypot(g[3] - g[0], g[4] - g[1], g[5] - g[2]), 1.0, 1e-7);
  }
  EXPECT_EQ(lines, 36);

  // On a cylinder the iso lines are chords of its circles and its straight
  // lines, every end on the surface.
  recorded().clear();
  const int round = cylinder(2, 5);
  for (int f : ask(PK_BODY_ask_faces, round)) {
    int attrib = 0;
    ASSERT_EQ(PK_ATTRIB_create_empty(f, def, &attrib), KERR_ok);
  }
  ASSERT_EQ(wireframe(round, {22}, {realList({0.5, 1.0})}), KERR_ok);
  int onSide = 0;
  for (const Call& c : recorded()) {
    if (c.what != 's') continue;
    const double* g = c.geom.data();
    const double r0 = std::hypot(g[0], g[1]), r1 = std::hypot(g[3], g[4]);
    if (std::fabs(r0 - 2.0) < 1e-7 && std::fabs(r1 - 2.0) < 1e-7) ++onSide;
  }
  EXPECT_GT(onSide, 10);

  // A step that is not positive, or so many lines they could not end.
  EXPECT_EQ(wireframe(body, {22}, {realList({0.0, 0.25})}), KERR_bad_argument);
  EXPECT_EQ(wireframe(body, {22}, {realList({1e-9, 1e-9})}), KERR_bad_argument);
}

TEST_F(RenderTest, PlanarHatch_CutsTheMarkedFacesByTheirPlanes) {
  const int body = box(1, 1, 1);
  const int def = planarHatchDef();
  // Planes x = 0.05 + 0.1 k on every face: the four faces along x get ten
  // lines each, the two across x (parallel to the planes) none.
  const double values[7] = {1, 0, 0, 0.1, 0.05, 0, 0};
  std::vector<int> attribs;
  for (int f : ask(PK_BODY_ask_faces, body)) {
    int attrib = 0;
    ASSERT_EQ(PK_ATTRIB_create_empty(f, def, &attrib), KERR_ok);
    ASSERT_EQ(PK_ATTRIB_set_doubles(attrib, 0, 7, values), KERR_ok);
    attribs.push_back(attrib);
  }
  ASSERT_EQ(wireframe(body, {3}, {0}), KERR_ok);
  int lines = 0;
  for (const Call& c : recorded()) {
    if (c.what != 's') continue;
    ++lines;
    EXPECT_EQ(c.type, 2008);
    const double k = (c.geom[0] - 0.05) / 0.1;
    EXPECT_NEAR(k, std::round(k), 1e-9);
    EXPECT_NEAR(c.geom[0], c.geom[3], 1e-9);
    EXPECT_NEAR(std::hypot(c.geom[3] - c.geom[0], c.geom[4] - c.geom[1], c.geom[5] - c.geom[2]),
                1.0, 1e-7);
  }
  EXPECT_EQ(lines, 40);
  // A spacing too fine to draw is refused.
  const double dense[7] = {1, 0, 0, 1e-9, 0, 0, 0};
  for (int a : attribs) ASSERT_EQ(PK_ATTRIB_set_doubles(a, 0, 7, dense), KERR_ok);
  EXPECT_EQ(wireframe(body, {3}, {0}), KERR_bad_argument);
}
