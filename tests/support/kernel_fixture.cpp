/*
 * Backs a kernel session with malloc and in-memory files. The kernel reaches the callbacks through
 * the table registered before the session starts, and they share file-level state because they are
 * plain functions with no context argument. A written file gathers in its stream and enters the
 * file map when it is closed; a reader works on its own copy. Files, open streams and block counts
 * are not cleared between tests.
 */
#include "kernel_fixture.h"
#include "kernel/api/nox_test_hooks.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace noxtest {

namespace {
int g_failCountdown = 0;
bool g_abortOnFailure = false;
// Successful allocations less frees. SetUp does not reset it, so compare readings taken before and
// after.
long g_liveBlocks = 0;
long g_refusals = 0;

struct MemStream {
  std::string name;
  std::string data;
  std::size_t pos = 0;
  bool writing = false;
};
std::map<int, MemStream> g_streams;
// Ids are not reused, so a closed stream's id is no longer found and gets code 99.
int g_nextStream = 1;

// The key is taken by length and needs no terminator: key "box", guise 2, format 1 gives
// "box/2/1".
std::string fileName(int guise, int format, const char* key, int keylen) {
  return std::string(key, static_cast<std::size_t>(keylen)) + "/" + std::to_string(guise) +
         "/" + std::to_string(format);
}

void fmallo(int* nbytes, char** memory, int* ifail) {
  // With a countdown of 3, two requests pass and the third is refused; the countdown then rests at
  // 0 and later requests pass.
  if (g_failCountdown > 0 && --g_failCountdown == 0) {
    ++g_refusals;
    *ifail = 15;
    // The code and the count are set first, so they hold even if KABORT does not return.
    if (g_abortOnFailure) {
      int code = 3, kfail = 0;
      KABORT(&code, &kfail);
    }
    return;
  }
  *memory = static_cast<char*>(std::malloc(static_cast<std::size_t>(*nbytes)));
  *ifail = *memory ? 0 : 15;
  if (*memory) ++g_liveBlocks;
}

void fmfree(int*, char** memory, int* ifail) {
  std::free(*memory);
  --g_liveBlocks;
  *ifail = 0;
}

void fstatus(int* ifail) { *ifail = 0; }

void ffoprd(const int* guise, const int* format, const char* key, const int* keylen,
            const int*, int* strid, int* ifail) {
  std::string name = fileName(*guise, *format, key, *keylen);
  auto it = TestFrustrum::files().find(name);
  if (it == TestFrustrum::files().end()) {
    *ifail = 2;
    return;
  }
  MemStream s{name, it->second, 0, false};
  *strid = g_nextStream++;
  g_streams[*strid] = s;
  *ifail = 0;
}

void ffopwr(const int* guise, const int* format, const char* key, const int* keylen,
            const char*, const int*, int* strid, int* ifail) {
  MemStream s{fileName(*guise, *format, key, *keylen), {}, 0, true};
  *strid = g_nextStream++;
  g_streams[*strid] = s;
  *ifail = 0;
}

void ffclos(const int*, const int* strid, const int* action, int* ifail) {
  auto it = g_streams.find(*strid);
  if (it == g_streams.end()) {
    *ifail = 99;
    return;
  }
  // Action 2 drops what was written; otherwise it replaces any file of the same name.
  if (it->second.writing && *action != 2) TestFrustrum::files()[it->second.name] = it->second.data;
  g_streams.erase(it);
  *ifail = 0;
}

void ffread(const int*, const int* strid, const int* nmax, char* buffer, int* nactual,
            int* ifail) {
  auto it = g_streams.find(*strid);
  if (it == g_streams.end()) {
    *ifail = 99;
    return;
  }
  MemStream& s = it->second;
  std::size_t left = s.data.size() - s.pos;
  std::size_t n = std::min<std::size_t>(left, static_cast<std::size_t>(*nmax));
  // Ten bytes read four at a time come as 4, 4 and 2; only the next call reports the end, code 4.
  if (n == 0) {
    *nactual = 0;
    *ifail = 4;
    return;
  }
  std::memcpy(buffer, s.data.data() + s.pos, n);
  s.pos += n;
  *nactual = static_cast<int>(n);
  *ifail = 0;
}

void ffwrit(const int*, const int* strid, const int* nchars, const char* buffer, int* ifail) {
  auto it = g_streams.find(*strid);
  if (it == g_streams.end()) {
    *ifail = 99;
    return;
  }
  it->second.data.append(buffer, static_cast<std::size_t>(*nchars));
  *ifail = 0;
}
}  // namespace

std::map<std::string, std::string>& TestFrustrum::files() {
  static std::map<std::string, std::string> f;
  return f;
}

void TestFrustrum::failAllocationAfter(int n) { g_failCountdown = n; }
long TestFrustrum::liveBlocks() { return g_liveBlocks; }
long TestFrustrum::refusals() { return g_refusals; }
void TestFrustrum::abortOnFailure(bool on) { g_abortOnFailure = on; }

PK_SESSION_frustrum_t TestFrustrum::table() {
  // Entries not assigned below stay null.
  PK_SESSION_frustrum_t t{};
  t.fstart = fstatus;
  t.fabort = fstatus;
  t.fstop = fstatus;
  t.fmallo = fmallo;
  t.fmfree = fmfree;
  t.ffoprd = ffoprd;
  t.ffopwr = ffopwr;
  t.ffclos = ffclos;
  t.ffread = ffread;
  t.ffwrit = ffwrit;
  return t;
}

void KernelTest::SetUp() {
  g_failCountdown = 0;
  g_abortOnFailure = false;
  PK_SESSION_frustrum_t t = TestFrustrum::table();
  ASSERT_EQ(PK_SESSION_register_frustrum(&t), KERR_ok);
  PK_SESSION_start_o_t o{1, nullptr, 0, 1};
  ASSERT_EQ(PK_SESSION_start(&o), KERR_ok);
  // Comes last so that calls made while starting the session are not counted.
  NOXK_reset_call_counts();
}

void KernelTest::TearDown() {
  // Disarms a pending refusal so that it cannot strike while the session stops.
  g_failCountdown = 0;
  int ifail = 0;
  STOMOD(&ifail);
  EXPECT_EQ(ifail, KERR_ok);
}

}  // namespace noxtest
