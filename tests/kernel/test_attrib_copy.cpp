// Attributes repeated from owner to owner in one call (the edges of a box onto
// its faces): each definition pair in order, whole or first values, owners a
// target does not admit, and calls that fail making nothing.
#include "test_attrib_support.h"

#include "body_helpers.h"

using noxtest::KernelTest;
using noxtest::TestFrustrum;
using namespace attribtest;

namespace {

std::vector<long long> intsOf(int attrib) {
  int n = -1;
  PK_INT64_t* v = nullptr;
  EXPECT_EQ(PK_ATTRIB_ask_ints(attrib, 0, &n, &v), KERR_ok);
  std::vector<long long> out(v, v + (n > 0 ? n : 0));
  PK_MEMORY_free(v);
  return out;
}

// The values of every attribute of def on the owner, in order.
std::vector<std::vector<long long>> valuesOn(int owner, int def) {
  std::vector<std::vector<long long>> out;
  for (int a : attribsOn(owner, def)) out.push_back(intsOf(a));
  return out;
}

int attachInts(int owner, int def, const std::vector<long long>& values) {
  const int a = attach(owner, def);
  const std::vector<PK_INT64_t> v(values.begin(), values.end());
  EXPECT_EQ(PK_ATTRIB_set_ints(a, 0, static_cast<int>(v.size()), v.data()), KERR_ok);
  return a;
}

// The definitions of every attribute on the owner, in order.
std::vector<int> definitionsOn(int owner) {
  int n = 0, attribs[16] = {}, defs[16] = {};
  EXPECT_EQ(PK_ENTITY_ask_attribs_and_attdefs(owner, 16, &n, attribs, defs), KERR_ok);
  return std::vector<int>(defs, defs + (n < 16 ? n : 16));
}

}  // namespace

TEST_F(KernelTest, AttributesCopiedAcrossFollowTheDefinitionPairsInOrder) {
  const std::vector<int> topology = {PK_CLASS_edge, PK_CLASS_face};
  const int id = define("COPY_ID", topology, {ATTDEF_FIELD_int});
  const int many = define("COPY_MANY", topology, {ATTDEF_FIELD_int});
  const int fromId = define("COPY_FROM_ID", topology, {ATTDEF_FIELD_int});
  const int fromMany = define("COPY_FROM_MANY", topology, {ATTDEF_FIELD_int});
  const int bare = define("COPY_BARE", topology, {});
  const int edgesOnly = define("COPY_EDGES_ONLY", {PK_CLASS_edge}, {ATTDEF_FIELD_int});
  const int body = bodytest::box();
  const std::vector<int> edges = bodytest::ask(PK_BODY_ask_edges, body);
  const std::vector<int> faces = bodytest::ask(PK_BODY_ask_faces, body);
  ASSERT_GE(edges.size(), 3u);
  ASSERT_GE(faces.size(), 3u);
  const long long big = 1LL << 40;
  // Edge 0: two ids and an array; edge 1: an id and an array with no
  // values; edge 2: nothing. Another definition's attribute in between is
  // passed by.
  attachInts(edges[0], id, {5});
  attachInts(edges[0], fromMany, {99});
  attachInts(edges[0], id, {7, 8});
  attachInts(edges[0], many, {1, big, -3});
  attach(edges[1], id);
  attach(edges[1], many);

  const int from[3] = {edges[0], edges[1], edges[2]}, to[3] = {faces[0], faces[1], faces[2]};
  const int fromDefs[5] = {id, many, 0, id, id};
  const int toDefs[5] = {fromId, fromMany, fromId, bare, edgesOnly};
  const int whole[5] = {0, 1, 0, 0, 0};
  int made = -1;
  ASSERT_EQ(PK_ENTITY_copy_attribs_array(3, from, to, 5, fromDefs, toDefs, whole, &made), KERR_ok);
  EXPECT_EQ(made, 8);

  // First values alone, all of an array, 0 for an id without values.
  EXPECT_EQ(valuesOn(faces[0], fromId), (std::vector<std::vector<long long>>{{5}, {7}}));
  EXPECT_EQ(valuesOn(faces[0], fromMany), (std::vector<std::vector<long long>>{{1, big, -3}}));
  EXPECT_EQ(valuesOn(faces[1], fromId), (std::vector<std::vector<long long>>{{0}}));
  EXPECT_EQ(valuesOn(faces[1], fromMany), (std::vector<std::vector<long long>>{{}}));
  // A target without fields takes its attributes empty; one that admits no
  // face takes none.
  EXPECT_EQ(attribsOn(faces[0], bare).size(), 2u);
  EXPECT_EQ(attribsOn(faces[1], bare).size(), 1u);
  EXPECT_TRUE(attribsOn(faces[0], edgesOnly).empty());
  // Per owner the pairs go in order, each definition's attributes in theirs.
  EXPECT_EQ(definitionsOn(faces[0]), (std::vector<int>{fromId, fromId, fromMany, bare, bare}));
  EXPECT_TRUE(definitionsOn(faces[2]).empty());
  // The sources keep what they had.
  EXPECT_EQ(valuesOn(edges[0], id), (std::vector<std::vector<long long>>{{5}, {7, 8}}));
  EXPECT_EQ(valuesOn(edges[0], fromMany), (std::vector<std::vector<long long>>{{99}}));

  // An owner copied onto itself repeats what it had, once.
  const int self[1] = {edges[0]}, sameDef[1] = {id}, all[1] = {1};
  ASSERT_EQ(PK_ENTITY_copy_attribs_array(1, self, self, 1, sameDef, sameDef, all, &made), KERR_ok);
  EXPECT_EQ(made, 2);
  EXPECT_EQ(valuesOn(edges[0], id),
            (std::vector<std::vector<long long>>{{5}, {7, 8}, {5}, {7, 8}}));
  bodytest::drop(body);
}

TEST_F(KernelTest, AttributesCopiedAcrossAreCheckedFirstAndAFailedCallMakesNothing) {
  const std::vector<int> topology = {PK_CLASS_edge, PK_CLASS_face};
  const int id = define("CHECKED_ID", topology, {ATTDEF_FIELD_int});
  const int fromId = define("CHECKED_FROM_ID", topology, {ATTDEF_FIELD_int});
  const int body = bodytest::box();
  const std::vector<int> edges = bodytest::ask(PK_BODY_ask_edges, body);
  const std::vector<int> faces = bodytest::ask(PK_BODY_ask_faces, body);
  for (int i = 0; i < 2; ++i) attachInts(edges[static_cast<std::size_t>(i)], id, {40 + i});
  const int dead = newList();
  int ifail = -1;
  DELIST(&dead, &ifail);

  const int from[2] = {edges[0], edges[1]}, to[2] = {faces[0], faces[1]};
  const int toDead[2] = {faces[0], dead};
  const int fromDefs[1] = {id}, toDefs[1] = {fromId}, whole[1] = {0};
  const int notADef[1] = {faces[2]}, deadDef[1] = {dead};
  struct Case {
    const char* name;
    int n;
    const int* from;
    const int* to;
    int nDefs;
    const int* toDefs;
    const int* whole;
    int code;
  } cases[] = {
      {"negative count", -1, from, to, 1, toDefs, whole, KERR_bad_argument},
      {"negative definition count", 2, from, to, -1, toDefs, whole, KERR_bad_argument},
      {"no owners", 2, nullptr, to, 1, toDefs, whole, KERR_null_argument},
      {"no switches", 2, from, to, 1, toDefs, nullptr, KERR_null_argument},
      {"a dead owner last", 2, from, toDead, 1, toDefs, whole, KERR_bad_tag},
      {"a face as definition", 2, from, to, 1, notADef, whole, KERR_wrong_class},
      {"a dead definition", 2, from, to, 1, deadDef, whole, KERR_bad_tag},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int made = -1;
    EXPECT_EQ(PK_ENTITY_copy_attribs_array(c.n, c.from, c.to, c.nDefs, fromDefs, c.toDefs,
                                           c.whole, &made),
              c.code);
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(attribsOn(faces[0], 0).empty());
  }

  // Memory refused part way: whatever the call made is gone again, and a
  // call refused the same way again holds on to nothing more (an owner may
  // keep the room its list of attributes grew to).
  int aborted = 0, made = 0;
  for (int k = 1; k <= 40; ++k) {
    long kept = 0;
    int code = KERR_ok;
    for (int again = 0; again < 2; ++again) {
      TestFrustrum::failAllocationAfter(k);
      code = PK_ENTITY_copy_attribs_array(2, from, to, 1, fromDefs, toDefs, whole, &made);
      TestFrustrum::failAllocationAfter(0);
      if (code == KERR_ok) break;
      EXPECT_EQ(code, KERR_aborted) << k;
      EXPECT_TRUE(attribsOn(faces[0], 0).empty()) << k;
      EXPECT_TRUE(attribsOn(faces[1], 0).empty()) << k;
      if (again == 1) {
        EXPECT_EQ(TestFrustrum::liveBlocks(), kept) << k;
      }
      kept = TestFrustrum::liveBlocks();
    }
    if (code == KERR_ok) break;
    ++aborted;
  }
  EXPECT_GE(aborted, 2);
  EXPECT_EQ(made, 2);
  EXPECT_EQ(valuesOn(faces[1], fromId), (std::vector<std::vector<long long>>{{41}}));
  bodytest::drop(body);
}
