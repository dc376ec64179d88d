// The open-stream table and the operations on streams: ids, reads, writes,
// closes, the rollback file, start and stop.
#include "frustrum_test_support.h"

#include "session/frHeader.h"
#include "session/frStreamTable.h"

using namespace frtest;

using StreamTest = FrustrumTest;

TEST_F(StreamTest, ThirtyThirdOpenFailsWith10AndACloseFreesItsId) {
  std::vector<int> ids;
  // Fills the table completely. Ids are handed out from 1 upwards, so the i-th open, counted from
  // 0, gets i + 1.
  for (int i = 0; i < FR_max_streams; ++i) {
    OpenResult r = openWrite(4, 1, "p" + std::to_string(i));
    ASSERT_EQ(r.code, FR_ok) << i;
    EXPECT_EQ(r.id, i + 1);
    ids.push_back(r.id);
  }
  OpenResult full = openWrite(4, 1, "extra");
  EXPECT_EQ(full.code, FR_cannot_open);
  EXPECT_EQ(full.id, FR_no_stream);
  // The refusal has to come before the file is created, or an empty file would stay behind.
  EXPECT_FALSE(fs::exists("extra.x_b"));
  // Reads and the rollback file draw on the same table as writes, so all three are refused while
  // it is full.
  EXPECT_EQ(openRead(4, 1, "p0").code, FR_cannot_open);
  int kind = 1, minsiz = 1, maxsiz = 2, actsiz = 0, strid = 0, code = -1;
  ffoprb(&kind, &minsiz, &maxsiz, &actsiz, &strid, &code);
  EXPECT_EQ(code, FR_cannot_open);

  // Element 6 holds id 7. It is the one free place, so the next open must receive 7 again.
  ASSERT_EQ(closeStream(4, ids[6]), FR_ok);
  OpenResult again = openWrite(4, 1, "extra");
  EXPECT_EQ(again.code, FR_ok);
  EXPECT_EQ(again.id, 7);
}

TEST_F(StreamTest, TextReadIsNeverLongerThanAskedAndUnterminated) {
  const std::string longLine(150, 'x');
  OpenResult w = openWrite(4, 2, "text");
  ASSERT_EQ(w.code, FR_ok);
  ASSERT_EQ(writeBytes(4, w.id, longLine + "\nshort\n"), FR_ok);
  ASSERT_EQ(closeStream(4, w.id), FR_ok);

  OpenResult r = openRead(4, 2, "text");
  ASSERT_EQ(r.code, FR_ok);
  int kind = 4, nmax = 100, n = -1, code = -1;
  // The buffer is 20 characters longer than the read, and its filler shows whether anything was
  // written after the 100 characters asked for.
  std::string buffer(120, '#');
  ffread(&kind, &r.id, &nmax, buffer.data(), &n, &code);
  EXPECT_EQ(code, FR_ok);
  EXPECT_EQ(n, 100);
  EXPECT_EQ(buffer.substr(0, 100), std::string(100, 'x'));
  EXPECT_EQ(buffer.substr(100), std::string(20, '#'));  // no terminator written

  // A text read ends after a line feed, which it returns, or when the count is reached. The line
  // of 150 therefore arrives as 100 characters and then 50 with the line feed, and "short" waits
  // for the next call.
  EXPECT_EQ(readBytes(4, r.id, 100, &code), std::string(50, 'x') + "\n");
  EXPECT_EQ(readBytes(4, r.id, 100, &code), "short\n");
  EXPECT_EQ(code, FR_ok);
  EXPECT_EQ(readBytes(4, r.id, 100, &code), "");
  EXPECT_EQ(code, FR_end_of_file);
  closeStream(4, r.id);
}

TEST_F(StreamTest, BinaryAndTextWritesKeepEveryByteIncludingNul) {
  // The count of 9 is needed because the constructor without it would stop at the first NUL.
  const std::string data("ab\0cd\nef\0", 9);
  for (int format : {1, 2}) {
    OpenResult w = openWrite(4, format, "nul");
    ASSERT_EQ(w.code, FR_ok);
    ASSERT_EQ(writeBytes(4, w.id, data), FR_ok);
    ASSERT_EQ(closeStream(4, w.id), FR_ok);
    const std::string file = readFile(format == 1 ? "nul.x_b" : "nul.x_t");
    // Must be an assertion that stops the test: the sizes are unsigned, and with a shorter file
    // the subtraction below would wrap around.
    ASSERT_GE(file.size(), data.size());
    // A header comes before the data, so only the end of the file is compared.
    EXPECT_EQ(file.substr(file.size() - data.size()), data) << format;
  }
  OpenResult r = openRead(4, 1, "nul");
  ASSERT_EQ(r.code, FR_ok);
  int code = -1;
  // A binary read does not stop at the line feed or the NUL: all nine bytes come in one call. A
  // short count is still FR_ok, and the end is reported by the following read.
  EXPECT_EQ(readBytes(4, r.id, 100, &code), data);
  EXPECT_EQ(code, FR_ok);
  readBytes(4, r.id, 100, &code);
  EXPECT_EQ(code, FR_end_of_file);
  closeStream(4, r.id);
}

TEST_F(StreamTest, CloseWithAction2DeletesAWrittenFileAndAction1KeepsIt) {
  OpenResult keep = openWrite(4, 2, "keep");
  OpenResult drop = openWrite(4, 2, "drop");
  ASSERT_EQ(keep.code, FR_ok);
  ASSERT_EQ(drop.code, FR_ok);
  EXPECT_EQ(closeStream(4, keep.id, 1), FR_ok);
  EXPECT_EQ(closeStream(4, drop.id, 2), FR_ok);
  EXPECT_TRUE(fs::exists("keep.x_t"));
  EXPECT_FALSE(fs::exists("drop.x_t"));

  // Action 2 discards only what was being written.
  OpenResult r = openRead(4, 2, "keep");
  ASSERT_EQ(r.code, FR_ok);
  // The stream was opened for reading, so the same action that deleted the other file must leave
  // this one.
  EXPECT_EQ(closeStream(4, r.id, 2), FR_ok);
  EXPECT_TRUE(fs::exists("keep.x_t"));
  EXPECT_EQ(fr_openStreamCount(), 0);
}

TEST_F(StreamTest, RollbackFileReadsBackWhatWasWrittenAndIsDeletedOnClose) {
  int kind = 1, minsiz = 100, maxsiz = 4096, actsiz = 0, strid = 0, code = -1;
  ffoprb(&kind, &minsiz, &maxsiz, &actsiz, &strid, &code);
  ASSERT_EQ(code, FR_ok);
  // The size granted is the upper end of the requested range.
  EXPECT_EQ(actsiz, 4096);
  EXPECT_TRUE(fs::exists("rollback.001"));
  EXPECT_EQ(readFile("rollback.001"), "");  // no header on the rollback file

  ASSERT_EQ(writeBytes(1, strid, "0123456789"), FR_ok);
  int position = -1;
  fftell(&kind, &strid, &position, &code);
  EXPECT_EQ(code, FR_ok);
  // Ten bytes were written and nothing stands before them, so the position is 10.
  EXPECT_EQ(position, 10);
  int target = 3;
  ffseek(&kind, &strid, &target, &code);
  ASSERT_EQ(code, FR_ok);
  // Reading four bytes from position 3 leaves the stream at 7. The write that follows replaces the
  // bytes at 7 and 8, which turns "0123456789" into "0123456AB9".
  EXPECT_EQ(readBytes(1, strid, 4, &code), "3456");
  ASSERT_EQ(writeBytes(1, strid, "AB"), FR_ok);  // update after a read
  // The assignment yields the variable itself, so its address can be passed in the same
  // expression.
  ffseek(&kind, &strid, &(target = 0), &code);
  EXPECT_EQ(readBytes(1, strid, 100, &code), "0123456AB9");

  int negative = -1;
  ffseek(&kind, &strid, &negative, &code);
  EXPECT_EQ(code, FR_other);

  // Action 1 keeps a file of kind 4, but the rollback file goes whichever action is given.
  EXPECT_EQ(closeStream(1, strid, 1), FR_ok);
  EXPECT_FALSE(fs::exists("rollback.001"));
}

TEST_F(StreamTest, RollbackCallsRefuseOtherKinds) {
  // The -5 is a marker: a refused open must leave the size untouched.
  int kind = 4, minsiz = 1, maxsiz = 2, actsiz = -5, strid = 0, code = -1;
  ffoprb(&kind, &minsiz, &maxsiz, &actsiz, &strid, &code);
  EXPECT_EQ(code, FR_other);
  EXPECT_EQ(actsiz, -5);
  EXPECT_FALSE(fs::exists("rollback.001"));

  // The stream is open and its id valid, so the refusals below are due to the kind alone.
  OpenResult w = openWrite(4, 1, "part");
  ASSERT_EQ(w.code, FR_ok);
  int position = 0;
  ffseek(&kind, &w.id, &position, &code);
  EXPECT_EQ(code, FR_other);
  fftell(&kind, &w.id, &position, &code);
  EXPECT_EQ(code, FR_other);
}

// Each wrong call differs from a valid one in a single respect: kind, id or direction. The close
// that succeeds afterwards shows that none of the refusals disturbed the stream.
TEST_F(StreamTest, StreamIsFoundOnlyByItsIdKindAndDirection) {
  OpenResult w = openWrite(4, 1, "part");
  ASSERT_EQ(w.code, FR_ok);
  EXPECT_EQ(writeBytes(3, w.id, "x"), FR_other);        // other kind
  EXPECT_EQ(writeBytes(4, w.id + 1, "x"), FR_other);    // no such id
  int code = -1;
  readBytes(4, w.id, 10, &code);                        // opened for writing
  EXPECT_EQ(code, FR_other);
  EXPECT_EQ(closeStream(2, w.id), FR_other);
  EXPECT_EQ(closeStream(4, w.id), FR_ok);
  EXPECT_EQ(closeStream(4, w.id), FR_other);            // already closed

  OpenResult r = openRead(4, 1, "part");
  ASSERT_EQ(r.code, FR_ok);
  EXPECT_EQ(writeBytes(4, r.id, "x"), FR_other);        // opened for reading
  EXPECT_EQ(closeStream(4, r.id), FR_ok);
}

TEST_F(StreamTest, MissingFileGives2AndUnopenableGives10) {
  EXPECT_EQ(openRead(4, 2, "absent").code, FR_not_found);
  // A directory bearing exactly the name built from the key "folder": it exists, so the answer is
  // not FR_not_found, but it cannot be opened as a file.
  fs::create_directory("folder.x_t");
  EXPECT_EQ(openRead(4, 2, "folder").code, FR_cannot_open);
  EXPECT_EQ(openWrite(4, 2, "folder").code, FR_cannot_create);
  EXPECT_EQ(openWrite(4, 2, "no/such/dir/part").code, FR_cannot_create);
  // For a schema the failure to create is reported as FR_cannot_open, unlike the other kinds.
  EXPECT_EQ(openWrite(6, 2, "no/such/dir/schema").code, FR_cannot_open);
  EXPECT_EQ(fr_openStreamCount(), 0);
}

TEST_F(StreamTest, TruncatedHeaderFailsTheOpenWithoutHoldingAnId) {
  // The first line is genuine, so the file is taken to have a header, but it ends before the end
  // line is reached. The open has already taken a place in reading it and must give that back.
  writeFile("cut.x_t", std::string(fr_headerLine1) + "**PART1;\n");
  OpenResult r = openRead(4, 2, "cut");
  EXPECT_EQ(r.code, FR_end_of_file);
  EXPECT_EQ(r.id, FR_no_stream);
  EXPECT_EQ(fr_openStreamCount(), 0);
}

TEST_F(StreamTest, StopClosesEveryStreamAndTheNextStartBeginsAtId1) {
  ASSERT_EQ(openWrite(4, 1, "a").code, FR_ok);
  ASSERT_EQ(openWrite(4, 1, "b").code, FR_ok);
  int kind = 1, minsiz = 1, maxsiz = 2, actsiz = 0, strid = 0, code = -1;
  ffoprb(&kind, &minsiz, &maxsiz, &actsiz, &strid, &code);
  ASSERT_EQ(code, FR_ok);
  // Stopping with three streams open: the table must be emptied, the rollback file deleted and the
  // two written files kept.
  fstop(&code);
  EXPECT_EQ(code, FR_ok);
  EXPECT_EQ(fr_openStreamCount(), 0);
  EXPECT_FALSE(fs::exists("rollback.001"));
  EXPECT_TRUE(fs::exists("a.x_b"));  // written files are kept
  EXPECT_EQ(openWrite(4, 1, "c").code, FR_other);  // not started

  fstart(&code);
  OpenResult r = openWrite(4, 1, "c");
  EXPECT_EQ(r.code, FR_ok);
  // Ids start over, so one from before the stop may now name a different stream.
  EXPECT_EQ(r.id, 1);
}

// Runs on the fixture that only provides a directory, so the frustrum has not been started when
// the first open is tried.
TEST_F(TempDirTest, NotStartedRefusesOpensAndAStopWithoutStartChangesNothing) {
  EXPECT_EQ(openWrite(4, 2, "part").code, FR_other);
  EXPECT_TRUE(directoryEntries().empty());
  int code = -1;
  fstop(&code);
  EXPECT_EQ(code, FR_other);
  // A second stray stop: if stops were merely counted down, the single start below would not be
  // enough.
  fstop(&code);
  fstart(&code);
  EXPECT_EQ(code, FR_ok);
  OpenResult r = openWrite(4, 2, "part");  // one start is enough after stray stops
  EXPECT_EQ(r.code, FR_ok);
  fstop(&code);
  EXPECT_EQ(code, FR_ok);
  // The code still holds FR_ok from the stop, so it is reset in the same expression; the value
  // checked next must come from fabort.
  fabort(&(code = -1));
  EXPECT_EQ(code, FR_ok);
}
