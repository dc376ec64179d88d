// Statuses and message texts from the host's text source.
#include "platform/suMessageText.h"
#include "platform/suString.h"
#include "platform/utStatus_c.h"

#include <gtest/gtest.h>

namespace {

// Checks when a status counts as success and how message texts are fetched from a replaceable
// source. The function here plays the host: it fills the text and returns 1 for the ids it knows,
// and otherwise returns 0 with the text untouched. A guard object installs it for a scope, so that
// formatString1 and LoadString reach it, and puts the previous source back at the end.
int hostTexts(unsigned id, CString* text) {
  switch (id) {
    case 11946: *text = "Guide %1 gave no curve"; return 1;
    case 11950: *text = "Piece failed"; return 1;
    case 11951: *text = "%1 of %1"; return 1;
    default: return 0;
  }
}

TEST(Status, EmptyStatus_IsSuccess) {
  utStatus_c s;
  EXPECT_TRUE(s.isOk());
  EXPECT_TRUE(s.isEmpty());
  EXPECT_EQ(s.getMsgId(), 0u);
}

TEST(Status, SeverityDecidesOk_WarningsPass) {
  EXPECT_TRUE(utStatus_c(11837, utSeverityWarning).isOk());
  EXPECT_FALSE(utStatus_c(10397).isOk());
  EXPECT_EQ(utStatus_c(10397).getSeverity(), utSeverityFailure);
  EXPECT_FALSE(utStatus_c(10192, utSeverityKernelFault).isOk());
  EXPECT_FALSE(utStatus_c(CString("text"), utSeverityFailure).isOk());
}

TEST(Status, ResetErrorZero_ReportsFailure_ResetToOkClears) {
  utStatus_c s(CString("old"), utSeverityWarning);
  // Id 0 is also what an empty status reports, so the severity has to carry the failure; the old
  // text is dropped.
  s.resetError(0);
  EXPECT_FALSE(s.isOk());
  EXPECT_TRUE(s.getText().IsEmpty());
  s.resetToOk();
  EXPECT_TRUE(s.isEmpty());
}

TEST(MessageText, FormatString1_InsertsNumberIntoHostText) {
  suMessageTextSourceGuard_c guard(hostTexts);
  EXPECT_EQ(suString::formatString1(11946, 3), "Guide 3 gave no curve");
  EXPECT_EQ(suString::formatString1(11951, -2), "-2 of -2");
  // A text without a place for the number still names it.
  EXPECT_EQ(suString::formatString1(11950, 12), "Piece failed 12");
  // An id unknown to the host gives an empty text, without even the number appended.
  EXPECT_TRUE(suString::formatString1(1, 5).IsEmpty());
}

TEST(MessageText, NoSource_GivesEmptyTexts_GuardRestoresPrevious) {
  suMessageTextSource_t before = su_getMessageTextSource();
  {
    suMessageTextSourceGuard_c guard(nullptr);
    // The old content shows that a failed load empties the string instead of leaving it as it was.
    CString s("stale");
    EXPECT_EQ(s.LoadString(11946), 0);
    EXPECT_TRUE(s.IsEmpty());
    {
      suMessageTextSourceGuard_c inner(hostTexts);
      EXPECT_EQ(s.LoadString(11946), 1);
      EXPECT_EQ(s, "Guide %1 gave no curve");
    }
    EXPECT_EQ(su_getMessageTextSource(), nullptr);
  }
  EXPECT_EQ(su_getMessageTextSource(), before);
}

}  // namespace
