// gcBody_w::check and its log on bodies built to have the faults, and the
// host's message numbers of each fault.
#include "brep/gcBody_w.h"
#include "kernel/api/nox_test_hooks.h"
#include "platform/CString.h"
#include "platform/suMessageText.h"
#include "session/gcEntityList_c.h"
#include "session/gcIntList_c.h"
#include "session/gcSession.h"
#include "session/wrapper_test_support.h"

#include <algorithm>
#include <vector>

using namespace wrtest;

namespace {

// The tests ask a hook of the kernel for bodies with a chosen fault, run the checks on them and
// compare the returned count, the two lists and the log. The log is reached through static
// functions of gcBody_w and not through a body, so several tests seed its count first to see
// whether a call resets it or leaves it alone. Message lookups run against a source that prints
// the number asked for, which turns a title into a number that can be compared.
class BodyCheckTest : public WrapperTest {};

gcBody_w* faulty(int fault) {
  int body = 0;
  EXPECT_EQ(NOXK_test_make_faulty_body(fault, &body), KERR_ok);
  return gc_wrap<gcBody_w>(body);
}

// Copied into a vector so that a test can search the tokens and compare them with the log.
std::vector<int> values(const gcIntList_c& list) {
  std::vector<int> v;
  for (int i = 0; i < list.count(); ++i) v.push_back(list.getAt(i));
  return v;
}

// Reads as many entries as the log's count says, oldest index first.
std::vector<long> logged() {
  std::vector<long> v;
  for (long i = 0; i < gcBody_w::getIgesErrorCount(); ++i) v.push_back(gcBody_w::getIgesErrorCode(i));
  return v;
}

// A message source whose text for n is "<n>".
int numbered(unsigned id, CString* text) {
  text->Format("%u", id);
  return 1;
}

}  // namespace

TEST_F(BodyCheckTest, ASoundBodyChecksCleanAndEmptiesTheLog) {
  // The seeded 5 has to drop to 0, which shows that check resets the log even when it finds
  // nothing.
  gcBody_w::setIgesErrorCount(5);
  gcBody_w* body = gc_wrap<gcBody_w>(makeBox());
  gcIntList_c tokens;
  gcEntityList_c entities;
  // The answer may not depend on the options; -1 has every bit set.
  for (int options : {0, 1, 6, 11, 12, -1}) {
    EXPECT_EQ(body->check(&tokens, &entities, options), 0) << options;
    EXPECT_EQ(gcBody_w::getIgesErrorCount(), 0);
  }
  EXPECT_EQ(tokens.count(), 0);
  EXPECT_EQ(entities.count(), 0);
  EXPECT_EQ(body->checkSelfIntersect(), 0);
}

// Each damaged body: its fault is listed with an entity of the body, the
// log holds the kernel's tokens, the count is what was listed, and every
// fault listed has a title for the host to show.
TEST_F(BodyCheckTest, FaultsOfDamagedBodiesReachTheListsAndTheLog) {
  suMessageTextSourceGuard_c guard(numbered);
  for (int fault : {FAULT_corrupt, FAULT_missing_geometry, FAULT_edge_off_face,
                    FAULT_loop_self_crossing, FAULT_loops_crossing, FAULT_bad_loop,
                    FAULT_orientation, FAULT_open_shell, FAULT_self_intersection,
                    FAULT_edge_crossing, FAULT_degenerate_edge, FAULT_disconnected,
                    FAULT_vertex_off_face, FAULT_small_edge}) {
    SCOPED_TRACE(fault);
    gcBody_w* body = faulty(fault);
    gcIntList_c tokens;
    gcEntityList_c entities;
    const int n = body->check(&tokens, &entities, 0);
    ASSERT_GE(n, 1);
    // One defect can raise more than one fault, so the count is only held to 1 to 3, and the fault
    // asked for just has to be among those found.
    EXPECT_LE(n, 3);
    std::vector<int> found = values(tokens);
    EXPECT_EQ(static_cast<int>(found.size()), n);
    EXPECT_EQ(entities.count(), n);
    EXPECT_NE(std::find(found.begin(), found.end(), fault), found.end());
    // The log must hold the same tokens in the same order; they are widened to long because logged
    // returns longs.
    EXPECT_EQ(logged(), std::vector<long>(found.begin(), found.end()));
    for (int i = 0; i < entities.count(); ++i) EXPECT_NE(entities.getAt(i), nullptr);
    for (int token : found) {
      CString title, text;
      EXPECT_EQ(gcBody_w::getFaultMessage(token, &title, &text), 1) << token;
      EXPECT_FALSE(title.IsEmpty()) << token;
    }
    // Called without lists, check must still count the same faults.
    EXPECT_EQ(body->check(), n);
    body->destroy(0);
  }
}

TEST_F(BodyCheckTest, AHarmlessFaultAloneCountsNothing) {
  gcBody_w* body = faulty(FAULT_benign_tolerance);  // an edge wider than its vertices
  gcBody_w::setIgesErrorCount(7);
  gcIntList_c tokens;
  gcEntityList_c entities;
  EXPECT_EQ(body->check(&tokens, &entities, 0), 0);
  EXPECT_EQ(tokens.count(), 0);
  EXPECT_EQ(entities.count(), 0);
  EXPECT_EQ(gcBody_w::getIgesErrorCount(), 0);
}

TEST_F(BodyCheckTest, TheDataCorruptionCheckAsksForGeometryOnly) {
  // Edges far from their faces: faults of the full check, not corruption.
  gcBody_w* moved = faulty(FAULT_edge_off_face);
  // A single kind of damage counts three times here, and the first entry of the log names it.
  EXPECT_EQ(moved->check(), 3);
  EXPECT_EQ(gcBody_w::getIgesErrorCode(0), FAULT_edge_off_face);
  EXPECT_EQ(moved->checkDataCorruption(), 0);
  // An edge without its curve is.
  gcBody_w* missing = faulty(FAULT_missing_geometry);
  EXPECT_EQ(missing->checkDataCorruption(), 1);
  // The corruption check writes the log too: one entry, with none of the three from the check
  // above left.
  EXPECT_EQ(gcBody_w::getIgesErrorCount(), 1);
  EXPECT_EQ(gcBody_w::getIgesErrorCode(0), FAULT_missing_geometry);
}

TEST_F(BodyCheckTest, SelfIntersectionIsOneFaultOfTheSelfIntersectionCheck) {
  EXPECT_EQ(faulty(FAULT_self_intersection)->checkSelfIntersect(), 1);
  // Crossing edges count as self-intersection as well, while the orientation fault below does not.
  EXPECT_EQ(faulty(FAULT_edge_crossing)->checkSelfIntersect(), 1);
  gcBody_w::setIgesErrorCount(4);
  EXPECT_EQ(faulty(FAULT_orientation)->checkSelfIntersect(), 0);
  EXPECT_EQ(gcBody_w::getIgesErrorCount(), 4);  // the log is not touched
}

TEST_F(BodyCheckTest, EveryFaultHasItsTitleAndText) {
  suMessageTextSourceGuard_c guard(numbered);
  // The result is 0 only for 13812 and 13829, which still fill both strings. The rows from 99901
  // to 99906 use one number for title and text, and the last three rows share the pair 11703 and
  // 11704.
  struct {
    int fault, title, text, result;
  } table[] = {{13801, 11711, 11712, 1}, {13802, 11641, 11642, 1}, {13803, 11679, 11684, 1},
               {13804, 11705, 11706, 1}, {13806, 11647, 11648, 1}, {13808, 11643, 11646, 1},
               {13812, 11719, 11720, 0}, {13829, 11719, 11720, 0}, {13816, 11709, 11710, 1},
               {13818, 11685, 11686, 1}, {13819, 11687, 11688, 1}, {13820, 11689, 11690, 1},
               {13821, 11691, 11692, 1}, {13822, 11695, 11696, 1}, {13823, 11697, 11698, 1},
               {13824, 11699, 11700, 1}, {13825, 11701, 11702, 1}, {13828, 11713, 11714, 1},
               {13832, 11693, 11694, 1}, {13835, 11715, 11716, 1}, {99901, 12106, 12106, 1},
               {99902, 12107, 12107, 1}, {99903, 12108, 12108, 1}, {99904, 12109, 12109, 1},
               {99905, 12111, 12111, 1}, {99906, 12110, 12110, 1}, {99999, 11723, 11721, 1},
               {1, 11703, 11704, 1},     {13805, 11703, 11704, 1}, {13827, 11703, 11704, 1}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.fault);
    CString title, text;
    EXPECT_EQ(gcBody_w::getFaultMessage(row.fault, &title, &text), row.result);
    CString t, x;
    // The expected number is printed the way the source prints it, so 11711 is compared as the
    // string "11711".
    t.Format("%d", row.title);
    x.Format("%d", row.text);
    EXPECT_EQ(title, t);
    EXPECT_EQ(text, x);
  }
}
