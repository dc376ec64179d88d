// Transmit and receive: bodies come back equal in both formats, with their
// identifiers and attributes, through the PK_ and the six-letter calls.
#include <cmath>
#include "kernel/api/nox_test_hooks.h"
#include <cstring>

#include "transmit_helpers.h"

using namespace bodytest;
using namespace xmttest;

namespace {

// What a body looks like without its tags, which differ between a body and its received copy.
// describe fills it and expectSame compares two.
struct Shape {
  int kind = 0;
  // Faces, edges, vertices, fins, shells, regions, then loops, in the order describe pushes them.
  std::vector<int> counts;
  double volume = 0;
  std::vector<double> box;
};

Shape describe(int body) {
  Shape s;
  int ifail = -1;
  ENBYTY(&body, &s.kind, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  for (AskList q : {PK_BODY_ask_faces, PK_BODY_ask_edges, PK_BODY_ask_vertices, PK_BODY_ask_fins,
                    PK_BODY_ask_shells, PK_BODY_ask_regions})
    s.counts.push_back(count(q, body));
  int loops = 0;
  // Loops are asked of a face, not of the body, so they are summed over the faces.
  for (int f : ask(PK_BODY_ask_faces, body)) loops += count(PK_FACE_ask_loops, f);
  s.counts.push_back(loops);
  s.volume = volume(body);
  s.box = boxOf(body);
  return s;
}

void expectSame(const Shape& a, const Shape& b) {
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.counts, b.counts);
  // The tolerance is relative: a volume of 6000 may differ by 6e-6. A volume of 0 has to match
  // exactly.
  EXPECT_NEAR(a.volume, b.volume, 1e-9 * std::abs(a.volume));
  for (std::size_t i = 0; i < a.box.size(); ++i) EXPECT_NEAR(a.box[i], b.box[i], 1e-9);
}

// A box with a cylindrical hole through it: planes, a cylinder, circles.
int holedBox() {
  int target = box(10, 10, 10);
  int tool = cylinder(2, 20, 0, 0, -5);
  int nopts = 1, opts[1] = {BOOL_subtract}, list = 0, n = 0, ifail = -1;
  const int data[3] = {0, 0, 0};
  // The subtraction is made on the target itself, so its tag is the one to return; the list that
  // comes back is deleted here.
  BOPBYS(&target, &tool, &nopts, opts, data, &list, &n, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  drop(list);
  return target;
}

int receiveOne(const char* key, bool text) {
  PK_PART_receive_o_t o{1, text ? TRANSMIT_format_text : TRANSMIT_format_binary};
  int n = 0;
  PK_ENTITY_t* parts = nullptr;
  EXPECT_EQ(PK_PART_receive(key, &o, &n, &parts), KERR_ok);
  // Anything but exactly one part gives 0, which callers test before using the body. The tag is
  // taken out before the array is freed.
  int body = n == 1 ? parts[0] : 0;
  EXPECT_EQ(n, 1);
  PK_MEMORY_free(parts);
  return body;
}

// Keeps the order of the query, so comparing two results checks the order of the entities as well
// as their identifiers.
std::vector<int> identifiers(int body, AskList q) {
  std::vector<int> out;
  for (int e : ask(q, body)) out.push_back(identifier(e));
  return out;
}

}  // namespace

// Sends a box, a cylinder on a slanted axis and a box with a hole through a file and back, and
// compares shape, identifiers and the place of each face.
TEST_F(TransmitTest, BodiesComeBackEqualInBothFormats) {
  for (bool text : {true, false}) {
    SCOPED_TRACE(text ? "text" : "binary");
    for (int body : {box(10, 20, 30, 1, 2, 3), cylinder(3, 7, 0, 0, 0, 1, 1, 0), holedBox()}) {
      Shape before = describe(body);
      ASSERT_EQ(transmit({body}, "part1", text), KERR_ok);
      EXPECT_TRUE(hasFile("part1", text));
      // The same key in the other format must not exist: the format is part of what names a file.
      EXPECT_FALSE(hasFile("part1", !text));
      int copy = receiveOne("part1", text);
      ASSERT_NE(copy, 0);
      EXPECT_NE(copy, body);
      expectSame(before, describe(copy));
      expectSame(before, describe(body));  // the original is untouched

      // Every entity is found again in the received body by its identifier.
      for (AskList q : {PK_BODY_ask_faces, PK_BODY_ask_edges, PK_BODY_ask_vertices})
        EXPECT_EQ(identifiers(body, q), identifiers(copy, q));
      for (int f : ask(PK_BODY_ask_faces, body)) {
        PK_ENTITY_t twin = 0;
        EXPECT_EQ(PK_PART_find_entity_by_ident(copy, PK_CLASS_face, identifier(f), &twin),
                  KERR_ok);
        ASSERT_NE(twin, 0);
        // An identifier could match and still name the wrong face; equal boxes show that both lie
        // in the same place.
        std::vector<double> a = boxOf(f), b = boxOf(twin);
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(a[i], b[i], 1e-9);
      }
      // The key is used again by the next body, and a text file left over would make the binary
      // pass fail its check that no text file exists.
      TestFrustrum::files().clear();
    }
  }
}

// A full cylinder is its side and two ends, bounded by two circles without vertices. The seam its
// side closes on must not come out as an edge with end points.
TEST_F(TransmitTest, ReceivedCylinderShowsTheCallersTopology) {
  int body = cylinder(2, 5);
  ASSERT_EQ(transmit({body}, "cyl", false), KERR_ok);
  int copy = receiveOne("cyl", false);
  EXPECT_EQ(count(PK_BODY_ask_faces, copy), 3);
  EXPECT_EQ(count(PK_BODY_ask_edges, copy), 2);
  EXPECT_EQ(count(PK_BODY_ask_vertices, copy), 0);
}

// A second save must repeat the first byte for byte, so nothing peculiar to the session, such as a
// tag, may get into the file. The marked face brings attributes into the comparison.
TEST_F(TransmitTest, ReceivedBodyTransmitsToTheSameBytes) {
  for (bool text : {true, false}) {
    SCOPED_TRACE(text ? "text" : "binary");
    int body = holedBox();
    int def = markDefinition("XMT_MARK");
    mark(ask(PK_BODY_ask_faces, body).at(2), def, 42);
    ASSERT_EQ(transmit({body}, "first", text), KERR_ok);
    int copy = receiveOne("first", text);
    ASSERT_EQ(transmit({copy}, "second", text), KERR_ok);
    EXPECT_EQ(file("first", text), file("second", text));
  }
}

TEST_F(TransmitTest, SixLetterCallsTakeTheFormatFromArchiveMode) {
  int body = box();
  Shape before = describe(body);
  ASSERT_EQ(savmod(body, "six", true), KERR_ok);
  EXPECT_TRUE(hasFile("six", true));
  // Saved under the same key as the text file; both have to remain, as the loop below reads each
  // of them.
  ASSERT_EQ(savmod(body, "six", false), KERR_ok);
  EXPECT_TRUE(hasFile("six", false));
  for (bool text : {true, false}) {
    int copy = 0;
    ASSERT_EQ(getmod("six", text, &copy), KERR_ok);
    expectSame(before, describe(copy));
  }
  // Shows that the helpers really went through the six-letter calls, two saves and two restores.
  EXPECT_EQ(NOXK_call_count("SAVMOD"), 2);
  EXPECT_EQ(NOXK_call_count("GETMOD"), 2);
}

TEST_F(TransmitTest, TextFileIsTextFromHeaderToTrailer) {
  int body = holedBox();
  ASSERT_EQ(transmit({body}, "txt", true), KERR_ok);
  const std::string& f = file("txt", true);
  // 17 is the length of the header line with its line end; the binary header below has 19.
  EXPECT_EQ(f.compare(0, 17, "NOXK-PART text 3\n"), 0);
  // Line ends and printable ASCII are all that may occur.
  for (char c : f) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << int(c);
  ASSERT_EQ(transmit({body}, "bin", false), KERR_ok);
  EXPECT_EQ(file("bin", false).compare(0, 19, "NOXK-PART binary 3\n"), 0);
}

// ------------------------------------------------------------ attributes

namespace {

// The position of a type in fields is the field number that the set and ask calls take. The struct
// points into the two vectors, which end with this function.
int fieldsDefinition(const char* name, std::vector<PK_CLASS_t> owners, std::vector<int> fields) {
  PK_ATTDEF_sf_t sf{name, ATTDEF_CLASS_plain, static_cast<int>(owners.size()), owners.data(),
                    static_cast<int>(fields.size()), fields.data()};
  PK_ATTDEF_t def = 0;
  EXPECT_EQ(PK_ATTDEF_create(&sf, &def), KERR_ok);
  return def;
}

// Needs 63 bits, so it would be damaged by passing through a 32-bit integer or a double, whose 53
// bits are too few.
const long long kPointer = 0x7fff123456789abcll;
// Quotes, a line end, a tab, a control byte and two bytes above 0x7f, which the text format cannot
// hold as they are. The space after \x01 ends the escape; without it the e of "end" would be read
// as another hex digit.
const std::string kText = std::string("two words, 100% \"quoted\"\nline\t\x01 end\xc3\xa9");

// An attribute with one int, one real and one string field.
int richAttribute(int owner, int def, long long i) {
  PK_ATTRIB_t a = 0;
  EXPECT_EQ(PK_ATTRIB_create_empty(owner, def, &a), KERR_ok);
  // The first value, i, tells the attributes of a test apart; the others are the same in all of
  // them.
  PK_INT64_t ints[3] = {i, kPointer, -1};
  // Values that careless printing loses: one far below the range of a float, a zero with a sign,
  // and one that needs 16 digits.
  double reals[3] = {1e-300, -0.0, 3.141592653589793};
  EXPECT_EQ(PK_ATTRIB_set_ints(a, 0, 3, ints), KERR_ok);
  EXPECT_EQ(PK_ATTRIB_set_doubles(a, 1, 3, reals), KERR_ok);
  EXPECT_EQ(PK_ATTRIB_set_string(a, 2, kText.c_str()), KERR_ok);
  return a;
}

// The counterpart of richAttribute. A failed ASSERT leaves this function but not the test that
// called it.
void expectRich(int a, long long i) {
  int n = 0;
  PK_INT64_t* ints = nullptr;
  double* reals = nullptr;
  char* text = nullptr;
  ASSERT_EQ(PK_ATTRIB_ask_ints(a, 0, &n, &ints), KERR_ok);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(ints[0], i);
  EXPECT_EQ(ints[1], kPointer);
  EXPECT_EQ(ints[2], -1);
  ASSERT_EQ(PK_ATTRIB_ask_doubles(a, 1, &n, &reals), KERR_ok);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(reals[0], 1e-300);
  // -0.0 == 0.0 is true, so the sign has to be tested by itself.
  EXPECT_TRUE(std::signbit(reals[1]));
  EXPECT_EQ(reals[2], 3.141592653589793);
  ASSERT_EQ(PK_ATTRIB_ask_string(a, 2, &text), KERR_ok);
  EXPECT_EQ(std::string(text), kText);
  PK_MEMORY_free(ints);
  PK_MEMORY_free(reals);
  PK_MEMORY_free(text);
}

std::vector<int> attribsOn(int owner, int def) {
  int n = 0;
  PK_ATTRIB_t* as = nullptr;
  EXPECT_EQ(PK_ENTITY_ask_attribs(owner, def, &n, &as), KERR_ok);
  std::vector<int> out(as, as + n);
  PK_MEMORY_free(as);
  return out;
}

// Looking for a name that is not there succeeds and gives 0, so 0 here means no such definition.
int definitionNamed(const char* name) {
  PK_ATTDEF_t def = 0;
  EXPECT_EQ(PK_ATTDEF_find(name, &def), KERR_ok);
  return def;
}

}  // namespace

// Runs four times, for both formats, with the definitions still in the session or deleted before
// the receive. In the first case the receive must use the existing ones, in the second make them
// from the file.
TEST_F(TransmitTest, AttributesComeBackOnTheSameEntitiesWithTheirValues) {
  for (bool keepDefinition : {true, false}) {
    for (bool text : {true, false}) {
      SCOPED_TRACE(std::string(text ? "text" : "binary") +
                   (keepDefinition ? ", definition kept" : ", definition made anew"));
      int rich = fieldsDefinition("XMT_RICH", {PK_CLASS_body, PK_CLASS_face, PK_CLASS_edge},
                                  {ATTDEF_FIELD_int, ATTDEF_FIELD_real, ATTDEF_FIELD_string});
      // Admits attributes as owners, which allows the mark on onFace below.
      int note = fieldsDefinition("XMT_NOTE", {PK_CLASS_attrib}, {ATTDEF_FIELD_int});
      int body = holedBox();
      int face = ask(PK_BODY_ask_faces, body).at(3);
      int edge = ask(PK_BODY_ask_edges, body).at(5);
      richAttribute(body, rich, 1);
      int onFace = richAttribute(face, rich, 2);
      richAttribute(face, rich, 3);
      richAttribute(edge, rich, 4);
      mark(onFace, note, 77);  // an attribute on an attribute
      ASSERT_EQ(transmit({body}, "attrs", text), KERR_ok);
      // Read while the body is alive: the face and edge tags die with it, and the identifiers are
      // what finds their twins in the copy.
      int faceId = identifier(face), edgeId = identifier(edge);

      if (!keepDefinition) {
        // The body goes first and takes its attributes along; the definitions they were made from
        // follow.
        DELENT(&body, nullptr);
        DELENT(&rich, nullptr);
        DELENT(&note, nullptr);
        EXPECT_EQ(definitionNamed("XMT_RICH"), 0);
      }
      int copy = receiveOne("attrs", text);
      ASSERT_NE(copy, 0);
      int richNow = definitionNamed("XMT_RICH"), noteNow = definitionNamed("XMT_NOTE");
      if (keepDefinition) {
        EXPECT_EQ(richNow, rich);
        EXPECT_EQ(noteNow, note);
      } else {
        ASSERT_NE(richNow, 0);
        PK_ATTDEF_sf_t sf{};
        ASSERT_EQ(PK_ATTDEF_ask(richNow, &sf), KERR_ok);
        EXPECT_STREQ(sf.name, "XMT_RICH");
        EXPECT_EQ(sf.attdef_class, ATTDEF_CLASS_plain);
        EXPECT_EQ(std::vector<int>(sf.owner_types, sf.owner_types + sf.n_owner_types),
                  (std::vector<int>{PK_CLASS_body, PK_CLASS_face, PK_CLASS_edge}));
        EXPECT_EQ(std::vector<int>(sf.field_types, sf.field_types + sf.n_field_types),
                  (std::vector<int>{ATTDEF_FIELD_int, ATTDEF_FIELD_real, ATTDEF_FIELD_string}));
        // The members point to const, but the arrays were made for the caller, who has to free
        // them.
        PK_MEMORY_free(const_cast<char*>(sf.name));
        PK_MEMORY_free(const_cast<PK_CLASS_t*>(sf.owner_types));
        PK_MEMORY_free(const_cast<int*>(sf.field_types));
      }

      std::vector<int> onBody = attribsOn(copy, richNow);
      ASSERT_EQ(onBody.size(), 1u);
      expectRich(onBody[0], 1);
      PK_ENTITY_t face2 = 0, edge2 = 0;
      PK_PART_find_entity_by_ident(copy, PK_CLASS_face, faceId, &face2);
      PK_PART_find_entity_by_ident(copy, PK_CLASS_edge, edgeId, &edge2);
      std::vector<int> onFace2 = attribsOn(face2, richNow);
      ASSERT_EQ(onFace2.size(), 2u);  // in the order they were made
      expectRich(onFace2[0], 2);
      expectRich(onFace2[1], 3);
      // The note belongs to the first of the two attributes on the face, so it must not turn up on
      // the second.
      EXPECT_EQ(marks(onFace2[0], noteNow), std::vector<long long>{77});
      EXPECT_TRUE(marks(onFace2[1], noteNow).empty());
      std::vector<int> onEdge2 = attribsOn(edge2, richNow);
      ASSERT_EQ(onEdge2.size(), 1u);
      expectRich(onEdge2[0], 4);
      // No other entity of the received body carries one (the attribute on
      // an attribute is not the part's own).
      int n = 0;
      PK_ATTRIB_t* all = nullptr;
      ASSERT_EQ(PK_PART_ask_all_attribs(copy, 0, &n, &all), KERR_ok);
      // One on the body, two on the face and one on the edge.
      EXPECT_EQ(n, 4);
      PK_MEMORY_free(all);

      DELENT(&copy, nullptr);
      if (keepDefinition) DELENT(&body, nullptr);
      // Clears both names for the next pass, which defines them again. Where the definitions were
      // kept, these are the same tags as rich and note.
      DELENT(&richNow, nullptr);
      DELENT(&noteNow, nullptr);
    }
  }
}

// The file names a definition of one int field on faces. The session then holds another of the
// same name that differs in one respect, and the receive must fail without changing it.
TEST_F(TransmitTest, DefinitionThatDoesNotFitRefusesTheReceive) {
  struct Case {
    const char* what;
    std::vector<PK_CLASS_t> owners;
    std::vector<int> fields;
  };
  const Case cases[] = {
      {"other field types", {PK_CLASS_face}, {ATTDEF_FIELD_real}},
      {"more fields", {PK_CLASS_face}, {ATTDEF_FIELD_int, ATTDEF_FIELD_int}},
      {"owner class not admitted", {PK_CLASS_edge}, {ATTDEF_FIELD_int}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int def = fieldsDefinition("XMT_CLASH", {PK_CLASS_face}, {ATTDEF_FIELD_int});
    int body = box();
    mark(ask(PK_BODY_ask_faces, body).at(0), def, 5);
    ASSERT_EQ(savmod(body, "clash", false), KERR_ok);
    DELENT(&body, nullptr);
    DELENT(&def, nullptr);
    int other = fieldsDefinition("XMT_CLASH", c.owners, c.fields);
    // Counted after the new definition is made, so that the receive alone accounts for any
    // difference.
    long blocks = TestFrustrum::liveBlocks();
    int copy = 0;
    EXPECT_EQ(getmod("clash", false, &copy), KERR_receive_definition_clash);
    EXPECT_EQ(copy, 0);
    EXPECT_EQ(TestFrustrum::liveBlocks(), blocks);
    EXPECT_EQ(definitionNamed("XMT_CLASH"), other);
    // The next case needs the name free to save its own file.
    DELENT(&other, nullptr);
  }
}

// ------------------------------------------------------------- arguments

TEST_F(TransmitTest, TransmitRefusesBadArgumentsAndWritesNothing) {
  // The list is a live entity that is not a part, for the cases that expect KERR_wrong_class.
  int body = box(), other = box(), list = 0, ifail = -1, type = LIST_TYPE_int;
  CRLIST(&type, &list, &ifail);
  int dead = box();
  DELENT(&dead, nullptr);
  struct Case {
    const char* what;
    std::vector<int> parts;
    const char* key;
    int format, version, expect;
  };
  const Case cases[] = {
      {"dead tag", {body, dead}, "bad", TRANSMIT_format_text, 0, KERR_bad_tag},
      {"not a body", {list}, "bad", TRANSMIT_format_text, 0, KERR_wrong_class},
      {"no parts", {}, "bad", TRANSMIT_format_text, 0, KERR_bad_argument},
      {"repeated part", {body, other, body}, "bad", TRANSMIT_format_text, 0, KERR_bad_argument},
      {"unknown format", {body}, "bad", 18221, 0, KERR_bad_argument},
      {"unknown version", {body}, "bad", TRANSMIT_format_binary, 7, KERR_bad_argument},
      {"empty key", {body}, "", TRANSMIT_format_text, 0, KERR_bad_argument},
      {"no key", {body}, nullptr, TRANSMIT_format_text, 0, KERR_null_argument},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PK_PART_transmit_o_t o{1, c.format, 0, c.version};
    // The data pointer of an empty vector may be null. Passing &body with a count of 0 makes sure
    // that the count is what gets refused.
    EXPECT_EQ(PK_PART_transmit(static_cast<int>(c.parts.size()),
                               c.parts.empty() ? &body : c.parts.data(), c.key, &o),
              c.expect);
    EXPECT_TRUE(TestFrustrum::files().empty());
  }
  // The length of the key "bad", which SAVMOD takes beside the string.
  int n = 3;
  int code = -1;
  SAVMOD(&list, &n, "bad", &code);
  EXPECT_EQ(code, KERR_wrong_class);
  EXPECT_TRUE(TestFrustrum::files().empty());
}

TEST_F(TransmitTest, RefusedWriteLeavesNoFile) {
  int body = holedBox();
  // A switch held by reference: it stays on for both saves below.
  refuseWrites() = true;
  EXPECT_EQ(transmit({body}, "nowrite", false), KERR_frustrum_failure);
  EXPECT_EQ(savmod(body, "nowrite", true), KERR_frustrum_failure);
  EXPECT_TRUE(TestFrustrum::files().empty());
}

TEST_F(TransmitTest, SeveralPartsComeBackTogetherButNotThroughGetmod) {
  int a = box(), b = cylinder(1, 2, 10, 0, 0);
  ASSERT_EQ(transmit({a, b}, "two", false), KERR_ok);
  PK_PART_receive_o_t o{1, TRANSMIT_format_binary};
  int n = 0;
  PK_ENTITY_t* parts = nullptr;
  ASSERT_EQ(PK_PART_receive("two", &o, &n, &parts), KERR_ok);
  ASSERT_EQ(n, 2);
  // Six faces, then three: the box and the cylinder come back in the order they were sent.
  EXPECT_EQ(count(PK_BODY_ask_faces, parts[0]), 6);
  EXPECT_EQ(count(PK_BODY_ask_faces, parts[1]), 3);
  PK_MEMORY_free(parts);

  // The parts received above are still alive and counted here; the refused call must give back
  // whatever it drew for its own two.
  long blocks = TestFrustrum::liveBlocks();
  int body = 0;
  EXPECT_EQ(getmod("two", false, &body), KERR_bad_argument);
  EXPECT_EQ(body, 0);
  EXPECT_EQ(TestFrustrum::liveBlocks(), blocks);
}

// Makes the save run out of memory at a later allocation each time, until n is large enough for it
// to get through. Each failure before that must report KERR_aborted and leave no file.
TEST_F(TransmitTest, RefusedMemoryDuringTransmitWritesNoFile) {
  int body = holedBox();
  int def = markDefinition("XMT_MEMORY");
  mark(ask(PK_BODY_ask_faces, body).at(0), def, 1);
  bool done = false;
  int refused = 0;
  for (int n = 1; n < 5000 && !done; ++n) {
    TestFrustrum::failAllocationAfter(n);
    int code = transmit({body}, "memory", false);
    // Switched off before anything is checked, so that the refusal cannot hit a later call.
    TestFrustrum::failAllocationAfter(0);
    if (code == KERR_ok) {
      done = true;
    } else {
      ASSERT_EQ(code, KERR_aborted) << "allocation " << n;
      EXPECT_FALSE(hasFile("memory", false));
      ++refused;
    }
  }
  // Together these show that the loop ended by a successful save, not at its limit, and that at
  // least one refusal was met on the way.
  EXPECT_TRUE(done);
  EXPECT_GT(refused, 0);
  // The save that got through came after the refused ones on the same body; its file must still
  // hold all the faces.
  int copy = receiveOne("memory", false);
  EXPECT_EQ(count(PK_BODY_ask_faces, copy), count(PK_BODY_ask_faces, body));
}
