// Copying, transforming and reversing bodies: tags, identifiers and
// attributes follow.
#include <algorithm>
#include <cmath>

#include "body_helpers.h"

using namespace bodytest;
using noxtest::KernelTest;
using noxtest::TestFrustrum;

namespace {

// Copies, moves, scales and negates bodies and checks that tags, identifiers and attributes
// follow. A copy gets new tags but repeats the identifiers, so findByIdentifier can lead from an
// original entity to its twin, whereas a transform or a negation works in place and keeps the
// tags. The apply helper wraps a matrix in a kernel transform for a single use. Volumes and boxes
// then show whether the geometry really changed as asked.
int copyOf(int body) {
  int copy = 0, ifail = -1;
  COPYEN(&body, &copy, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return copy;
}

// Returns 0 when nothing matches, which the kernel still reports as KERR_ok. Starting from -1
// shows that the zero was written by the call.
int findByIdentifier(int part, int cls, int id) {
  PK_ENTITY_t e = -1;
  EXPECT_EQ(PK_PART_find_entity_by_ident(part, cls, id, &e), KERR_ok);
  return e;
}

// The matrix is given row by row, with the translation in the last column: entries 3, 7 and 11.
int transform(const double m[16]) {
  int t = 0, ifail = -1;
  CRETFM(m, &t, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return t;
}

// Hands back the code instead of checking it, so that each test can assert on it. The transform is
// dropped right away; the moved body does not need it afterwards.
int apply(int body, const double m[16]) {
  int t = transform(m), ifail = -1;
  APPTRA(&body, &t, &ifail);
  drop(t);
  return ifail;
}

}  // namespace

TEST_F(KernelTest, CopyRepeatsIdentifiersAndFaceOrderAndFindsEachTwin) {
  int body = cylinder(2, 5);
  // Some entities are asked for before the copy, others only after it.
  std::vector<int> faces = ask(PK_BODY_ask_faces, body);
  int copy = copyOf(body);
  ASSERT_NE(copy, 0);
  ASSERT_NE(copy, body);
  std::vector<int> copyFaces = ask(PK_BODY_ask_faces, copy);
  ASSERT_EQ(copyFaces.size(), faces.size());
  for (std::size_t i = 0; i < faces.size(); ++i) {
    EXPECT_NE(copyFaces[i], faces[i]);
    // Faces at the same position in both lists must be twins, so the copy keeps the order as well
    // as the identifiers.
    EXPECT_EQ(identifier(copyFaces[i]), identifier(faces[i]));
    EXPECT_EQ(findByIdentifier(copy, PK_CLASS_face, identifier(faces[i])), copyFaces[i]);
  }
  for (auto q : {PK_BODY_ask_edges, PK_BODY_ask_fins, PK_BODY_ask_regions, PK_BODY_ask_shells}) {
    std::vector<int> mine = ask(q, body), theirs = ask(q, copy);
    ASSERT_EQ(mine.size(), theirs.size());
    for (std::size_t i = 0; i < mine.size(); ++i)
      EXPECT_EQ(findByIdentifier(copy, classOf(mine[i]), identifier(mine[i])), theirs[i]);
  }
  EXPECT_EQ(findByIdentifier(copy, PK_CLASS_body, identifier(body)), copy);
  // An identifier of another class, or none at all, finds nothing.
  EXPECT_EQ(findByIdentifier(copy, PK_CLASS_edge, identifier(faces[0])), 0);
  EXPECT_EQ(findByIdentifier(copy, PK_CLASS_face, 123456), 0);
  EXPECT_NEAR(volume(copy), volume(body), 1e-9);
}

TEST_F(KernelTest, CopyCarriesBodyAndFaceAttributesAsIndependentCopies) {
  int def = markDefinition("TEST_COPY");
  int body = box();
  int face = ask(PK_BODY_ask_faces, body)[3];
  int edge = ask(PK_BODY_ask_edges, body)[5];
  // Three different values, so that an attribute carried to the wrong entity would show up.
  mark(body, def, 1);
  mark(face, def, 2);
  mark(edge, def, 3);
  int copy = copyOf(body);
  EXPECT_EQ(marks(copy, def), std::vector<long long>{1});
  int twin = findByIdentifier(copy, PK_CLASS_face, identifier(face));
  // The twin found by identifier is also the one at the same place in the list.
  EXPECT_EQ(twin, ask(PK_BODY_ask_faces, copy)[3]);
  EXPECT_EQ(marks(twin, def), std::vector<long long>{2});
  int twinEdge = findByIdentifier(copy, PK_CLASS_edge, identifier(edge));
  EXPECT_EQ(marks(twinEdge, def), std::vector<long long>{3});
  // Deleting the copy leaves the original's attributes alone.
  drop(copy);
  EXPECT_FALSE(alive(twin));
  EXPECT_EQ(marks(face, def), std::vector<long long>{2});
  EXPECT_EQ(marks(body, def), std::vector<long long>{1});
}

TEST_F(KernelTest, RefusedMemoryDuringACopyLeavesNoCopyBehind) {
  int def = markDefinition("TEST_COPY_MEMORY");
  int body = box();
  // Attributes on all the faces give the copy more to allocate, and so more places where a refusal
  // can hit.
  for (int f : ask(PK_BODY_ask_faces, body)) mark(f, def, f);
  // A first copy gives every entity of the original its identifier; after
  // that a failed copy must leave no block behind at all.
  drop(copyOf(body));
  bool succeeded = false;
  // The refusal moves one step later in each pass until a copy goes through. The limit of 400 is
  // only a stop, and the test fails if it is reached without a success.
  for (int n = 1; n <= 400 && !succeeded; ++n) {
    SCOPED_TRACE(n);
    long blocks = TestFrustrum::liveBlocks();
    int copy = -1, ifail = -1;
    TestFrustrum::failAllocationAfter(n);
    COPYEN(&body, &copy, &ifail);
    TestFrustrum::failAllocationAfter(0);
    if (ifail == KERR_ok) {
      succeeded = true;
      continue;
    }
    EXPECT_EQ(ifail, KERR_aborted);
    EXPECT_EQ(copy, 0);
    EXPECT_EQ(TestFrustrum::liveBlocks(), blocks);
  }
  EXPECT_TRUE(succeeded);
}

TEST_F(KernelTest, TransformingABodyKeepsTagsIdentifiersAndAttributes) {
  int def = markDefinition("TEST_MOVE");
  int body = box(10, 10, 10);
  std::vector<int> faces = ask(PK_BODY_ask_faces, body);
  std::vector<int> edges = ask(PK_BODY_ask_edges, body);
  std::vector<int> ids;
  for (int f : faces) ids.push_back(identifier(f));
  mark(faces[2], def, 9);
  // Moves by (5, -3, 2). The box spans -5 to 5 in x and y and starts at z = 0, so its lowest
  // corner goes to (0, -8, 2).
  const double shift[16] = {1, 0, 0, 5, 0, 1, 0, -3, 0, 0, 1, 2, 0, 0, 0, 1};
  ASSERT_EQ(apply(body, shift), KERR_ok);
  EXPECT_EQ(ask(PK_BODY_ask_faces, body), faces);
  EXPECT_EQ(ask(PK_BODY_ask_edges, body), edges);
  for (std::size_t i = 0; i < faces.size(); ++i) EXPECT_EQ(identifier(faces[i]), ids[i]);
  EXPECT_EQ(marks(faces[2], def), std::vector<long long>{9});
  std::vector<double> b = boxOf(body);
  EXPECT_NEAR(b[0], 0, 1e-9);
  EXPECT_NEAR(b[1], -8, 1e-9);
  EXPECT_NEAR(b[2], 2, 1e-9);
  // Repeated moves compose; a copy of the moved body still finds its twins.
  ASSERT_EQ(apply(body, shift), KERR_ok);
  // The second move starts from the moved body: -5 + 5 + 5 = 5.
  EXPECT_NEAR(boxOf(body)[0], 5, 1e-9);
  int copy = copyOf(body);
  EXPECT_NE(findByIdentifier(copy, PK_CLASS_face, ids[2]), 0);
}

TEST_F(KernelTest, NonUniformScaleStretchesTheBodyAndKeepsItsFaces) {
  int body = cylinder(1, 2);
  std::vector<int> faces = ask(PK_BODY_ask_faces, body);
  const double stretch[16] = {2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1};
  ASSERT_EQ(apply(body, stretch), KERR_ok);
  // The volume 2 pi grows by 2 * 1 * 3 to 12 pi. The round side becomes elliptical, and the
  // tolerance is wider than for the other volumes.
  EXPECT_NEAR(volume(body), std::acos(-1.0) * 2 * 2 * 3, 1e-4);
  EXPECT_EQ(ask(PK_BODY_ask_faces, body), faces);
  EXPECT_EQ(count(PK_BODY_ask_edges, body), 2);
  std::vector<double> b = boxOf(body);
  EXPECT_NEAR(b[3], 2, 1e-6);
  EXPECT_NEAR(b[5], 6, 1e-6);
}

TEST_F(KernelTest, NegatingABodyKeepsEveryTag) {
  int body = box();
  std::vector<int> faces = ask(PK_BODY_ask_faces, body);
  std::vector<int> fins = ask(PK_BODY_ask_fins, body);
  int ifail = -1;
  NEGENT(&body, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  // Faces keep their order and are compared as they stand, whereas the fins below are sorted first
  // because the loops turn round.
  EXPECT_EQ(ask(PK_BODY_ask_faces, body), faces);
  // The same fins, each loop now running the other way round.
  std::vector<int> after = ask(PK_BODY_ask_fins, body);
  std::sort(after.begin(), after.end());
  std::sort(fins.begin(), fins.end());
  EXPECT_EQ(after, fins);
  // Turned inside out, the solid encloses negative volume; twice is itself.
  EXPECT_NEAR(volume(body), -6000, 1e-6);
  NEGENT(&body, &ifail);
  EXPECT_NEAR(volume(body), 6000, 1e-6);
}

TEST_F(KernelTest, SimilarityTransformsScaleVolumeAndKeepTopology) {
  struct {
    const char* name;
    double m[16];
    double factor;  // volume factor
  } cases[] = {
      {"rotation", {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 1},
      {"uniform scale", {2, 0, 0, 1, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1}, 8},
      {"mirror", {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int body = cylinder(1, 2, 3, 0, 0);
    std::vector<int> faces = ask(PK_BODY_ask_faces, body);
    double before = volume(body);
    ASSERT_EQ(apply(body, c.m), KERR_ok);
    // Doubling all three directions gives 2 * 2 * 2 = 8; the shift by 1 in the same matrix does
    // not affect the volume.
    EXPECT_NEAR(volume(body), before * c.factor, 1e-6);
    EXPECT_EQ(ask(PK_BODY_ask_faces, body), faces);
    EXPECT_EQ(count(PK_BODY_ask_edges, body), 2);
    EXPECT_EQ(count(PK_BODY_ask_vertices, body), 0);
  }
}

TEST_F(KernelTest, SubEntitiesAreNotCopiedMovedOrReversedOnTheirOwn) {
  int body = box();
  int face = ask(PK_BODY_ask_faces, body)[0];
  const double shift[16] = {1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  int t = transform(shift), copy = -1, ifail = -1;
  COPYEN(&face, &copy, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
  // The refused copy also clears its output, which started at -1.
  EXPECT_EQ(copy, 0);
  APPTRA(&face, &t, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
  NEGENT(&face, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
  APPTRA(&body, &face, &ifail);  // a face is no transform
  EXPECT_EQ(ifail, KERR_wrong_class);
  // The lowest x is still -5; had one of the refused calls moved the body by the shift, it would
  // be -4.
  EXPECT_NEAR(boxOf(body)[0], -5, 1e-9);
  drop(t);
}
