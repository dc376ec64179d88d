// The attribute definitions session start makes: the table, its order, its
// statics and the registry; and the definition makers themselves.
#include "engine_test_support.h"

#include "session/gcFaceIdAttrib_w.h"
#include "session/gcPointerAttrib_w.h"
#include "session/gcStringAttrib_w.h"
#include "session/gcTolerAttrib_w.h"

using namespace enginetest;

namespace {

// Compares the attribute definitions made at session start with one table of expected names,
// classes, owner types and field types, whose row order is also the expected order of creation.
// What the kernel holds is read through ask(), and the name registry is checked against the same
// rows. Each row points to the static that holds its definition, so the table stays valid when a
// restart fills the statics again. The last two tests make definitions of their own, and a name
// they add to the registry has to be removed again because other tests count its entries.
struct Definition {
  std::string name;
  int attribClass = 0;
  std::vector<int> owners;
  std::vector<int> fields;
};

// Copies the kernel's answer into standard containers and only then frees the name and the two
// arrays, which the caller of PK_ATTDEF_ask has to release. If the call fails, the zeroed
// structure yields an empty Definition, so the comparisons in the caller fail too.
Definition ask(const gcAttribDef_w* def) {
  PK_ATTDEF_sf_t sf{};
  Definition d;
  EXPECT_EQ(PK_ATTDEF_ask(gc_tagOf(def), &sf), KERR_ok);
  if (sf.name) d.name = sf.name;
  d.attribClass = sf.attdef_class;
  d.owners.assign(sf.owner_types, sf.owner_types + sf.n_owner_types);
  d.fields.assign(sf.field_types, sf.field_types + sf.n_field_types);
  PK_MEMORY_free(const_cast<char*>(sf.name));
  PK_MEMORY_free(const_cast<int*>(sf.owner_types));
  PK_MEMORY_free(const_cast<int*>(sf.field_types));
  return d;
}

// Owner lists are compared as ordered vectors, so the same four types in another order would not
// match.
const std::vector<int> kTopology = {5004, 5003, 5002, 5001};

// The flag selects the expected class, 5806 when it is nonzero and 5801 when it is 0. The fields
// member is a count: these definitions have that many fields, all of type 5901.
struct Row {
  const char* name;
  std::vector<int> owners;
  int flag;
  int fields;
  // This is the address of the static, not its value, so *slot reads whichever definition is
  // current, also after a restart.
  gcAttribDef_w* const* slot;
};

// What every saved part carries, in the order of creation.
const std::vector<Row>& table() {
  // Built once, on the first call. Since the rows hold only addresses of statics, it does not
  // matter whether the session had already started by then.
  static const std::vector<Row> rows = {
      {"FACE_ID", {5004}, 1, 2, &gcFaceIdAttrib_w::faceId_ad},
      {"BODY_RECIPE", {5006}, 0, 1, &gcPointerAttrib_w::bodyRecipe_ad},
      {"LOOP_REF_WRAP", {5003}, 0, 1, &gcPointerAttrib_w::loopRefWraper_ad},
      {"ENT_TIME_STAMP", {5006}, 0, 1, &gcPointerAttrib_w::entTimeStamp_ad},
      {"EDGE_ID", {5002}, 1, 1, &gcFaceIdAttrib_w::edgeId_ad},
      {"TEMP_SURFID", {5004}, 1, 2, &gcFaceIdAttrib_w::tempSurfId_ad},
      {"DERIVEDEDGE_ID", {5002}, 1, 1, &gcFaceIdAttrib_w::derivedEdgeId_ad},
      {"CLOSINGEDGE_ID", {5002}, 1, 2, &gcFaceIdAttrib_w::thinClosingEdgeId_ad},
      {"SOURCEEDGE_ID", kTopology, 1, 3, &gcFaceIdAttrib_w::edgeSource_ad},
      {"FROM_EDGE_ID", {5004}, 1, 1, &gcFaceIdAttrib_w::fromEdgeId_ad},
      {"REVERSED_FROM_EDGE_ID", {5004}, 1, 1, &gcFaceIdAttrib_w::reversedFromEdgeId_ad},
      {"FROM_EDGE2_ID", {5004}, 1, 1, &gcFaceIdAttrib_w::fromEdgeId2_ad},
      {"FROM_DERIVEDEDGE_ID", {5004}, 1, 1, &gcFaceIdAttrib_w::fromDerivedEdgeId_ad},
      {"FROM_CLOSINGEDGE_ID", {5004}, 1, 2, &gcFaceIdAttrib_w::fromThinClosingEdgeId_ad},
      {"TRACK_EDGE", {5002}, 1, 1, &gcPointerAttrib_w::trackEdge_ad},
      {"TRACK_FACE", {5004}, 1, 1, &gcPointerAttrib_w::trackFace_ad},
      {"TRACK_FACE2", {5004}, 1, 1, &gcPointerAttrib_w::trackFace2_ad},
      {"TRACK_BODY", {5006}, 0, 1, &gcPointerAttrib_w::trackBody_ad},
      {"FLIP_SWEEP_FROM_WIRE", {5006}, 0, 1, &gcPointerAttrib_w::flipSheetFromWire_ad},
      {"PARENT_SKETCH_ENT", {5002}, 0, 1, &gcPointerAttrib_w::parentSketEnt_ad},
      {"FROM_SKETCH_ENT_PTR", {5004}, 0, 1, &gcFaceIdAttrib_w::fromSketchEntPtr_ad},
      {"SILHOUETTE_DATA", {2002}, 0, 1, &gcPointerAttrib_w::silhData_ad},
      {"XFORM_DATA", {5006}, 0, 1, &gcPointerAttrib_w::xFormData_ad},
      {"SURFACE_AUTOMATION", {2003}, 0, 1, &gcPointerAttrib_w::surfaceAutomation_ad},
      {"BODY_AUTOMATION_2", {5006}, 1, 1, &gcPointerAttrib_w::bodyAutomation_ad},
      {"FACE_AUTOMATION_2", {5004}, 1, 1, &gcPointerAttrib_w::faceAutomation_ad},
      {"EDGE_AUTOMATION_2", {5002}, 1, 1, &gcPointerAttrib_w::edgeAutomation_ad},
      {"VERTEX_AUTOMATION_2", {5001}, 1, 1, &gcPointerAttrib_w::vertexAutomation_ad},
      {"LOOP_AUTOMATION_2", {5003}, 1, 1, &gcPointerAttrib_w::loopAutomation_ad},
      {"SHELL_AUTOMATION", {5005}, 1, 1, &gcPointerAttrib_w::shellAutomation_ad},
      {"ATTRIB_AUTOMATION", kTopology, 1, 1, &gcPointerAttrib_w::attribAutomation_ad},
      {"FACE_HATCH", {5004}, 1, 1, &gcPointerAttrib_w::faceHatchPtr_ad},
      {"SURFACE_XHATCH", {5006}, 0, 1, &gcPointerAttrib_w::surfaceCutBody_ad},
      {"INVISIBLE_FACE", {5004}, 0, 1, &gcPointerAttrib_w::invisibleFace_ad},
      {"CURVA_FLAG_DATA", {5004}, 0, 1, &gcPointerAttrib_w::CurvatureFlag_ad},
  };
  return rows;
}

std::vector<std::string> registeredNames() {
  std::vector<std::string> names;
  // GetNextAssoc moves pos on and sets it to null after the last entry, which ends the loop. The
  // map has no promised order, so the caller counts names instead of comparing sequences.
  POSITION pos = gc_attribDefMap.GetStartPosition();
  while (pos) {
    CString name;
    void* def = nullptr;
    gc_attribDefMap.GetNextAssoc(pos, name, def);
    names.push_back(name.str());
  }
  return names;
}

}  // namespace

using AttribDefinitionTest = EngineTest;

TEST_F(AttribDefinitionTest, StartMakesTheTableInOrderWithItsClassesOwnersAndFields) {
  int previous = 0;
  for (const Row& row : table()) {
    const gcAttribDef_w* def = *row.slot;
    ASSERT_NE(def, nullptr) << row.name;
    // Tags must rise strictly from row to row. This takes a larger tag as the sign of a later
    // definition, so moving a definition at session start means moving its row as well.
    EXPECT_GT(gc_tagOf(def), previous) << row.name << " made out of order";
    previous = gc_tagOf(def);
    const Definition d = ask(def);
    EXPECT_EQ(d.name, row.name);
    // For example, FACE_ID has flag 1 and 2 fields, so it must report class 5806 and the field
    // types {5901, 5901}.
    EXPECT_EQ(d.attribClass, row.flag ? 5806 : 5801) << row.name;
    EXPECT_EQ(d.owners, row.owners) << row.name;
    // The parentheses matter: they build row.fields copies of 5901, where braces would build a
    // list of two numbers.
    EXPECT_EQ(d.fields, std::vector<int>(static_cast<std::size_t>(row.fields), 5901))
        << row.name;
  }
  // "QJTolerance" comes last.
  ASSERT_NE(gcTolerAttrib_w::entToleranced_ad, nullptr);
  // After the loop, previous holds the tag of the last row, so this definition must be newer than
  // the whole table.
  EXPECT_GT(gc_tagOf(gcTolerAttrib_w::entToleranced_ad), previous);
  const Definition tol = ask(gcTolerAttrib_w::entToleranced_ad);
  EXPECT_EQ(tol.name, "QJTolerance");
  EXPECT_EQ(tol.attribClass, 5801);
  EXPECT_EQ(tol.owners, (std::vector<int>{5002, 5004, 5001}));
  EXPECT_EQ(tol.fields, std::vector<int>{5902});
}

TEST_F(AttribDefinitionTest, RegistryHoldsThe35NamesAndNotTheTolerance) {
  // An exact count, together with the lookup of each row below, leaves no room for an entry the
  // table does not know.
  EXPECT_EQ(gc_attribDefMap.GetCount(), 35);
  const std::vector<std::string> names = registeredNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "QJTolerance"), 0);
  for (const Row& row : table()) {
    void* def = nullptr;
    // A failed lookup stops the test, since def would then say nothing about the static.
    ASSERT_TRUE(gc_attribDefMap.Lookup(row.name, def)) << row.name;
    EXPECT_EQ(def, *row.slot) << row.name;
  }
}

TEST_F(AttribDefinitionTest, RestartDefinesAgainAndRegistryNamesTheLiveDefinitions) {
  gc_StopEngine();
  gc_StartEngine(0, 0, 0);
  // Still 35, so the restart neither doubles the entries nor loses one.
  EXPECT_EQ(gc_attribDefMap.GetCount(), 35);
  for (const Row& row : table()) {
    void* def = nullptr;
    ASSERT_TRUE(gc_attribDefMap.Lookup(row.name, def));
    EXPECT_EQ(def, *row.slot) << row.name;
    PK_LOGICAL_t alive = 0;
    // Equal pointers could both be left over from the stopped session, so the kernel is also asked
    // whether the entity exists now.
    EXPECT_EQ(PK_ENTITY_is(gc_tagOf(def), &alive), KERR_ok);
    EXPECT_EQ(alive, 1) << row.name;
  }
}

TEST_F(AttribDefinitionTest, PointerDefinitionFlagAndOwnerRules) {
  const struct {
    int owner, flag, fields;
    std::vector<int> owners;
    int attribClass;
  } cases[] = {
      {-1, 0, 0, kTopology, 5801},
      {5006, 1, 3, {5006}, 5806},
      {2002, 7, 1, {2002}, 5806},
  };
  // Owner -1 gives the four topology types, and any other owner here gives a list of just itself.
  // Flag 7 gives the same class as flag 1, so what counts is nonzero, and 0 fields gives an empty
  // field list. The three definitions share one name but differ in owners, so a reused older one
  // would fail the comparison.
  for (const auto& c : cases) {
    gcAttribDef_w* def = gcPointerAttrib_w::defineAttribute("HOST_DEFINITION", c.owner, c.flag,
                                                            c.fields);
    ASSERT_NE(def, nullptr);
    const Definition d = ask(def);
    EXPECT_EQ(d.attribClass, c.attribClass);
    EXPECT_EQ(d.owners, c.owners);
    EXPECT_EQ(d.fields, std::vector<int>(static_cast<std::size_t>(c.fields), 5901));
    void* registered = nullptr;
    EXPECT_TRUE(gc_attribDefMap.Lookup("HOST_DEFINITION", registered));
    EXPECT_EQ(registered, def);  // the newest replaces the entry
  }
  // Three definitions under one name add a single entry: 35 + 1.
  EXPECT_EQ(gc_attribDefMap.GetCount(), 36);
  // Other tests expect exactly 35 entries, so this one must not stay behind.
  gc_attribDefMap.RemoveKey("HOST_DEFINITION");
  EXPECT_EQ(gcPointerAttrib_w::defineAttribute(nullptr, 5004, 0, 1), nullptr);
}

TEST_F(AttribDefinitionTest, StringDefinitionHasTwoTextFieldsAndIsNotRegistered) {
  gcAttribDef_w* def = gcStringAttrib_w::defineAttribute("HOST_NOTE");
  ASSERT_NE(def, nullptr);
  const Definition d = ask(def);
  EXPECT_EQ(d.name, "HOST_NOTE");
  EXPECT_EQ(d.attribClass, 5806);
  EXPECT_EQ(d.owners, (std::vector<int>{5006, 5004, 5003, 5002, 2003}));
  // Both fields have type 5903, unlike the 5901 of pointer definitions.
  EXPECT_EQ(d.fields, (std::vector<int>{5903, 5903}));
  // The count stays at that of session start, so a lookup in the registry cannot find this
  // definition.
  EXPECT_EQ(gc_attribDefMap.GetCount(), 35);
  EXPECT_EQ(gcStringAttrib_w::defineAttribute(""), nullptr);
}
