// The rendering calls on their own: the segment streams they send through
// the graphics output (nesting, tags, word and geometry counts) and their
// failure codes for bad input.
#include <cmath>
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
