// Archive streams: the key map, the byte budget of a loading archive, and
// the frustrum's callbacks serving a bound key from a host archive.
#include "frustrum_test_support.h"

#include "platform/CArchive.h"
#include "platform/suMemoryStream_c.h"
#include "session/frArchiveKeys.h"
#include "session/frArchiveStream_c.h"

#include <memory>
#include <stdexcept>

using namespace frtest;

namespace {

// Drives archive streams through the callbacks that otherwise serve files. A test wraps a memory
// stream in a CArchive and binds it to the key "k"; opening that key then gives a stream over the
// archive. When loading, a 32-bit count ahead of the data limits how much may be read, so the
// host's own data behind it stays untouched; when storing, the bytes go out with no count. Several
// tests also open the stream directly to look at its budget.
std::vector<unsigned char> bytesOf(const std::string& s) {
  return std::vector<unsigned char>(s.begin(), s.end());
}

// A 32-bit count, then the data.
std::vector<unsigned char> counted(std::uint32_t count, const std::string& data) {
  // The lowest byte comes first, so 10 is stored as 10, 0, 0, 0. The count is independent of the
  // data's size, which lets a test announce more or less than is there.
  std::vector<unsigned char> out;
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(count >> (8 * i)));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

class ArchiveStreamTest : public FrustrumTest {
 protected:
  // Bindings are not held by the fixture, so one left behind would turn up in the next test. The
  // key is unbound before the file layer stops.
  void TearDown() override {
    fr_unregisterArchiveKey("k");
    FrustrumTest::TearDown();
  }
};

}  // namespace

TEST_F(ArchiveStreamTest, KeysAreBoundUntilUnboundAndRebindingReplaces) {
  // The differing bytes tell which archive answered after the key is bound again.
  suMemoryStream_c first(counted(1, "A")), second(counted(1, "B"));
  CArchive a(&first, CArchive::load), b(&second, CArchive::load);
  EXPECT_EQ(fr_isArchiveKey("k"), 0);
  fr_registerArchiveKey("k", &a);
  EXPECT_EQ(fr_isArchiveKey("k"), 1);
  // Keys are matched with regard to case.
  EXPECT_EQ(fr_isArchiveKey("K"), 0);
  fr_registerArchiveKey("k", &b);
  OpenResult r = openRead(FR_kind_transmit, FR_format_binary, "k");
  ASSERT_EQ(r.code, FR_ok);
  int code = -1;
  EXPECT_EQ(readBytes(FR_kind_transmit, r.id, 10, &code), "B");
  EXPECT_EQ(closeStream(FR_kind_transmit, r.id), FR_ok);
  fr_unregisterArchiveKey("k");
  EXPECT_EQ(fr_isArchiveKey("k"), 0);
  // Unbound again, the key names a file.
  EXPECT_EQ(openRead(FR_kind_transmit, FR_format_binary, "k").code, FR_not_found);
}

TEST_F(ArchiveStreamTest, OpenFailsForUnboundKeysAndMissingCounts) {
  frFileStream_c* stream = reinterpret_cast<frFileStream_c*>(1);
  EXPECT_EQ(fr_openArchiveStream("k", 1, &stream), FR_other);
  EXPECT_EQ(stream, nullptr);
  // Two bytes cannot fill the four-byte count, so the open fails with 1, unlike the FR_other of an
  // unbound key.
  suMemoryStream_c shortCount(std::vector<unsigned char>{7, 0});
  CArchive ar(&shortCount, CArchive::load);
  fr_registerArchiveKey("k", &ar);
  EXPECT_EQ(fr_openArchiveStream("k", 1, &stream), 1);
  EXPECT_EQ(stream, nullptr);
  // Through the callbacks the failed open takes no stream id.
  suMemoryStream_c empty;
  CArchive ar2(&empty, CArchive::load);
  fr_registerArchiveKey("k", &ar2);
  OpenResult r = openRead(FR_kind_transmit, FR_format_binary, "k");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(fr_openStreamCount(), 0);
}

TEST_F(ArchiveStreamTest, ReadingCountsWhatWasReadAndEndsAtTheBudget) {
  // Ten bytes are the kernel's, the rest belongs to the host.
  suMemoryStream_c data(counted(10, "0123456789HOST"));
  CArchive ar(&data, CArchive::load);
  fr_registerArchiveKey("k", &ar);
  frFileStream_c* s = nullptr;
  // Opening directly gives access to the stream object. It is already entered in the stream table,
  // so the read and close callbacks accept its id.
  ASSERT_EQ(fr_openArchiveStream("k", FR_mode_read, &s), FR_ok);
  auto* stream = dynamic_cast<frArchiveStream_c*>(s);
  ASSERT_NE(stream, nullptr);
  OpenResult r{stream->id, FR_ok};
  EXPECT_EQ(fr_openStreamCount(), 1);
  EXPECT_EQ(stream->budget(), 10u);
  EXPECT_TRUE(stream->name.IsEmpty());
  EXPECT_TRUE(stream->key.IsEmpty());
  EXPECT_EQ(stream->format, FR_format_binary);

  int code = -1;
  EXPECT_EQ(readBytes(FR_kind_transmit, r.id, 4, &code), "0123");
  EXPECT_EQ(stream->remaining(), 6u);
  // More asked for than is left: the rest of the block, never beyond it.
  EXPECT_EQ(readBytes(FR_kind_transmit, r.id, 100, &code), "456789");
  EXPECT_EQ(code, FR_ok);
  EXPECT_EQ(stream->remaining(), 0u);
  EXPECT_EQ(readBytes(FR_kind_transmit, r.id, 100, &code), "");
  // A short read still answers FR_ok; end of file is reported only by the read that finds nothing
  // left.
  EXPECT_EQ(code, FR_end_of_file);
  // The four bytes of "HOST" are still unread in the memory stream, ready for the host.
  EXPECT_EQ(data.remaining(), 4u);
  EXPECT_EQ(closeStream(FR_kind_transmit, r.id), FR_ok);
  EXPECT_EQ(fr_openStreamCount(), 0);
}

TEST_F(ArchiveStreamTest, ArchiveShorterThanItsCountEndsWhereItEnds) {
  suMemoryStream_c data(counted(100, "abc"));
  CArchive ar(&data, CArchive::load);
  fr_registerArchiveKey("k", &ar);
  OpenResult r = openRead(FR_kind_transmit, FR_format_binary, "k");
  int code = -1;
  // The count promises 100 bytes but 3 exist: the read returns those, and the next one reports the
  // end although budget is left.
  EXPECT_EQ(readBytes(FR_kind_transmit, r.id, 64, &code), "abc");
  EXPECT_EQ(readBytes(FR_kind_transmit, r.id, 64, &code), "");
  EXPECT_EQ(code, FR_end_of_file);
  closeStream(FR_kind_transmit, r.id);
}

TEST_F(ArchiveStreamTest, WritingPassesExactlyTheBytesWithoutHeaderOrCount) {
  suMemoryStream_c out;
  CArchive ar(&out, CArchive::store);
  fr_registerArchiveKey("k", &ar);
  // The second header part is passed in but must not reach the archive.
  OpenResult r = openWrite(FR_kind_transmit, FR_format_binary, "k", "PART2;");
  ASSERT_EQ(r.code, FR_ok);
  // The explicit length keeps the zero byte and what follows; a plain literal would stop at "one".
  EXPECT_EQ(writeBytes(FR_kind_transmit, r.id, std::string("one\0two", 7)), FR_ok);
  EXPECT_EQ(writeBytes(FR_kind_transmit, r.id, "!"), FR_ok);
  EXPECT_EQ(closeStream(FR_kind_transmit, r.id), FR_ok);
  EXPECT_EQ(out.bytes(), bytesOf(std::string("one\0two!", 8)));
  EXPECT_TRUE(directoryEntries().empty());  // no file was made
}

namespace {

class ThrowingStream : public suByteStream_c {
 public:
  std::size_t read(void*, std::size_t) override { throw std::runtime_error("read"); }
  std::size_t write(const void*, std::size_t) override { throw std::runtime_error("write"); }
};

}  // namespace

TEST_F(ArchiveStreamTest, FailuresTheArchiveRaisesBecomeCodes) {
  ThrowingStream bad;
  CArchive storing(&bad, CArchive::store);
  fr_registerArchiveKey("k", &storing);
  // Opening for writing puts no bytes into the archive, so the failure appears only at the first
  // write.
  OpenResult w = openWrite(FR_kind_transmit, FR_format_binary, "k");
  ASSERT_EQ(w.code, FR_ok);
  EXPECT_EQ(writeBytes(FR_kind_transmit, w.id, "data"), FR_write_failed);
  // Closing must still succeed after the failed write, here with action 2 instead of the helper's
  // default 1.
  EXPECT_EQ(closeStream(FR_kind_transmit, w.id, 2), FR_ok);

  // A loading archive whose stream fails on the count, and one whose data
  // read fails after the count.
  CArchive loading(&bad, CArchive::load);
  fr_registerArchiveKey("k", &loading);
  // An exception while the count is read gives the same code as a count that is too short.
  EXPECT_EQ(openRead(FR_kind_transmit, FR_format_binary, "k").code, 1);

  suMemoryStream_c data(counted(4, "abcd"));
  CArchive ar(&data, CArchive::load);
  fr_registerArchiveKey("k", &ar);
  frFileStream_c* s = nullptr;
  ASSERT_EQ(fr_openArchiveStream("k", FR_mode_read, &s), FR_ok);
  OpenResult r{s->id, FR_ok};
  // A write into a loading archive is refused by the archive, not thrown.
  int code = -1;
  s->write("x", 0, 1, &code);
  EXPECT_EQ(code, FR_write_failed);
  EXPECT_EQ(closeStream(FR_kind_transmit, r.id), FR_ok);
  // Each stream opened above has been closed and the failed open left none behind, so the table is
  // empty.
  EXPECT_EQ(fr_openStreamCount(), 0);
}
