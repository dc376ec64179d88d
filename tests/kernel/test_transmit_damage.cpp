// Receiving files that are missing, of another format, truncated or
// corrupt: each gives its failure code, makes nothing and never crashes.
#include <random>

#include "transmit_helpers.h"

using namespace bodytest;
using namespace xmttest;

namespace {

int holedBox() {
  int target = box(10, 10, 10);
  int tool = cylinder(2, 20, 0, 0, -5);
  int nopts = 1, opts[1] = {BOOL_subtract}, list = 0, n = 0, ifail = -1;
  const int data[3] = {0, 0, 0};
  BOPBYS(&target, &tool, &nopts, opts, data, &list, &n, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  drop(list);
  return target;
}

// A saved body with an attribute on a face, as the file image.
std::string saved(bool text) {
  int def = markDefinition("XMT_DAMAGE");
  int body = holedBox();
  mark(ask(PK_BODY_ask_faces, body).at(1), def, 9);
  EXPECT_EQ(savmod(body, "good", text), KERR_ok);
  DELENT(&body, nullptr);
  return file("good", text);
}

// GETMOD of the image: the code; a body made is checked and deleted. After
// a failure every block the kernel drew must be back. (A changed file may
// be sound and name a definition the session lacks, which then stays.)
int receiveImage(const std::string& image, bool text) {
  file("probe", text) = image;
  long blocks = TestFrustrum::liveBlocks();
  int body = 0;
  int code = getmod("probe", text, &body);
  if (code == KERR_ok) {
    EXPECT_NE(body, 0);
    count(PK_BODY_ask_faces, body);
    DELENT(&body, nullptr);
  } else {
    EXPECT_EQ(body, 0);
    EXPECT_EQ(TestFrustrum::liveBlocks(), blocks);
  }
  return code;
}

}  // namespace

TEST_F(TransmitTest, MissingFileGivesFileNotFound) {
  for (bool text : {true, false}) {
    int body = -1;
    EXPECT_EQ(getmod("nothing_here", text, &body), KERR_file_not_found);
    EXPECT_EQ(body, 0);
  }
  // Saved in one format only: the other is not there.
  int b = box();
  ASSERT_EQ(savmod(b, "binonly", false), KERR_ok);
  int body = -1;
  EXPECT_EQ(getmod("binonly", true, &body), KERR_file_not_found);
}

TEST_F(TransmitTest, FileOfAnotherFormatOrVersionGivesWrongFormat) {
  for (bool text : {true, false}) {
    SCOPED_TRACE(text ? "text" : "binary");
    std::string good = saved(text), other = saved(!text);
    Parts p = split(good, text);
    // A version this reader does not know yet, and one before the first.
    std::string v3 = p.magic, v0 = p.magic;
    v3[v3.size() - 2] = '3';
    v0[v0.size() - 2] = '0';
    struct Case {
      const char* what;
      std::string image;
    };
    const Case cases[] = {
        {"another kind of file", "**ABCDEFGHIJKLMNOPQRSTUVWXYZ\nsomething else\n"},
        {"another magic", "XOXK-PART" + good.substr(9)},
        {"the other format", other},
        {"a later version", stamp({v3, p.content}, text)},
        {"version 0", stamp({v0, p.content}, text)},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(receiveImage(c.image, text), KERR_file_wrong_format);
    }
  }
}

TEST_F(TransmitTest, TruncatedOrCorruptFileGivesCorruptAndMakesNothing) {
  for (bool text : {true, false}) {
    SCOPED_TRACE(text ? "text" : "binary");
    std::string good = saved(text);
    ASSERT_EQ(receiveImage(good, text), KERR_ok);
    std::string flipped = good, late = good;
    flipped[good.size() / 2] ^= 0x20;
    late[good.size() - 3] ^= 0x01;
    struct Case {
      const char* what;
      std::string image;
    };
    const Case cases[] = {
        {"empty", ""},
        {"cut in the magic line", good.substr(0, 6)},
        {"magic line only", good.substr(0, good.find('\n') + 1)},
        {"cut in half", good.substr(0, good.size() / 2)},
        {"last byte missing", good.substr(0, good.size() - 1)},
        {"a byte changed", flipped},
        {"check sum changed", late},
        {"data after the end", good + "more"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(receiveImage(c.image, text), KERR_file_corrupt);
    }
  }
}

// The content cut anywhere and stamped with a fitting check sum: the reader
// itself must find that it ends too early.
TEST_F(TransmitTest, ContentCutAnywhereIsFoundByTheReader) {
  for (bool text : {true, false}) {
    SCOPED_TRACE(text ? "text" : "binary");
    Parts p = split(saved(text), text);
    int step = text ? 13 : 7;
    for (std::size_t cut = 0; cut < p.content.size(); cut += static_cast<std::size_t>(step)) {
      std::string image = stamp({p.magic, p.content.substr(0, cut)}, text);
      ASSERT_EQ(receiveImage(image, text), KERR_file_corrupt) << "cut at " << cut;
    }
  }
}

// Bytes changed at random with the check sum stamped again: a failure code
// or a sound body, never a crash, and nothing left behind on failure.
TEST_F(TransmitTest, ContentChangedAtRandomNeverCrashes) {
  std::mt19937 random(12345);
  for (bool text : {true, false}) {
    SCOPED_TRACE(text ? "text" : "binary");
    Parts p = split(saved(text), text);
    const char alphabet[] = "0123456789 -.e\n:%9";
    for (int round = 0; round < 400; ++round) {
      std::string content = p.content;
      int changes = 1 + static_cast<int>(random() % 3);
      for (int k = 0; k < changes; ++k) {
        std::size_t at = random() % content.size();
        content[at] = text ? alphabet[random() % (sizeof alphabet - 1)]
                           : static_cast<char>(random() & 0xff);
      }
      int code = receiveImage(stamp({p.magic, content}, text), text);
      EXPECT_TRUE(code == KERR_ok || code == KERR_file_corrupt) << code << " in round " << round;
    }
  }
}

TEST_F(TransmitTest, RefusedMemoryDuringReceiveMakesNothing) {
  for (bool text : {true, false}) {
    SCOPED_TRACE(text ? "text" : "binary");
    std::string good = saved(text);
    file("probe", text) = good;
    bool done = false;
    for (int n = 1; n < 5000 && !done; ++n) {
      long blocks = TestFrustrum::liveBlocks();
      TestFrustrum::failAllocationAfter(n);
      int body = -1;
      int code = getmod("probe", text, &body);
      TestFrustrum::failAllocationAfter(0);
      if (code == KERR_ok) {
        done = true;
        DELENT(&body, nullptr);
      } else {
        ASSERT_EQ(code, KERR_aborted) << "allocation " << n;
        EXPECT_EQ(body, 0);
      }
      EXPECT_EQ(TestFrustrum::liveBlocks(), blocks) << "allocation " << n;
    }
    EXPECT_TRUE(done);
  }
}
