// The root wrapper's members on real kernel entities: liveness, deletion,
// type chains, class names and the kernel check.
#include "session/gcEnt_w.h"
#include "kernel/api/nox_test_hooks.h"
#include "session/gcTopEnt_w.h"
#include "wrapper_test_support.h"

#include <functional>
#include <string>
#include <vector>

using namespace wrtest;

namespace {

// Checks what the root wrapper answers for lines, curves, lists, topology and attributes, for dead
// tags and for a null wrapper. Helpers create each entity by direct kernel calls and wrap its tag,
// and the tests then compare the wrapper's answers with kernel class tokens, names and call
// counts. A wrapper pointer can still be asked after its entity is deleted and then gives neutral
// values: 0, -1 or "Unknown Type". Counts are reset after setup wherever the setup itself makes
// the call being counted.
class EntityWrapperTest : public WrapperTest {};

// Deletes through the kernel and not through destroy(), so the tests of destroy() do not rest on
// the method they check. The returned pointer still carries the old tag, which no longer names a
// live entity.
gcEnt_w* deadLine() {
  gcEnt_w* e = makeLine();
  const int t = gc_tagOf(e);
  int ifail = -1;
  DELENT(&t, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return e;
}

gcEnt_w* makeCircle() {
  const double c[3] = {0, 0, 0}, n[3] = {0, 0, 1}, r = 2.0;
  int tag = 0, ifail = -1;
  CRCICU(c, n, &r, &tag, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return gc_wrap<gcEnt_w>(tag);
}

gcEnt_w* makeEllipse() {
  // dir is at right angles to the normal n, and the two radii differ, so the result is a real
  // ellipse and not a circle.
  const double c[3] = {0, 0, 0}, n[3] = {0, 0, 1}, dir[3] = {1, 0, 0}, a = 3.0, b = 1.0;
  int tag = 0, ifail = -1;
  CRELCU(c, n, &a, dir, &b, &tag, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return gc_wrap<gcEnt_w>(tag);
}

// Builds on a line made just for it. Only the trimmed curve is returned, so a caller that needs
// the line has to get at it another way.
gcEnt_w* makeTrimmed() {
  const int base = gc_tagOf(makeLine());
  const double t0 = 0.0, t1 = 1.0;
  int tag = 0, ifail = -1;
  CRTRCU(&base, &t0, &t1, &tag, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return gc_wrap<gcEnt_w>(tag);
}

gcEnt_w* makeRotation() {
  const double p[3] = {0, 0, 0}, axis[3] = {0, 0, 1}, angle = 0.5;
  int tag = 0, ifail = -1;
  CREROT(p, axis, &angle, &tag, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return gc_wrap<gcEnt_w>(tag);
}

// Looks up a definition that the session already holds instead of making one. If the name is not
// found, the expectation reports it and the tag stays 0.
gcEnt_w* densityDefinition() {
  PK_ATTDEF_t def = 0;
  EXPECT_EQ(PK_ATTDEF_find("SDL/TYSA_DENSITY", &def), KERR_ok);
  return gc_wrap<gcEnt_w>(def);
}

}  // namespace

TEST_F(EntityWrapperTest, NullWrapper_MakesNoKernelCall) {
  gcEnt_w* none = nullWrapper<gcEnt_w>();
  EXPECT_EQ(none->isValid(), 0);
  EXPECT_EQ(none->isNull(), 1);
  none->destroy();
  // Checked once before the queries as well, so that a failure shows whether isValid, isNull and
  // destroy or the later group called the kernel.
  EXPECT_EQ(NOXK_total_call_count(), 0);
  // The queries give their neutral values, also without asking the kernel.
  EXPECT_EQ(none->identity(0), -1);
  EXPECT_EQ(none->identity(-1), -1);
  EXPECT_EQ(none->isType(0), 0);
  EXPECT_EQ(none->getNodeId(), 0);
  // The neutral value depends on the query: -1 for a type code, 0 for a yes-or-no answer or an
  // identifier, and a fixed text for the name.
  EXPECT_EQ(std::string(none->getName()), "Unknown Type");
  EXPECT_EQ(NOXK_total_call_count(), 0);
}

TEST_F(EntityWrapperTest, Destroy_OfADeadTagDoesNothing) {
  gcEnt_w* dead = deadLine();
  // deadLine() has itself made one DELENT call, which must not count below.
  NOXK_reset_call_counts();
  EXPECT_EQ(dead->isValid(), 0);
  dead->destroy();
  EXPECT_EQ(calls("DELENT"), 0);
  // One check comes from isValid() and one from destroy(), which asks again and stops there.
  EXPECT_EQ(calls("PK_ENTITY_is"), 2);
}

TEST_F(EntityWrapperTest, Destroy_OfAFreeEntityMakesExactlyOneDeletion) {
  // Functions instead of finished entities, so that each one is created inside the loop, ahead of
  // the reset that belongs to it.
  const std::vector<std::function<gcEnt_w*()>> makers = {
      [] { return makeLine(); }, [] { return makePoint(); }, makeTrimmed, makeRotation,
      [] { return gc_wrap<gcEnt_w>(makeTagList({})); }};
  for (std::size_t i = 0; i < makers.size(); ++i) {
    gcEnt_w* e = makers[i]();
    ASSERT_EQ(e->isValid(), 1) << i;
    // Placed after creation and the liveness check, leaving only the calls of destroy() to be
    // counted.
    NOXK_reset_call_counts();
    e->destroy();
    EXPECT_EQ(calls("DELENT"), 1) << i;
    EXPECT_EQ(e->isValid(), 0) << i;
  }
}

TEST_F(EntityWrapperTest, IdentityAndIsType_OfALineFollowItsTypeChain) {
  gcEnt_w* line = makeLine();
  struct Row {
    int level, expected;
  };
  // The chain of a line is 1001, 2002, 3001, from the general class to the exact one. Level -1
  // asks for the last entry, so it gives 3001 just as level 2 does. Levels past the end (3, 10) or
  // below -1 give -1.
  for (const Row& r : {Row{-1, 3001}, Row{0, 1001}, Row{1, 2002}, Row{2, 3001}, Row{3, -1},
                       Row{10, -1}, Row{-2, -1}})
    EXPECT_EQ(line->identity(r.level), r.expected) << r.level;
  EXPECT_EQ(line->isType(gcEnt_w::curveType()), 1);
  EXPECT_EQ(line->isType(gcEnt_w::lineType()), 1);
  EXPECT_EQ(line->isType(gcEnt_w::faceType()), 0);
  EXPECT_EQ(line->isType(gcEnt_w::topologyType()), 0);
  // The three answers are added up, so one line shows that none of them is set.
  EXPECT_EQ(line->isEdge() + line->isFace() + line->isBody(), 0);
  // A line is no topology: -1 (and a trace text to the empty hook).
  EXPECT_EQ(static_cast<gcTopEnt_w*>(line)->identity(), -1);
}

TEST_F(EntityWrapperTest, IsType_OfEveryCurveKindHoldsTheCurveCode) {
  // The list needs one element type and makeLine() returns a different wrapper pointer, hence the
  // cast on the first entry.
  for (gcEnt_w* c : {static_cast<gcEnt_w*>(makeLine()), makeCircle(), makeEllipse(),
                     makeTrimmed()}) {
    EXPECT_EQ(c->isType(gcEnt_w::curveType()), 1) << c->getName().c_str();
    EXPECT_EQ(c->isType(gcEnt_w::faceType()), 0) << c->getName().c_str();
    EXPECT_EQ(c->identity(0), gcEnt_w::goemetryType());
  }
  // A dead tag has no chain, so no type matches and even the last level gives -1.
  EXPECT_EQ(deadLine()->isType(gcEnt_w::curveType()), 0);
  EXPECT_EQ(deadLine()->identity(-1), -1);
}

TEST_F(EntityWrapperTest, GetName_NamesEachClass) {
  struct Row {
    gcEnt_w* ent;
    const char* name;
  };
  // The rows are built before any name is asked for, so these entities exist side by side. The
  // dead line comes last and must get the fallback text instead of the name it had while alive.
  const std::vector<Row> rows = {
      {makePoint(), "point"},
      {makeRotation(), "xform"},
      {makeLine(), "line"},
      {makeCircle(), "circle"},
      {makeEllipse(), "ellipse"},
      {makeTrimmed(), "trimmed-curve"},
      {gc_wrap<gcEnt_w>(makeTagList({})), "list"},
      {densityDefinition(), "attribute definition"},
      {deadLine(), "Unknown Type"},
  };
  for (const Row& r : rows) EXPECT_EQ(std::string(r.ent->getName()), r.name);
}

TEST_F(EntityWrapperTest, GetNodeId_GivesTheKernelIdentifier) {
  gcEnt_w* line = makeLine();
  int id = 0;
  ASSERT_EQ(PK_ENTITY_ask_identifier(gc_tagOf(line), &id), KERR_ok);
  EXPECT_EQ(line->getNodeId(), id);
  // 0 is the answer for a dead line, so a live one must differ from it; the comparison above would
  // also hold if both sides were 0.
  EXPECT_NE(id, 0);
  EXPECT_EQ(deadLine()->getNodeId(), 0);
}

TEST_F(EntityWrapperTest, TypeCodes_AreTheKernelClassTokens) {
  EXPECT_EQ(gcEnt_w::goemetryType(), PK_CLASS_geometry);
  EXPECT_EQ(gcEnt_w::trimmedType(), PK_CLASS_trcurve);
  EXPECT_EQ(gcEnt_w::foreignType(), PK_CLASS_fsurf);
  EXPECT_EQ(gcEnt_w::coedgeType(), PK_CLASS_fin);
  EXPECT_EQ(gcEnt_w::attriDefType(), PK_CLASS_attdef);
  // The same -1 that identity() returns when there is no type at the level asked for.
  EXPECT_EQ(gcEnt_w::unknownType(), -1);
  EXPECT_EQ(gcTopEnt_w::assemblyType(), PK_CLASS_assembly);
  EXPECT_EQ(gcTopEnt_w::noEntType(), -1);
}

namespace {

int firstFin(int face) {
  int nLoops = 0, nFins = 0;
  int *loops = nullptr, *fins = nullptr;
  EXPECT_EQ(PK_FACE_ask_loops(face, &nLoops, &loops), KERR_ok);
  EXPECT_GT(nLoops, 0);
  EXPECT_EQ(PK_LOOP_ask_fins(loops[0], &nFins, &fins), KERR_ok);
  // Copied out before the arrays are freed, as the kernel allocates them and the caller has to
  // release them. A loop without fins gives 0.
  const int fin = nFins > 0 ? fins[0] : 0;
  PK_MEMORY_free(loops);
  PK_MEMORY_free(fins);
  return fin;
}

// Takes the kernel query as a parameter, so one helper serves vertices and shells alike. The first
// tag is copied before the array is freed, and an empty answer gives 0.
int firstOf(PK_ERROR_code_t (*ask)(PK_ENTITY_t, int*, PK_ENTITY_t**), int body) {
  int n = 0;
  int* tags = nullptr;
  EXPECT_EQ(ask(body, &n, &tags), KERR_ok);
  const int t = n > 0 ? tags[0] : 0;
  PK_MEMORY_free(tags);
  return t;
}

}  // namespace

TEST_F(EntityWrapperTest, IdentityAndIsType_OfAFaceAndABody) {
  const int body = makeBox();
  gcTopEnt_w* face = gc_wrap<gcTopEnt_w>(facesOf(body)[0]);
  gcTopEnt_w* b = gc_wrap<gcTopEnt_w>(body);
  struct Row {
    gcTopEnt_w* ent;
    int level, expected;
  };
  // Topology chains are shorter than that of a line: 1002, then 5004 for a face or 5006 for a
  // body. Level 1 is therefore the last one and agrees with -1, while level 2 of a face is already
  // out of range.
  for (const Row& r : {Row{face, -1, 5004}, Row{face, 0, 1002}, Row{face, 1, 5004},
                       Row{face, 2, -1}, Row{b, -1, 5006}, Row{b, 0, 1002}, Row{b, 1, 5006},
                       Row{b, 10, -1}})
    EXPECT_EQ(r.ent->identity(r.level), r.expected) << r.ent->getName().c_str() << r.level;
  // Without an argument, a topology wrapper gives its exact class, the same as level -1.
  EXPECT_EQ(face->identity(), 5004);
  EXPECT_EQ(b->identity(), 5006);
  EXPECT_EQ(face->isType(gcEnt_w::faceType()), 1);
  EXPECT_EQ(face->isType(gcEnt_w::curveType()), 0);
  EXPECT_EQ(face->isFace(), 1);
  EXPECT_EQ(face->isBody(), 0);
  EXPECT_EQ(b->isBody(), 1);
  EXPECT_EQ(gc_wrap<gcEnt_w>(edgesOf(body)[0])->isEdge(), 1);
}

TEST_F(EntityWrapperTest, GetName_NamesTopologyAndAttributes) {
  const int body = makeBox();
  const int face = facesOf(body)[0];
  int loops = 0;
  int* loopTags = nullptr;
  ASSERT_EQ(PK_FACE_ask_loops(face, &loops, &loopTags), KERR_ok);
  const int loop = loopTags[0];
  PK_MEMORY_free(loopTags);
  PK_ATTDEF_t density = 0;
  ASSERT_EQ(PK_ATTDEF_find("SDL/TYSA_DENSITY", &density), KERR_ok);
  PK_ATTRIB_t attrib = 0;
  // The attribute only has to exist, so it is created without values on the body.
  ASSERT_EQ(PK_ATTRIB_create_empty(body, density, &attrib), KERR_ok);

  struct Row {
    int tag;
    const char* name;
  };
  // One box supplies every row. The wrapper's name for a kernel fin is "coEdge", which is why that
  // row goes through firstFin().
  for (const Row& r : {Row{body, "body"}, Row{face, "face"}, Row{edgesOf(body)[0], "edge"},
                       Row{firstOf(PK_BODY_ask_vertices, body), "vertex"}, Row{loop, "loop"},
                       Row{firstOf(PK_BODY_ask_shells, body), "shell"},
                       Row{firstFin(face), "coEdge"}, Row{attrib, "attribute"}})
    EXPECT_EQ(std::string(gc_wrap<gcEnt_w>(r.tag)->getName()), r.name) << r.tag;
}

TEST_F(EntityWrapperTest, Destroy_OfAFaceMakesOneDeletionThatTheKernelRefuses) {
  const int body = makeBox();
  gcEnt_w* face = gc_wrap<gcEnt_w>(facesOf(body)[0]);
  face->destroy();
  // The face is alive, so destroy() does go to the kernel. It makes one attempt and does not try
  // again after the refusal.
  EXPECT_EQ(calls("DELENT"), 1);
  EXPECT_TRUE(alive(face));  // a face goes only with its body
  EXPECT_TRUE(alive(body));
}
