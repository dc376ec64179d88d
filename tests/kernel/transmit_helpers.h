// The transmit tests run on a test frustrum that reads text part files one
// line per call, as the library's frustrum does, and that can be made to
// refuse writes. Part files are kept in memory by "<key>/4/<format>".
#pragma once

#include "body_helpers.h"
#include "kernel/api/nox_test_hooks.h"
#include "support/part_sum.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace xmttest {

using noxtest::TestFrustrum;

inline PK_SESSION_frustrum_t& base() {
  static PK_SESSION_frustrum_t t{};
  return t;
}
inline std::map<int, int>& formats() {
  static std::map<int, int> f;
  return f;
}
inline bool& refuseWrites() {
  static bool refuse = false;
  return refuse;
}

inline void lineOpen(const int* guise, const int* format, const char* key, const int* keylen,
                     const int* skip, int* strid, int* ifail) {
  base().ffoprd(guise, format, key, keylen, skip, strid, ifail);
  if (*ifail == 0) formats()[*strid] = *format;
}

// Text streams give at most one line per call, its line end included.
inline void lineRead(const int* guise, const int* strid, const int* nmax, char* buffer,
                     int* nactual, int* ifail) {
  if (formats()[*strid] != 2) return base().ffread(guise, strid, nmax, buffer, nactual, ifail);
  int n = 0;
  while (n < *nmax) {
    int one = 1, got = 0, code = 0;
    base().ffread(guise, strid, &one, buffer + n, &got, &code);
    if (code == 4) break;
    if (code != 0) {
      *ifail = code;
      return;
    }
    n += got;
    if (buffer[n - 1] == '\n') break;
  }
  *nactual = n;
  *ifail = n > 0 ? 0 : 4;
}

inline void refusingWrite(const int* guise, const int* strid, const int* n, const char* buffer,
                          int* ifail) {
  if (refuseWrites()) {
    *ifail = 12;
    return;
  }
  base().ffwrit(guise, strid, n, buffer, ifail);
}

class TransmitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestFrustrum::failAllocationAfter(0);
    TestFrustrum::abortOnFailure(false);
    TestFrustrum::files().clear();
    refuseWrites() = false;
    base() = TestFrustrum::table();
    PK_SESSION_frustrum_t t = base();
    t.ffoprd = lineOpen;
    t.ffread = lineRead;
    t.ffwrit = refusingWrite;
    ASSERT_EQ(PK_SESSION_register_frustrum(&t), KERR_ok);
    PK_SESSION_start_o_t o{1, nullptr, 0, 1};
    ASSERT_EQ(PK_SESSION_start(&o), KERR_ok);
    // Call counts are the process's: each test counts its own.
    NOXK_reset_call_counts();
  }
  void TearDown() override {
    TestFrustrum::failAllocationAfter(0);
    int ifail = 0;
    STOMOD(&ifail);
    EXPECT_EQ(ifail, KERR_ok);
  }
};

inline std::string& file(const std::string& key, bool text) {
  return TestFrustrum::files()[key + "/4/" + (text ? "2" : "1")];
}
inline bool hasFile(const std::string& key, bool text) {
  return TestFrustrum::files().count(key + "/4/" + (text ? "2" : "1")) != 0;
}

inline int transmit(const std::vector<int>& bodies, const char* key, bool text) {
  PK_PART_transmit_o_t o{1, text ? TRANSMIT_format_text : TRANSMIT_format_binary, 0, 0};
  return PK_PART_transmit(static_cast<int>(bodies.size()), bodies.data(), key, &o);
}

inline void setArchiveMode(int mode) {
  int p = KPARAM_archive_mode, ifail = -1;
  double r = 0;
  SEINTP(&p, &mode, &r, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
}

// GETMOD of the key in the format: the code, the body into *body.
inline int getmod(const std::string& key, bool text, int* body) {
  setArchiveMode(text ? 1 : 4);
  int n = static_cast<int>(key.size()), ifail = -1;
  *body = -1;
  GETMOD(&n, key.data(), body, &ifail);
  return ifail;
}

inline int savmod(int body, const std::string& key, bool text) {
  setArchiveMode(text ? 1 : 6);
  int n = static_cast<int>(key.size()), ifail = -1;
  SAVMOD(&body, &n, key.data(), &ifail);
  return ifail;
}

// Part file layout: the magic line, the content, a trailer with the check
// sum of the content (support/part_sum.h). Tests that damage the content on
// purpose stamp the sum again so that the reader itself has to find the
// damage.

struct Parts {
  std::string magic, content;
};

inline Parts split(const std::string& image, bool text) {
  std::size_t eol = image.find('\n') + 1;
  std::size_t trailer = text ? 21 : 12;
  return {image.substr(0, eol), image.substr(eol, image.size() - eol - trailer)};
}

inline std::string stamp(const Parts& p, bool text) {
  std::uint64_t sum =
      noxtest::partSum(reinterpret_cast<const unsigned char*>(p.content.data()), p.content.size(),
                       noxtest::partVersion(p.magic.data(), p.magic.size()));
  std::string out = p.magic + p.content;
  if (text) {
    char line[32];
    std::snprintf(line, sizeof line, "end %016llx\n", static_cast<unsigned long long>(sum));
    out += line;
  } else {
    out += "END!";
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((sum >> (8 * i)) & 0xff));
  }
  return out;
}

}  // namespace xmttest
