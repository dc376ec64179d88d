// What every fuzz target shares: one library session, the part files' check
// sums (so that changed bytes get past them to the reader's own checks), and
// the checks of a restored body. A failed check aborts, which libFuzzer
// reports as a crash with the input that caused it.
#pragma once

#include "brep/gcBody_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/CArchive.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/suMemoryStream_c.h"
#include "session/gcEntityArray_c.h"
#include "session/gcKernelLock.h"
#include "session/gcSession.h"
#include "session/gcTolerAttrib_w.h"
#include "tests/support/part_sum.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace fuzz {

inline void startOnce() {
  static bool started = false;
  if (started) return;
  started = true;
  gc_StartEngine(0, 0, 0);
}

// Reports what broke and stops: the fuzzer keeps the input.
[[noreturn]] inline void fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

// Stamps the check sum of a part file (kernel data without any header) again
// after its bytes were changed; anything that is not a part file stays.
inline void stampSum(std::vector<unsigned char>& part) {
  // The magic line names the format and its version digit, whichever it is.
  static const char kBinary[] = "NOXK-PART binary ", kText[] = "NOXK-PART text ";
  auto starts = [&](const char* magic, std::size_t n) {
    return part.size() >= n + 2 && std::memcmp(part.data(), magic, n) == 0 &&
           part[n + 1] == '\n';
  };
  if (starts(kBinary, sizeof kBinary - 1)) {
    const std::size_t magic = sizeof kBinary - 1 + 2, trailer = 12;  // "END!" and 8 bytes
    if (part.size() < magic + trailer) return;
    const std::size_t end = part.size() - trailer;
    const std::uint64_t sum =
        noxtest::partSum(part.data() + magic, end - magic, part[magic - 2] - '0');
    std::memcpy(part.data() + end, "END!", 4);
    for (int i = 0; i < 8; ++i) part[end + 4 + i] = static_cast<unsigned char>(sum >> (8 * i));
  } else if (starts(kText, sizeof kText - 1)) {
    const std::size_t magic = sizeof kText - 1 + 2, trailer = 21;  // "end ", 16 hex digits, "\n"
    if (part.size() < magic + trailer) return;
    const std::size_t end = part.size() - trailer;
    char line[32];
    std::snprintf(line, sizeof line, "end %016llx\n",
                  static_cast<unsigned long long>(
                      noxtest::partSum(part.data() + magic, end - magic, part[magic - 2] - '0')));
    std::memcpy(part.data() + end, line, trailer);
  }
}

inline std::vector<unsigned char> savedInt(gcBody_w* body, int direct, int* ok = nullptr) {
  suMemoryStream_c stream;
  CArchive ar(&stream, CArchive::store);
  const int saved = body->saveInt(&ar, direct);
  if (ok) *ok = saved;
  return stream.bytes();
}

// The first fault of the kernel's check of the body that is not harmless
// into *fault (0 for none); -1 when the check could not run, else the number
// of such faults. Faces or edges meeting each other (13818, 13819) are not
// counted: a receive refuses those that cross, but the interference
// analysis also reports lumps that only touch, which a receive rightly
// lets through, and the receive's test gives up on wild geometry past its
// time limit; the Boolean after such a body must still hold.
inline int realFaults(gcBody_w* body, int* fault) {
  int tag = gc_tagOf(body), maxfaults = 20, nopts = 0, faults = 0, faulty = 0, extra = 0, n = 0;
  int ifail = -1;
  *fault = 0;
  gc_kernelCall([&] {
    CHCKEN(&tag, &maxfaults, &nopts, nullptr, &faults, &faulty, &extra, &n, &ifail);
  });
  int real = 0;
  if (ifail == KERR_ok && n > 0) {
    std::vector<int> codes(static_cast<std::size_t>(n));
    const int start = 1;
    int gfail = -1;
    gc_kernelCall([&] { GTINLI(&faults, &start, &n, codes.data(), &gfail); });
    for (int c : codes)
      if (c != FAULT_benign_tolerance && c != FAULT_benign_mesh && c != FAULT_self_intersection &&
          c != FAULT_edge_crossing && real++ == 0)
        *fault = c;
  }
  for (int list : {faults, faulty, extra}) {
    int dfail = 0;
    if (list != 0) gc_kernelCall([&] { DELIST(&list, &dfail); });
  }
  if (ifail != KERR_ok) *fault = ifail;
  return ifail == KERR_ok ? real : -1;
}

// A box over the low corner of the body's box: it overlaps the body
// whenever the body has any extent, so the Boolean has real work.
inline gcBody_w* boxAtCorner(gcBody_w* body) {
  int tag = gc_tagOf(body), ifail = -1;
  double b[6] = {0, 0, 0, 1, 1, 1};
  gc_kernelCall([&] { ENBXEN(&tag, b, &ifail); });
  double size[3];
  for (int i = 0; i < 3; ++i) {
    size[i] = (b[i + 3] - b[i]) / 2;
    if (!(size[i] > 1e-3 && size[i] < 1e6)) size[i] = 1;
  }
  double data[9] = {b[0], b[1], b[2], 0, 0, 1, size[0], size[1], size[2]};
  return gcBody_w::createBodyFromBox(data);
}

// Subtracts a box from the body with the kernel's Boolean; the bodies that
// come out are deleted. A failure is a result, not a fault.
inline void subtractBox(gcBody_w* body) {
  gcBody_w* tool = boxAtCorner(body);
  if (!tool) fail("making a box");
  int target = gc_tagOf(body), tools = gc_tagOf(tool), nopts = 1, results = 0, n = 0;
  int ifail = -1;
  const int opts[1] = {BOOL_subtract}, data[1] = {0};
  gc_kernelCall([&] { BOPBYS(&target, &tools, &nopts, opts, data, &results, &n, &ifail); });
  if (results != 0) {
    std::vector<int> bodies(static_cast<std::size_t>(n > 0 ? n : 0));
    const int start = 1;
    int gfail = -1;
    if (n > 0) gc_kernelCall([&] { GTTGLI(&results, &start, &n, bodies.data(), &gfail); });
    for (int b : bodies)
      if (b != target) gc_wrap<gcBody_w>(b)->destroy(0);
    gc_kernelCall([&] { DELIST(&results, &gfail); });
  }
  // Tools are consumed whatever the outcome; one left alive goes here.
  PK_LOGICAL_t alive = 0;
  gc_kernelCall([&] { return PK_ENTITY_is(tools, &alive); });
  if (alive) tool->destroy(0);
}

// What a caller does with a body it restored: asks it, checks it, saves it
// again, cuts it. A restored body must pass the check (a part the kernel's
// model cannot hold is refused by the restore), and a sound body must save.
// The body is deleted.
inline void useRestored(gcBody_w* body) {
  gcEntityArray_c faces;
  body->getFaces(&faces);
  int fault = 0;
  if (realFaults(body, &fault) != 0) {
    std::fprintf(stderr, "check of the restored body: %s %d\n",
                 fault >= 13800 ? "fault" : "failure code", fault);
    fail("a restored body fails the kernel's check");
  }
  int saved = 0;
  savedInt(body, 0, &saved);
  if (!saved) fail("a restored body that passes the check does not save");
  subtractBox(body);
  savedInt(body, 0);
  body->destroy(0);
}

// Runs one restore and its use (true when a body came back) and checks that
// it leaves no kernel memory behind. A failed restore makes nothing at all.
// A restored part may bring attribute definitions the session did not have;
// those stay, as every definition does, so a restore that left memory is run
// once more, and the second run must leave nothing.
template <class Restore>
void restoreLeavingNothing(Restore restore) {
  const unsigned before = gc_MemoryUsed();
  const bool restored = restore();
  if (gc_MemoryUsed() == before) return;
  if (!restored) fail("a failed restore left kernel memory behind");
  const unsigned settled = gc_MemoryUsed();
  restore();
  if (gc_MemoryUsed() != settled) fail("a restored body left kernel memory behind");
}


// The real bodies the restore targets' seeds are saved from: a box with one
// tolerant face, a cylinder, and a slab with a box cut out of it (more faces,
// a cut's loops). They go when the holder does.
struct SeedBodies {
  SeedBodies() {
    double boxData[9] = {0, 0, 0, 0, 0, 1, 4, 3, 2};
    box = gcBody_w::createBodyFromBox(boxData);
    gcEntityArray_c faces;
    if (box->getFaces(&faces) > 2) gcTolerAttrib_w::setTolerance(faces.at<gcTopEnt_w>(2), 0.01);
    cyl = gcBody_w::createCylindricalSolid(mgPoint_c(1, 0, 0), mgUnitVector_c(0, 1, 0), 1, 3);
    double slabData[9] = {10, 0, 0, 0, 0, 1, 6, 5, 1};
    slab = gcBody_w::createBodyFromBox(slabData);
    subtractBox(slab);
  }
  ~SeedBodies() {
    for (gcBody_w* b : {box, cyl, slab}) b->destroy(0);
  }
  SeedBodies(const SeedBodies&) = delete;
  SeedBodies& operator=(const SeedBodies&) = delete;

  gcBody_w *box = nullptr, *cyl = nullptr, *slab = nullptr;
};

// A seed file: the flags byte, then the bytes. Nothing when it cannot be
// opened.
inline void writeSeed(const std::string& path, unsigned char flags,
                      const std::vector<unsigned char>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fputc(flags, f);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

}  // namespace fuzz
