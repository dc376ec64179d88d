// The header at the start of every written file, and reading past it.
#include "frustrum_test_support.h"

#include "session/frFileStream_c.h"
#include "session/frHeader.h"
#include "session/gcEnvironment_c.h"

#include <cstdio>
#include <regex>

using namespace frtest;

namespace {

// Sets the header's names for a scope and restores them.
class HeaderNames {
 public:
  HeaderNames(const char* app, int date, const char* company) {
    // The old values have to be read before the setters replace them, since the destructor puts
    // back exactly what was saved here.
    gcEnvironment_c* env = gcEnvironment_c::get();
    app_ = env->getAppName();
    company_ = env->getCompanyName();
    date_ = env->getDateCode();
    env->setAppName(app);
    env->setDateCode(date);
    env->setCompanyName(company);
  }
  ~HeaderNames() {
    gcEnvironment_c* env = gcEnvironment_c::get();
    env->setAppName(app_);
    env->setDateCode(date_);
    env->setCompanyName(company_);
  }

 private:
  CString app_, company_;
  int date_ = 0;
};

// The four machine variables unset, as they normally are on Linux.
struct NoMachineVariables {
  EnvVar a{"PROCESSOR_ARCHITECTURE", nullptr};
  EnvVar b{"PROCESSOR_IDENTIFIER", nullptr};
  EnvVar c{"OS", nullptr};
  EnvVar d{"OS_VERSION", nullptr};
};

// The lines of the file written for a transmit key in text format.
std::vector<std::string> headerOf(const std::string& key, const std::string& part2 = "") {
  // The stream is closed without any data, so the file holds just the header. The checks are
  // EXPECT ones because the fatal ASSERT forms need a function that returns void. The path is the
  // key with ".x_t", the name for kind 4 in text format.
  OpenResult w = openWrite(4, 2, key, part2);
  EXPECT_EQ(w.code, FR_ok);
  EXPECT_EQ(closeStream(4, w.id), FR_ok);
  return splitLines(readFile(key + ".x_t"));
}

// Searching backwards from position 0 can match only at the start of the line, so "KEY=" inside
// another line is not found. Without a match the result is lines.size(), which callers use to test
// for absence and must not use as an index.
std::size_t indexOf(const std::vector<std::string>& lines, const std::string& prefix) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind(prefix, 0) == 0) return i;
  return lines.size();
}

// A stream whose k-th write fails; counts the writes it is given.
class FailingStream : public frFileStream_c {
 public:
  // Writes are counted from 1, so a failAt of 0 gives a stream that never fails and can be used to
  // count the lines.
  explicit FailingStream(int failAt)
      : frFileStream_c(4, 2, 2, "f.x_t", "f", nullptr), failAt_(failAt) {}
  void write(const char*, int text, int, int* ifail) override {
    // Nothing is passed on to the base class, so no file is touched.
    ++writes;
    // Adding up the flag makes the sum equal to the number of writes when each one is flagged as
    // text with 1.
    textFlags += text;
    *ifail = writes == failAt_ ? FR_write_failed : FR_ok;
  }
  int writes = 0;
  int textFlags = 0;

 private:
  int failAt_;
};

}  // namespace

TEST(HeaderLinesTest, FixedLinesAreEightyCharactersAndALineFeed) {
  for (const char* line : {fr_headerLine1, fr_headerLine2, fr_headerEndLine}) {
    const std::string s(line);
    // Asserted because the 80 characters and the line feed are what the offsets below rely on: 54
    // + 26 ends exactly at column 80.
    ASSERT_EQ(s.size(), 81u);
    EXPECT_EQ(s.back(), '\n');
  }
  EXPECT_EQ(std::string(fr_headerLine1).substr(54, 26), std::string(26, '*'));
  EXPECT_EQ(std::string(fr_headerEndLine).substr(0, 15), "**END_OF_HEADER");
}

using HeaderTest = FrustrumTest;

TEST_F(HeaderTest, WrittenHeaderHasItsLinesInOrder) {
  // Both objects must outlive the writing of the header; they put the environment and the names
  // back at the end of the test.
  NoMachineVariables unset;
  HeaderNames names("", 0, "");
  const std::vector<std::string> lines = headerOf("part1", "A;B;C");
  ASSERT_GE(lines.size(), 22u);
  EXPECT_EQ(lines[0] + "\n", fr_headerLine1);
  EXPECT_EQ(lines[1] + "\n", fr_headerLine2);
  const std::vector<std::string> expected = {
      "**PART1;", "MC=unknown;", "MC_MODEL=unknown;", "MC_ID=unknown;", "OS=unknown;",
      "OS_RELEASE=unknown;"};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[2 + i], expected[i]);
  EXPECT_TRUE(std::regex_match(
      lines[8], std::regex(R"(FRU=Parasolid Version \d+\.\d+, build \d+, [ \d]\d-[ \d]\d-\d{4};)")))
      << lines[8];
  // The application line joins name and date code with a hyphen, so an empty name and 0 still give
  // "-0". An empty company likewise leaves "SITE=" in place with nothing after it.
  const std::vector<std::string> rest = {"APPL=-0;", "SITE=;", "USER=unknown;", "FORMAT=text;",
                                         "GUISE=transmit;", "KEY=part1;", "FILE=part1.x_t;"};
  for (std::size_t i = 0; i < rest.size(); ++i) EXPECT_EQ(lines[9 + i], rest[i]);
  // The run-time library's 24-character time text.
  EXPECT_TRUE(std::regex_match(
      lines[16], std::regex(R"(DATE=[A-Z][a-z]{2} [A-Z][a-z]{2} [ \d]\d \d\d:\d\d:\d\d \d{4};)")))
      << lines[16];
  // Part 2 is cut after each ';'; what follows the last one is not written.
  const std::vector<std::string> tail = {"**PART2;", "A;", "B;", "**PART3;"};
  for (std::size_t i = 0; i < tail.size(); ++i) EXPECT_EQ(lines[17 + i], tail[i]);
  EXPECT_EQ(lines[21] + "\n", fr_headerEndLine);
  EXPECT_EQ(lines.size(), 22u);
}

TEST_F(HeaderTest, MachineVariablesAndNamesAreWrittenWhenSet) {
  EnvVar arch("PROCESSOR_ARCHITECTURE", "x86_64");
  EnvVar model("PROCESSOR_IDENTIFIER", "Some CPU");
  EnvVar os("OS", "Linux");
  EnvVar release("OS_VERSION", "6.1");
  HeaderNames names("Designer", 2024, "Acme");
  OpenResult w = openWrite(6, 1, "Schema");
  ASSERT_EQ(w.code, FR_ok);
  ASSERT_EQ(closeStream(6, w.id), FR_ok);
  // The header is text in a binary file too, so it can be split into lines in the same way.
  const std::vector<std::string> lines = splitLines(readFile("schema.s_b"));
  EXPECT_EQ(lines[3], "MC=x86_64;");
  EXPECT_EQ(lines[4], "MC_MODEL=Some CPU;");
  EXPECT_EQ(lines[6], "OS=Linux;");
  EXPECT_EQ(lines[7], "OS_RELEASE=6.1;");
  EXPECT_EQ(lines[9], "APPL=Designer-2024;");
  EXPECT_EQ(lines[10], "SITE=Acme;");
  EXPECT_EQ(lines[12], "FORMAT=binary;");
  EXPECT_EQ(lines[13], "GUISE=schema;");
  // KEY keeps the spelling given by the caller, while FILE shows the lowercased name under which
  // the schema was stored.
  EXPECT_EQ(lines[14], "KEY=Schema;");
  EXPECT_EQ(lines[15], "FILE=schema.s_b;");
}

TEST_F(HeaderTest, LongKeyAndFileNameAreFoldedAtEightyCharacters) {
  // Folding counts the field name: "KEY=" leaves room for 76 characters of the key, so WXYZ moves
  // to the next line. "FILE=" leaves room for 75, and the rest of that line starts with the last
  // m.
  const std::string key = std::string(70, 'k') + std::string(6, 'm') + "WXYZ";  // 80
  const std::vector<std::string> lines = headerOf(key);
  const std::size_t k = indexOf(lines, "KEY=");
  // Also catches a missing KEY line, since indexOf then returns the number of lines.
  ASSERT_LT(k + 3, lines.size());
  EXPECT_EQ(lines[k], "KEY=" + key.substr(0, 76));
  EXPECT_EQ(lines[k + 1], "WXYZ;");
  EXPECT_EQ(lines[k + 2], "FILE=" + key.substr(0, 75));
  EXPECT_EQ(lines[k + 3], key.substr(75) + ".x_t;");
}

// "KEY=" and 76 characters make exactly 80, so the closing semicolon no longer fits and is folded
// like any other character.
TEST_F(HeaderTest, KeyFillingTheLineExactlyPutsTheSemicolonOnItsOwnLine) {
  const std::string key(76, 'q');
  const std::vector<std::string> lines = headerOf(key);
  const std::size_t k = indexOf(lines, "KEY=");
  ASSERT_LT(k + 1, lines.size());
  EXPECT_EQ(lines[k], "KEY=" + key);
  EXPECT_EQ(lines[k + 1], ";");
}

TEST_F(HeaderTest, OverlongApplicationAndSiteLinesAreLeftOut) {
  // "APPL=" with 120 letters and "-1;" is 128 characters. "SITE=" with 95 letters is 100, one more
  // than the longest that is still written. These lines are dropped whole, not folded like KEY and
  // FILE.
  HeaderNames names(std::string(120, 'a').c_str(), 1, std::string(95, 's').c_str());
  const std::vector<std::string> lines = headerOf("long");
  EXPECT_EQ(indexOf(lines, "APPL="), lines.size());
  EXPECT_EQ(indexOf(lines, "SITE="), lines.size());
  // USER moves up to index 9, the place of APPL, so no blank lines stand in for the two left out.
  EXPECT_EQ(lines[9], "USER=unknown;");
}

TEST_F(HeaderTest, ApplicationAndSiteLinesJustUnderTheLimitAreWritten) {
  {
    // "APPL=" + 90 + "-1;" is 98 characters, 99 with its line feed; "SITE=" + 94 is 99.
    HeaderNames names(std::string(90, 'a').c_str(), 1, std::string(94, 's').c_str());
    const std::vector<std::string> lines = headerOf("edge");
    EXPECT_EQ(lines[9], "APPL=" + std::string(90, 'a') + "-1;");
    EXPECT_EQ(lines[10], "SITE=" + std::string(94, 's') + ";");
  }
  // The block above has ended and restored the names, so these two objects do not nest. The site
  // is empty to show that the lines are judged separately: APPL goes and SITE takes its index.
  HeaderNames longer(std::string(91, 'a').c_str(), 1, "");  // 100 with its line feed
  const std::vector<std::string> lines = headerOf("over");
  EXPECT_EQ(indexOf(lines, "APPL="), lines.size());
  EXPECT_EQ(lines[9], "SITE=;");
}

TEST_F(HeaderTest, ReadingSkipsTheHeaderAndStartsAtTheData) {
  for (int format : {1, 2}) {
    // The part 2 text adds lines to the header, so the skip cannot rely on a fixed number of
    // lines.
    OpenResult w = openWrite(4, format, "data", "X;Y;");
    ASSERT_EQ(w.code, FR_ok);
    ASSERT_EQ(writeBytes(4, w.id, "PAYLOAD"), FR_ok);
    ASSERT_EQ(closeStream(4, w.id), FR_ok);

    // The final 1 asks for the header to be skipped.
    OpenResult r = openRead(4, format, "data", 1);
    ASSERT_EQ(r.code, FR_ok);
    int code = -1;
    EXPECT_EQ(readBytes(4, r.id, 100, &code), "PAYLOAD") << format;
    closeStream(4, r.id);

    // Without the skip the kernel sees the header itself.
    r = openRead(4, format, "data", 0);
    ASSERT_EQ(r.code, FR_ok);
    // Two bytes are enough: the header begins with asterisks and the data with "PAY".
    EXPECT_EQ(readBytes(4, r.id, 2, &code), "**");
    closeStream(4, r.id);
  }
}

TEST_F(HeaderTest, FileWithoutHeaderIsReadFromItsFirstByte) {
  // Text that is not fixed line 1, a first line that only starts like it,
  // and an empty file.
  const std::vector<std::string> contents = {
      "hello\nworld\n", std::string(fr_headerLine1).substr(0, 60) + "\nrest\n", ""};
  for (const std::string& content : contents) {
    // To decide whether there is a header, the start of the file has to be read; for these
    // contents the stream must then stand at the first byte again.
    writeFile("plain.x_t", content);
    OpenResult r = openRead(4, 2, "plain", 1);
    ASSERT_EQ(r.code, FR_ok);
    int code = -1;
    const std::string all = readBytes(4, r.id, 1000, &code);
    // A text read returns one line even when 1000 bytes are asked for. For the empty file find
    // gives npos, adding 1 wraps to 0, and the expected text is empty.
    const std::string first = content.substr(0, content.find('\n') + 1);
    EXPECT_EQ(all, first);
    EXPECT_EQ(code, content.empty() ? FR_end_of_file : FR_ok);
    closeStream(4, r.id);
  }
}

TEST(HeaderWriteTest, FirstWriteFailureStopsTheHeaderAndIsReturned) {
  // A run without failure counts the writes of a complete header, so the last one can be made to
  // fail below without a fixed number in the test.
  FailingStream all(0);
  EXPECT_EQ(fr_writeHeader(all, "a;b;", 4), FR_ok);
  const int lineCount = all.writes;
  EXPECT_EQ(all.textFlags, lineCount);  // every header line goes out as text
  // Failures at the first, a middle and the last write. The count must stop at k, which shows that
  // nothing more is sent after an error.
  for (int k : {1, 5, lineCount}) {
    FailingStream s(k);
    EXPECT_EQ(fr_writeHeader(s, "a;b;", 4), FR_write_failed) << k;
    EXPECT_EQ(s.writes, k);
  }
}

TEST_F(HeaderTest, HeaderLostOnAFullDeviceIsReportedAndHoldsNoStream) {
  // On a full device the header fails when it is flushed at the latest:
  // either the open or the close reports it, and no stream stays listed.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // The link carries the name built from the key, so an ordinary open leads to the device that
  // refuses all data.
  fs::create_symlink("/dev/full", "full.x_t");
  OpenResult w = openWrite(4, 2, "full");
  if (w.code == FR_ok) {
    // Buffered: the failure shows when the stream closes.
    EXPECT_EQ(closeStream(4, w.id), FR_close_failed);
  } else {
    EXPECT_EQ(w.code, FR_write_failed);
  }
  // Whichever call reported the error, the stream must have left the table, even when the close
  // itself failed.
  EXPECT_EQ(fr_openStreamCount(), 0);
}

class JournalHeaderTest : public KernelSessionTest {
 protected:
  // The key under which the session's journal is opened; with the journal's extension the file is
  // "ek.j_t".
  const char* journalKey() const override { return "ek"; }
};

TEST_F(JournalHeaderTest, JournalHeaderCarriesTheKernelVersion) {
  PK_SESSION_kernel_version_t v{};
  ASSERT_EQ(PK_SESSION_ask_kernel_version(&v), KERR_ok);
  char fru[128];
  // The widths pad day and month with a blank to two places, so a single digit 3 appears as " 3",
  // as in the header line.
  std::snprintf(fru, sizeof fru, "FRU=Parasolid Version %d.%d, build %d, %2d-%2d-%4d;", v.major,
                v.minor, v.build, v.month, v.day, v.year);
  ASSERT_TRUE(fs::exists("ek.j_t"));
  int ifail = -1;
  STOMOD(&ifail);  // closes the journal, so its buffer reaches the file
  ASSERT_EQ(ifail, 0);
  const std::vector<std::string> lines = splitLines(readFile("ek.j_t"));
  ASSERT_GT(lines.size(), 20u);
  // The FRU line has the same index as in a transmit file, after two fixed lines and six for part
  // 1.
  EXPECT_EQ(lines[8], fru);
  EXPECT_NE(indexOf(lines, "GUISE=journal;"), lines.size());
  EXPECT_NE(indexOf(lines, "KEY=ek;"), lines.size());
  // The kernel's part-2 text has no ';': nothing between the two markers.
  const std::size_t p2 = indexOf(lines, "**PART2;");
  ASSERT_LT(p2 + 1, lines.size());
  EXPECT_EQ(lines[p2 + 1], "**PART3;");
}
