// Archives over memory and file streams: round trips, short reads and
// stream failures raised as exceptions.
#include "platform/CArchive.h"
#include "platform/suFileStream_c.h"
#include "platform/suMemoryStream_c.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

// Drives archives in one direction at a time over a byte stream and checks the bytes, counts and
// exceptions that result. Round trips store through one archive, let it end, then load the same
// data through a second. A bulk read reports a shortfall in its count, while an integer read or an
// incomplete write throws CArchiveException, since neither could hand back a partial value.
TEST(Archive, MemoryRoundTrip_CountThenBytes) {
  suMemoryStream_c mem;
  {
    // The inner scope ends this archive before the bytes are inspected, so everything stored must
    // have reached mem by then.
    CArchive out(&mem, CArchive::store);
    EXPECT_TRUE(out.IsStoring());
    out << std::int32_t(-7) << std::uint32_t(0xA1B2C3D4u);
    out.Write("abc", 3);
    EXPECT_THROW(out.Read(nullptr, 1), CArchiveException);
  }
  // Four bytes each, least significant first.
  ASSERT_EQ(mem.bytes().size(), 11u);
  // Offset 4 is the low byte of the second integer, so a swapped byte order would give 0xA1 here.
  EXPECT_EQ(mem.bytes()[4], 0xD4);
  CArchive in(&mem, CArchive::load);
  EXPECT_TRUE(in.IsLoading());
  std::int32_t i = 0;
  std::uint32_t u = 0;
  in >> i >> u;
  EXPECT_EQ(i, -7);
  EXPECT_EQ(u, 0xA1B2C3D4u);
  char buf[8] = {};
  EXPECT_EQ(in.Read(buf, 3), 3u);
  EXPECT_EQ(std::memcmp(buf, "abc", 3), 0);
  EXPECT_THROW(in.Write("x", 1), CArchiveException);
}

TEST(Archive, ShortRead_ReturnsCountRead_IntegerReadThrowsEndOfFile) {
  suMemoryStream_c mem(std::vector<unsigned char>{1, 2, 3});
  CArchive in(&mem, CArchive::load);
  char buf[10];
  EXPECT_EQ(in.Read(buf, 10), 3u);
  EXPECT_EQ(in.Read(buf, 10), 0u);
  suMemoryStream_c two(std::vector<unsigned char>{1, 2});
  CArchive in2(&two, CArchive::load);
  std::int32_t v = 0;
  try {
    in2 >> v;
    ADD_FAILURE() << "no exception";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
  }
}

// A stream that takes only so many bytes, as a full disk would.
class FullStream : public suByteStream_c {
 public:
  explicit FullStream(std::size_t room) : room_(room) {}
  std::size_t read(void*, std::size_t) override { return 0; }
  std::size_t write(const void*, std::size_t n) override {
    std::size_t k = n < room_ ? n : room_;
    room_ -= k;
    return k;
  }

 private:
  std::size_t room_;
};

TEST(Archive, StreamTakingFewerBytes_RaisesGenericException) {
  // The first integer takes 4 of the 5 bytes; the second finds room for 1 of its 4, and that short
  // count must raise the exception.
  FullStream full(5);
  CArchive out(&full, CArchive::store);
  out << std::int32_t(1);
  try {
    out << std::int32_t(2);
    ADD_FAILURE() << "no exception";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::genericException);
  }
  // Without a stream, storing throws, but loading behaves like an empty stream and returns 0.
  CArchive none(nullptr, CArchive::store);
  EXPECT_THROW(none.Write("a", 1), CArchiveException);
  CArchive noneIn(nullptr, CArchive::load);
  char c;
  EXPECT_EQ(noneIn.Read(&c, 1), 0u);
}

TEST(Archive, FileStream_RoundTripsCountAndBytes) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  {
    // The stream is destroyed before f is rewound and used again, so it must leave a FILE it was
    // handed open.
    suFileStream_c s(f);
    CArchive out(&s, CArchive::store);
    out << std::int32_t(3);
    out.Write("xyz", 3);
    out.Close();
  }
  std::rewind(f);
  suFileStream_c s(f);
  CArchive in(&s, CArchive::load);
  std::int32_t n = 0;
  in >> n;
  ASSERT_EQ(n, 3);
  char buf[4] = {};
  EXPECT_EQ(in.Read(buf, 8), 3u);
  EXPECT_STREQ(buf, "xyz");
  std::fclose(f);
  EXPECT_FALSE(suFileStream_c("/nonexistent-dir/x", "rb").isOpen());
}

}  // namespace
