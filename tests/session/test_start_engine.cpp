// Starting and stopping the kernel through the library, the memory
// callbacks and statistics, and the small session services.
#include "engine_test_support.h"
#include "kernel/api/nox_test_hooks.h"

#include "platform/suMemory.h"
#include "session/gcEnvironment_c.h"

#include <algorithm>
#include <regex>

using namespace enginetest;
using frtest::fs::exists;

namespace {

// The kernel calls journalled after the header, in order.
std::vector<std::string> journalledCalls(const std::string& text) {
  const std::vector<std::string> lines = frtest::splitLines(text);
  std::vector<std::string> calls;
  bool body = false;
  for (const std::string& line : lines) {
    // Tested before the flag is set, so the marker line itself is not returned. Text without a
    // marker gives an empty result.
    if (body) calls.push_back(line);
    if (line.rfind("**END_OF_HEADER", 0) == 0) body = true;
  }
  return calls;
}

}  // namespace

using StartEngineTest = frtest::TempDirTest;

TEST_F(StartEngineTest, WithoutJournalSwitchNoJournalFileIsWritten) {
  gc_StartEngine(1, 1, 0);
  gc_StopEngine();
  EXPECT_FALSE(exists("ek.j_t"));
  // Looks at the whole directory, so a journal under another name would be noticed too.
  EXPECT_TRUE(frtest::directoryEntries().empty());
}

TEST_F(StartEngineTest, WithJournalSwitchJournalUnderEkRecordsTheStartOrder) {
  // The switch is 7 here, so a value other than 1 must turn the journal on as well.
  gc_StartEngine(0, 0, 7);
  // Checked before the stop: the file has to exist from the start on, not just once it is closed.
  ASSERT_TRUE(exists("ek.j_t"));
  gc_StopEngine();  // closes the journal
  const std::vector<std::string> calls = journalledCalls(frtest::readFile("ek.j_t"));
  // Guards the fixed positions 0 to 3 read below.
  ASSERT_GE(calls.size(), 4u);
  // The three parameters come first, then the definitions.
  EXPECT_EQ(calls[0], "SEINTP");
  EXPECT_EQ(calls[1], "SEINTP");
  EXPECT_EQ(calls[2], "SEINTP");
  EXPECT_EQ(calls[3], "CRLIST");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "CRATDF"), 36);
  // The stop is journalled too and must be the last call.
  EXPECT_EQ(calls.back(), "STOMOD");
}

TEST_F(StartEngineTest, SecondStartWithoutStopDefinesEverythingAgain) {
  gc_StartEngine(0, 0, 0);
  gc_StopEngine();
  gc_StartEngine(0, 0, 0);
  // Reset after the second start, so the counts below belong to the third one alone.
  NOXK_reset_call_counts();
  gc_StartEngine(0, 0, 0);  // the session runs: registering and starting are refused
  // A refused call is still counted, so 1 means that it was tried once and not repeated. The
  // parameters and definitions must follow in spite of the refusal.
  EXPECT_EQ(NOXK_call_count("PK_SESSION_register_frustrum"), 1);
  EXPECT_EQ(NOXK_call_count("PK_SESSION_start"), 1);
  EXPECT_EQ(NOXK_call_count("SEINTP"), 3);
  EXPECT_EQ(NOXK_call_count("CRATDF"), 36);
  EXPECT_EQ(kernelParameter(16), 1);
  gc_StopEngine();
}

using EngineSessionTest = EngineTest;

// There is no start call here: the fixture has to have started the session already.
TEST_F(EngineSessionTest, StartSetsParameters7And16And8To0And1And0) {
  EXPECT_EQ(kernelParameter(7), 0);
  EXPECT_EQ(kernelParameter(16), 1);
  EXPECT_EQ(kernelParameter(8), 0);
}

TEST_F(EngineSessionTest, EngineCheckSwitchesParameter7AndLeavesTheEnvironment) {
  // The argument is a switch, not the value to store: 4 must arrive in the kernel as 1.
  gc_SetEngineCheck(4);
  EXPECT_EQ(kernelParameter(7), 1);
  EXPECT_EQ(gcEnvironment_c::get()->getBodyCheckingOn(), 0);
  gc_SetEngineCheck(0);
  EXPECT_EQ(kernelParameter(7), 0);
}

TEST_F(EngineSessionTest, MemoryFreeOfNullMakesNoKernelCall) {
  gc_MemoryFree(nullptr);
  EXPECT_EQ(NOXK_total_call_count(), 0);
}

TEST_F(EngineSessionTest, MemoryStatisticsRiseWithKernelStorageAndFallWhenItGoes) {
  const unsigned int allocatedBefore = gc_MemoryAllocated();
  const unsigned int usedBefore = gc_MemoryUsed();
  int list = makeList(1000);
  const unsigned int usedWithList = gc_MemoryUsed();
  // A lower bound, because the list may need storage beyond its 1000 values.
  EXPECT_GE(usedWithList, usedBefore + 1000 * sizeof(int));
  // The rise is strict, so the list has to need more than the memory obtained earlier leaves free.
  EXPECT_GT(gc_MemoryAllocated(), allocatedBefore);
  int ifail = -1;
  DELIST(&list, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_LT(gc_MemoryUsed(), usedWithList);
  EXPECT_LE(gc_MemoryUsed(), usedBefore);
  EXPECT_GE(gc_MemoryAllocated(), allocatedBefore);  // obtained so far never falls
}

TEST_F(EngineSessionTest, MemoryInUseRisesWithABodyAndFallsWhenItIsDeleted) {
  const unsigned int usedBefore = gc_MemoryUsed();
  const double point[3] = {0, 0, 0}, axis[3] = {0, 0, 1}, side = 2.0;
  int body = 0, ifail = -1;
  CRBXSO(point, axis, &side, &side, &side, &body, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  int n = 0;
  int* faces = nullptr;
  ASSERT_EQ(PK_BODY_ask_faces(body, &n, &faces), KERR_ok);  // names every face
  // Returned before measuring, so that the array does not count as storage of the body.
  gc_MemoryFree(faces);
  const unsigned int usedWithBody = gc_MemoryUsed();
  EXPECT_GT(usedWithBody, usedBefore);
  DELENT(&body, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_LT(gc_MemoryUsed(), usedWithBody);
  EXPECT_LE(gc_MemoryUsed(), usedBefore);
}

TEST_F(EngineSessionTest, RefusedAllocationAbortsTheKernelCallWithoutCrash) {
  const unsigned int usedBefore = gc_MemoryUsed();
  // With 1 the very next allocation fails; 0 switches the failure off again.
  su_failAllocationAfter(1);
  int type = LIST_TYPE_int, list = 0, ifail = -1;
  CRLIST(&type, &list, &ifail);
  // Switched off before the checks, because the later CRLIST has to get its memory.
  su_failAllocationAfter(0);
  EXPECT_EQ(ifail, KERR_aborted);
  EXPECT_EQ(list, 0);
  EXPECT_EQ(NOXK_call_count("KABORT"), 1);
  // The aborted call must give back whatever it had obtained before the refusal.
  EXPECT_EQ(gc_MemoryUsed(), usedBefore);
  // The session goes on.
  CRLIST(&type, &list, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  EXPECT_NE(list, 0);
}

TEST_F(EngineSessionTest, AllocationCallbackFailureGivesCode15AndLeavesThePointer) {
  char marker = 0;
  // A local address that no allocation can return, so an unchanged pointer can be told from a
  // newly written one.
  char* memory = &marker;
  int nbytes = 64, ifail = -1;
  su_failAllocationAfter(1);
  gc_FrAllocMemory(&nbytes, &memory, &ifail);
  su_failAllocationAfter(0);
  EXPECT_EQ(ifail, 15);
  EXPECT_EQ(memory, &marker);
  // The callback was called directly, outside a kernel call, and still has to ask for the abort.
  EXPECT_EQ(NOXK_call_count("KABORT"), 1);

  gc_FrAllocMemory(&nbytes, &memory, &ifail);
  ASSERT_EQ(ifail, 0);
  ASSERT_NE(memory, &marker);
  // Writes the last of the 64 bytes, so the block must have its full size.
  memory[63] = 1;
  gc_FrFreeMemory(&nbytes, &memory, &ifail);
  EXPECT_EQ(ifail, 0);
}

TEST(EngineVersionTest, VersionIsPrefixAndThreeDecimalNumbers) {
  const std::string text = gc_GetEngineVersion().str();
  // Each number is 0 or starts with a nonzero digit: PS-1.0.12 matches, PS-1.02.3 does not.
  EXPECT_TRUE(std::regex_match(text, std::regex("PS-(0|[1-9][0-9]*)\\.(0|[1-9][0-9]*)\\."
                                                "(0|[1-9][0-9]*)")))
      << text;
}

TEST(ValidFilenameTest, WholeNameIsTested) {
  // The limit lies between 254 and 255 characters. A dot in a directory name does not start an
  // extension: in dir.d/part the text after the dot is longer than in part.long, yet the name is
  // accepted.
  const struct {
    std::string name;
    int valid;
  } cases[] = {
      {"part.x_t", 1},
      {"dir.d/part", 1},
      {std::string(254, 'a'), 1},
      {std::string(255, 'a'), 0},
      {std::string(300, 'a'), 0},
      {"part.long", 0},
      {"what?.x_t", 0},
      {"a|b", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(gc_CheckValidFilename(CString(c.name)), c.valid) << c.name.size() << " " << c.name;
}

TEST(ValidFilenameTest, NulInsideTheNameIsRejected) {
  // The explicit length 4 keeps the NUL and the c; without it the string would end at "ab" and the
  // case would test an ordinary name.
  EXPECT_EQ(gc_CheckValidFilename(CString(std::string("ab\0c", 4))), 0);
}

TEST(TraceSurfIdTest, ValueIsStoredAndReadBack) {
  EXPECT_EQ(dbg_gcTraceSurfId(), 0);
  setTraceSurfId(3);
  EXPECT_EQ(dbg_gcTraceSurfId(), 3);
  // The value outlives the test, so it is put back to the 0 expected at the start.
  setTraceSurfId(0);
}
