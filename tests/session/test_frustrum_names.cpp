// File names: the name test and the names built from keys, kinds and formats.
#include "frustrum_test_support.h"

#include "session/frFileName.h"

using namespace frtest;

namespace {

// Passing the length explicitly lets a NUL inside the name reach the test instead of ending the
// name.
int check(const std::string& name) {
  return fr_checkFileName(name.data(), static_cast<int>(name.size()));
}

}  // namespace

TEST(FileNameTest, AcceptsAndRejectsByLengthExtensionAndCharacters) {
  struct Case {
    std::string name;
    int expected;
  };
  // Two limits meet here. A component without a dot may have 254 characters, and a name with an
  // extension 255 in total. The extension is what follows the last dot of the last component, and
  // it may have at most three characters.
  const std::vector<Case> cases = {
      {"part1.x_t", 0},
      {"part1.xmt", 0},
      {"part1", 0},
      {"", 0},
      {"part1.abcd", 1},                        // extension of 4
      {"a.b.cdef", 1},                          // the last dot decides
      {"/home/a.b/part1", 0},                   // a dot in a directory is no extension
      {"C:\\dir.d\\part1", 0},                  // backslash separates too
      {"/home/a.b/part1.abcd", 1},
      {std::string(254, 'a'), 0},               // longest component without a dot
      {std::string(255, 'a'), 1},
      {"dir/" + std::string(250, 'a'), 0},
      {std::string(251, 'a') + ".x_t", 0},      // 255 characters
      {std::string(252, 'a') + ".x_t", 1},      // 256 characters
      {std::string(300, 'a'), 1},
      {std::string("a\0b.x_t", 7), 1},          // a NUL would cut the name short
  };
  for (const Case& c : cases)
    EXPECT_EQ(check(c.name), c.expected) << "name of " << c.name.size() << ": " << c.name;
  // Each forbidden character is placed in the middle of an otherwise acceptable name, so it alone
  // causes the refusal.
  for (char bad : std::string("%*;<>?|"))
    EXPECT_EQ(check(std::string("pa") + bad + "rt.x_t"), 1) << bad;
  // A null pointer or a negative length is answered with a refusal like a bad name.
  EXPECT_EQ(fr_checkFileName(nullptr, 3), 1);
  EXPECT_EQ(fr_checkFileName("abc", -1), 1);
}

using FileNameFromKeyTest = FrustrumTest;

TEST_F(FileNameFromKeyTest, KindAndFormatGiveExtensionAndSuffix) {
  struct Case {
    int kind, format;
    std::string key, file;
  };
  // The letter after the dot follows the kind: n, j, x and s for 2, 3, 4 and 6. The letter at the
  // end follows the format: b for 1 and t for 2. Kind 5 has one fixed extension, and kind 6 also
  // lowercases the key.
  const std::vector<Case> cases = {
      {4, 2, "part1", "part1.x_t"}, {4, 1, "part2", "part2.x_b"},
      {5, 1, "part3", "part3.xmt"}, {5, 7, "part4", "part4.xmt"},  // kind 5: any format
      {2, 1, "snap", "snap.n_b"},   {3, 2, "jour", "jour.j_t"},
      {6, 1, "MySchema", "myschema.s_b"},
  };
  // With a schema directory set, the kind 6 file would land there, and both the existence check
  // and the count of entries would miss it.
  EnvVar noSchemaDir("P_SCHEMA", nullptr);
  for (const Case& c : cases) {
    OpenResult r = openWrite(c.kind, c.format, c.key);
    ASSERT_EQ(r.code, FR_ok) << c.file;
    EXPECT_EQ(closeStream(c.kind, r.id), FR_ok);
    EXPECT_TRUE(fs::exists(c.file)) << c.file;
  }
  // One entry per case shows that no open left a second file behind.
  EXPECT_EQ(directoryEntries().size(), cases.size());
}

TEST_F(FileNameFromKeyTest, UnknownKindOrFormatFailsWith99AndCreatesNothing) {
  struct Case {
    int kind, format;
  };
  // Kind 1 belongs to the rollback file, which has its own open call, so it is refused here. The
  // last two cases pair a known kind with an unknown format.
  for (Case c : {Case{1, 1}, Case{0, 1}, Case{7, 2}, Case{4, 3}, Case{6, 0}}) {
    OpenResult r = openWrite(c.kind, c.format, "part1");
    EXPECT_EQ(r.code, FR_other) << c.kind << "/" << c.format;
    EXPECT_EQ(r.id, FR_no_stream);
    // No such file exists, yet the answer is not FR_not_found: the kind and format already decide
    // the result.
    EXPECT_EQ(openRead(c.kind, c.format, "part1").code, FR_other);
  }
  EXPECT_TRUE(directoryEntries().empty());
}

TEST_F(FileNameFromKeyTest, RejectedNamesOpenNothingAndCreateNoFile) {
  // The key of 252 letters would pass by itself. It is refused because ".x_t" brings the name to
  // 256 characters, one too many.
  for (const std::string& key : {std::string("bad?name"), std::string("a|b"),
                                 std::string("x;y"), std::string(252, 'k')}) {
    OpenResult r = openWrite(4, 2, key);
    EXPECT_EQ(r.code, FR_bad_file_name) << key;
    EXPECT_EQ(r.id, FR_no_stream);
    // Reading reports the bad name too, and not a missing file.
    EXPECT_EQ(openRead(4, 2, key).code, FR_bad_file_name) << key;
  }
  EXPECT_TRUE(directoryEntries().empty());
  EXPECT_EQ(fr_openStreamCount(), 0);
}

TEST_F(FileNameFromKeyTest, KeyIsCutAtItsLength) {
  const std::string key = "part1GARBAGE";
  // The length 5 keeps "part1" out of twelve characters, so the key is measured by its count and
  // not by a terminator.
  const int kind = 4, format = 2, keylen = 5, p2len = 0;
  OpenResult r;
  ffopwr(&kind, &format, key.data(), &keylen, "", &p2len, &r.id, &r.code);
  ASSERT_EQ(r.code, FR_ok);
  closeStream(4, r.id);
  EXPECT_TRUE(fs::exists("part1.x_t"));
}

TEST_F(FileNameFromKeyTest, SchemaGoesIntoSchemaDirectoryLowercased) {
  fs::create_directory("schemas");
  const std::string dir = (dir_ / "schemas").string();
  EnvVar schemaDir("P_SCHEMA", dir.c_str());
  OpenResult w = openWrite(6, 1, "MySchema");
  ASSERT_EQ(w.code, FR_ok);
  ASSERT_EQ(writeBytes(6, w.id, "SCHEMA-DATA"), FR_ok);
  ASSERT_EQ(closeStream(6, w.id), FR_ok);
  EXPECT_TRUE(fs::exists(dir_ / "schemas" / "myschema.s_b"));
  // The file must be in the schema directory instead of the current one, not in both.
  EXPECT_FALSE(fs::exists("myschema.s_b"));

  // The key is given as spelt at writing; the lowercasing on the read side has to lead to the same
  // file.
  OpenResult r = openRead(6, 1, "MySchema");
  ASSERT_EQ(r.code, FR_ok);
  int code = -1;
  EXPECT_EQ(readBytes(6, r.id, 100, &code), "SCHEMA-DATA");
  closeStream(6, r.id);
}

// A read looks for the lowercased name in the schema directory first, then for the key with its
// own spelling in the current directory.
TEST_F(FileNameFromKeyTest, SchemaFallsBackToNameAsSpeltInCurrentDirectory) {
  fs::create_directory("schemas");
  const std::string dir = (dir_ / "schemas").string();
  EnvVar schemaDir("P_SCHEMA", dir.c_str());
  // Neither place has the file yet, so this shows that the later success comes from the local
  // file.
  EXPECT_EQ(openRead(6, 1, "MySchema").code, FR_not_found);

  writeFile("MySchema.s_b", "LOCAL");
  // The final 0 asks for no header skipping; the file was written by hand and has none.
  OpenResult r = openRead(6, 1, "MySchema", 0);
  ASSERT_EQ(r.code, FR_ok);
  int code = -1;
  EXPECT_EQ(readBytes(6, r.id, 100, &code), "LOCAL");
  closeStream(6, r.id);
}

TEST_F(FileNameFromKeyTest, SchemaWithoutOrWithEmptySchemaDirectoryStaysInCurrentDirectory) {
  // The cast gives both list entries the same type, without which the list could not be deduced.
  // Null leaves the variable unset, and "" sets it to nothing.
  for (const char* value : {static_cast<const char*>(nullptr), ""}) {
    EnvVar schemaDir("P_SCHEMA", value);
    OpenResult w = openWrite(6, 2, "Sch");
    ASSERT_EQ(w.code, FR_ok);
    closeStream(6, w.id);
    EXPECT_TRUE(fs::exists("sch.s_t"));
    OpenResult r = openRead(6, 2, "SCH");  // lowercased: finds sch.s_t
    EXPECT_EQ(r.code, FR_ok);
    closeStream(6, r.id);
    // Removing the file keeps the second pass from finding what the first one wrote.
    fs::remove("sch.s_t");
  }
}
