// Attributes on a body and its topology: owner classes, the part queries
// over everything a body owns, and attributes going with their body.
#include "test_attrib_support.h"

using noxtest::KernelTest;
using namespace attribtest;

namespace {

// Builds a solid box and uses its faces, edges and vertices as attribute owners, where the list
// tests have a single owner. The helpers ask the kernel for a body's entities or for the
// attributes in a part, copy the answer and free it. Tests pick owners by position in those lists,
// so they rely on the order the kernel gives, and one checks that a copied body keeps it. Deleting
// or copying the body must carry along the attributes on its topology.
int box() {
  const double p[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
  double w = 10, d = 20, h = 30;
  int body = 0, ifail = -1;
  CRBXSO(p, axis, &w, &d, &h, &body, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return body;
}

using AskList = PK_ERROR_code_t (*)(PK_ENTITY_t, int*, PK_ENTITY_t**);
// The query comes in as a function pointer, so faces, edges and vertices share one reader. A count
// of zero or less gives an empty vector, and the array is freed after it has been copied.
std::vector<int> ask(AskList query, int entity) {
  int n = -1;
  PK_ENTITY_t* a = nullptr;
  EXPECT_EQ(query(entity, &n, &a), KERR_ok);
  std::vector<int> out(a, a + (n > 0 ? n : 0));
  PK_MEMORY_free(a);
  return out;
}

std::vector<int> allInPart(int part, int def) {
  int n = -1;
  PK_ATTRIB_t* a = nullptr;
  EXPECT_EQ(PK_PART_ask_all_attribs(part, def, &n, &a), KERR_ok);
  std::vector<int> out(a, a + (n > 0 ? n : 0));
  PK_MEMORY_free(a);
  // Asked for the count alone (no array), the part gives the same number.
  int count = -1;
  EXPECT_EQ(PK_PART_ask_all_attribs(part, def, &count, nullptr), KERR_ok);
  EXPECT_EQ(count, static_cast<int>(out.size()));
  return out;
}

// Reads position 0 of field 0; the starting -1 would show in the result if the call wrote nothing.
PK_INT64_t firstInt(int attrib) {
  PK_INT64_t v = -1;
  EXPECT_EQ(PK_ATTRIB_ask_nth_int(attrib, 0, 0, &v), KERR_ok);
  return v;
}

}  // namespace

TEST_F(KernelTest, BodyPartQueryFindsAttributesOnTheBodyAndEveryEntityItOwns) {
  int body = box();
  std::vector<int> faces = ask(PK_BODY_ask_faces, body);
  std::vector<int> edges = ask(PK_BODY_ask_edges, body);
  // A box has 6 faces and 12 edges. These checks stop the test on a mismatch, because the entities
  // are picked by index below.
  ASSERT_EQ(faces.size(), 6u);
  ASSERT_EQ(edges.size(), 12u);
  int faceId = define("FACE_ID", {PK_CLASS_face}, {ATTDEF_FIELD_int, ATTDEF_FIELD_int},
                      ATTDEF_CLASS_agreeing);
  int edgeId = define("EDGE_ID", {PK_CLASS_edge}, {ATTDEF_FIELD_int}, ATTDEF_CLASS_agreeing);
  int anyTopol = define("ANY_TOPOLOGY", {PK_CLASS_topology}, {ATTDEF_FIELD_int});

  // Made out of the body's order, to show that the query answers in it.
  int onFace2 = attach(faces[2], faceId), onFace0 = attach(faces[0], faceId);
  int onEdge = attach(edges[1], edgeId), anyOnEdge = attach(edges[1], anyTopol);
  int anyOnBody = attach(body, anyTopol);
  // The filter further down keeps values above 100, so 100 itself is the edge case that must drop
  // out and 102 the one that stays.
  const PK_INT64_t v0 = 100, v2 = 102;
  PK_ATTRIB_set_ints(onFace0, 0, 1, &v0);
  PK_ATTRIB_set_ints(onFace2, 0, 1, &v2);

  EXPECT_EQ(allInPart(body, faceId), (std::vector<int>{onFace0, onFace2}));
  EXPECT_EQ(allInPart(body, edgeId), std::vector<int>{onEdge});
  std::vector<int> all = allInPart(body, 0);
  // Two on faces, two on one edge and one on the body make five, with the body's own attribute
  // first.
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all.front(), anyOnBody);
  EXPECT_EQ(allInPart(body, anyTopol), (std::vector<int>{anyOnBody, anyOnEdge}));

  // A face is not a part.
  int n = -1;
  // A face can own attributes, but it cannot be asked as a part, so this is refused even though
  // the face has one.
  PK_ATTRIB_t* none = nullptr;
  EXPECT_EQ(PK_PART_ask_all_attribs(faces[0], faceId, &n, &none), KERR_wrong_class);

  PK_ENTITY_t owner = 0;
  ASSERT_EQ(PK_ATTRIB_ask_owner(onFace2, &owner), KERR_ok);
  EXPECT_EQ(owner, faces[2]);

  // The owner query lists the face of every attribute the filter keeps.
  auto keepAbove100 = [](PK_INT64_t* field0, void*) -> unsigned char {
    return field0[0] > 100;
  };
  PK_ENTITY_t* owners = nullptr;
  ASSERT_EQ(PK_PART_ask_attrib_owners(body, faceId, 1, nullptr, nullptr, 0, keepAbove100,
                                      nullptr, &n, &owners),
            KERR_ok);
  EXPECT_EQ(std::vector<int>(owners, owners + n), std::vector<int>{faces[2]});
  PK_MEMORY_free(owners);
}

TEST_F(KernelTest, TopologyAttributeOnAnotherClassIsRefused) {
  int body = box();
  std::vector<int> faces = ask(PK_BODY_ask_faces, body);
  std::vector<int> edges = ask(PK_BODY_ask_edges, body);
  std::vector<int> vertices = ask(PK_BODY_ask_vertices, body);
  int faceOnly = define("FACE_ONLY", {PK_CLASS_face}, {ATTDEF_FIELD_int});
  // The library's owner -1: face, loop, edge, vertex.
  int fourKinds = define("FOUR_KINDS", {5004, 5003, 5002, 5001}, {ATTDEF_FIELD_int});
  int a = 0;
  // The body, an edge and a vertex are all topology, yet a definition that names only faces must
  // refuse each, leaving the null tag.
  for (int wrong : {body, edges[0], vertices[0]}) {
    EXPECT_EQ(PK_ATTRIB_create_empty(wrong, faceOnly, &a), KERR_bad_owner_class) << wrong;
    EXPECT_EQ(a, 0);
  }
  for (int right : {faces[0], edges[0], vertices[0]})
    EXPECT_EQ(PK_ATTRIB_create_empty(right, fourKinds, &a), KERR_ok) << right;
  // The body is missing from the four listed classes, so the definition that has just accepted its
  // face, edge and vertex refuses it.
  EXPECT_EQ(PK_ATTRIB_create_empty(body, fourKinds, &a), KERR_bad_owner_class);
}

TEST_F(KernelTest, DeletingABodyDeletesTheAttributesOfEverythingInIt) {
  int body = box();
  std::vector<int> faces = ask(PK_BODY_ask_faces, body);
  std::vector<int> edges = ask(PK_BODY_ask_edges, body);
  int def = define("MARK", {PK_CLASS_body, PK_CLASS_face, PK_CLASS_edge}, {ATTDEF_FIELD_int});
  // One attribute on the body itself, one on a face and one on an edge, so a single delete has to
  // reach owners at three levels. The definition belongs to no body and survives.
  std::vector<int> attribs{attach(body, def), attach(faces[3], def), attach(edges[5], def)};
  int ifail = -1;
  DELENT(&body, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  for (int a : attribs) EXPECT_FALSE(alive(a)) << a;
  EXPECT_TRUE(alive(def));
}

TEST_F(KernelTest, CopiedBodyCarriesCopiesOfItsFaceAttributes) {
  int body = box();
  std::vector<int> faces = ask(PK_BODY_ask_faces, body);
  int def = define("FACE_ID", {PK_CLASS_face}, {ATTDEF_FIELD_int}, ATTDEF_CLASS_agreeing);
  int a = attach(faces[4], def);
  // Too large for 32 bits, so a copy that narrowed the value would not compare equal.
  const PK_INT64_t ptr = 0x7F00DEADBEEFLL;
  PK_ATTRIB_set_ints(a, 0, 1, &ptr);
  int copy = 0, ifail = -1;
  COPYEN(&body, &copy, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  std::vector<int> copied = allInPart(copy, def);
  ASSERT_EQ(copied.size(), 1u);
  EXPECT_NE(copied[0], a);
  EXPECT_EQ(firstInt(copied[0]), ptr);
  PK_ENTITY_t owner = 0;
  PK_ATTRIB_ask_owner(copied[0], &owner);
  std::vector<int> copyFaces = ask(PK_BODY_ask_faces, copy);
  ASSERT_EQ(copyFaces.size(), 6u);
  // The attribute was on the face at position 4, and it must sit on the face at the same position
  // in the copy, not just on some face of it.
  EXPECT_EQ(owner, copyFaces[4]);
  EXPECT_EQ(allInPart(body, def), std::vector<int>{a});
}

TEST_F(KernelTest, PartQueriesFollowTheLastAttributesOfADefinitionThroughCopyAndDeletion) {
  int body = box();
  int def = define("MATCH", {PK_CLASS_face, PK_CLASS_edge}, {ATTDEF_FIELD_int});
  int other = define("OTHER", {PK_CLASS_face}, {ATTDEF_FIELD_int});
  // An attribute of another definition is present from the start, so the empty answer that follows
  // comes from the filter and not from a body without attributes.
  attach(ask(PK_BODY_ask_faces, body)[0], other);
  EXPECT_TRUE(allInPart(body, def).empty());
  int a = attach(ask(PK_BODY_ask_faces, body)[2], def);
  int copy = 0, ifail = -1;
  COPYEN(&body, &copy, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(allInPart(copy, def).size(), 1u);
  // The original's one gone, the copy's still counts; then the copy's too.
  DELENT(&a, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_TRUE(allInPart(body, def).empty());
  EXPECT_EQ(allInPart(copy, def).size(), 1u);
  DELENT(&copy, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_TRUE(allInPart(body, def).empty());
  EXPECT_EQ(allInPart(body, other).size(), 1u);
  // A new one after all were gone is found again.
  int b = attach(ask(PK_BODY_ask_edges, body)[1], def);
  EXPECT_EQ(allInPart(body, def), std::vector<int>{b});
}
