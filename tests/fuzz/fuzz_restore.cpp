// Arbitrary bytes as a host archive, restored with gcBody_w::restoreInt. A
// restore may fail, never crash; one that fails leaves no kernel memory
// behind; one that succeeds gives a body whose faces and box can be asked.
//
// The first byte says how the rest is used:
//   bit 0  the rest is the archive as the host holds it, byte count and
//          all; otherwise it is the kernel's data, framed with its length.
//   bit 1  the part file's check sum is stamped again, so that changed
//          bytes get past it and reach the reader's own checks.
// NOX_FUZZ_SEEDS=<dir> writes the seed inputs (real saved bodies) there
// and exits.
#include "brep/gcBody_w.h"
#include "platform/CArchive.h"
#include "platform/mgBBox_c.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/suMemoryStream_c.h"
#include "session/gcEntityArray_c.h"
#include "session/gcSession.h"
#include "session/gcTolerAttrib_w.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum { kRawArchive = 1, kStampSum = 2 };

// The magic line of a binary part file, its version digit and line end after.
const char kMagic[] = "NOXK-PART binary ";
constexpr std::size_t kTrailer = 12;  // "END!" and the 8-byte check sum

std::uint64_t fnv(const unsigned char* p, std::size_t n) {
  std::uint64_t h = 14695981039346656037ull;
  for (std::size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}

void stampSum(std::vector<unsigned char>& file) {
  const std::size_t magic = sizeof kMagic - 1 + 2;
  if (file.size() < magic + kTrailer || std::memcmp(file.data(), kMagic, sizeof kMagic - 1) != 0)
    return;
  const std::size_t end = file.size() - kTrailer;
  std::uint64_t sum = fnv(file.data() + magic, end - magic);
  std::memcpy(file.data() + end, "END!", 4);
  for (int i = 0; i < 8; ++i) file[end + 4 + i] = static_cast<unsigned char>(sum >> (8 * i));
}

void startOnce() {
  static bool started = false;
  if (started) return;
  started = true;
  gc_StartEngine(0, 0, 0);
}

std::vector<unsigned char> saved(gcBody_w* body, int direct) {
  suMemoryStream_c stream;
  CArchive ar(&stream, CArchive::store);
  body->saveInt(&ar, direct);
  return stream.bytes();
}

void writeSeeds(const char* dir) {
  startOnce();
  double boxData[9] = {0, 0, 0, 0, 0, 1, 4, 3, 2};
  gcBody_w* box = gcBody_w::createBodyFromBox(boxData);
  gcBody_w* cyl = gcBody_w::createCylindricalSolid(mgPoint_c(1, 0, 0), mgUnitVector_c(0, 1, 0), 1, 3);
  gcEntityArray_c faces;
  if (box->getFaces(&faces) > 2) gcTolerAttrib_w::setTolerance(faces.at<gcTopEnt_w>(2), 0.01);
  struct Seed {
    const char* name;
    std::vector<unsigned char> data;
    unsigned char flags;
  };
  // The archive as a host holds it: the count, the data, more of its own.
  std::vector<unsigned char> held = saved(cyl, 0);
  const std::uint32_t n = static_cast<std::uint32_t>(held.size());
  for (int i = 3; i >= 0; --i) held.insert(held.begin(), static_cast<unsigned char>(n >> (8 * i)));
  for (char c : std::string("HOST")) held.push_back(static_cast<unsigned char>(c));
  const Seed seeds[] = {
      {"seed-box", saved(box, 0), kStampSum},
      {"seed-box-direct", saved(box, 1), 0},
      {"seed-cylinder", saved(cyl, 0), kStampSum},
      {"seed-cylinder-archive", held, kRawArchive},
  };
  for (const Seed& s : seeds) {
    std::string path = std::string(dir) + "/" + s.name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) continue;
    std::fputc(s.flags, f);
    std::fwrite(s.data.data(), 1, s.data.size(), f);
    std::fclose(f);
  }
  box->destroy(0);
  cyl->destroy(0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* dir = std::getenv("NOX_FUZZ_SEEDS")) {
    writeSeeds(dir);
    std::exit(0);
  }
  startOnce();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned flags = data[0];
  std::vector<unsigned char> rest(data + 1, data + size);
  if (flags & kStampSum) stampSum(rest);
  std::vector<unsigned char> archive;
  if (flags & kRawArchive) {
    archive = std::move(rest);
  } else {
    const std::uint32_t n = static_cast<std::uint32_t>(rest.size());
    for (int i = 0; i < 4; ++i) archive.push_back(static_cast<unsigned char>(n >> (8 * i)));
    archive.insert(archive.end(), rest.begin(), rest.end());
  }

  const unsigned before = gc_MemoryUsed();
  suMemoryStream_c stream(std::move(archive));
  CArchive ar(&stream, CArchive::load);
  gcBody_w* body = gcBody_w::restoreInt(&ar);
  if (!body) {
    // A failed restore makes nothing.
    if (gc_MemoryUsed() != before) std::abort();
    return 0;
  }
  gcEntityArray_c faces;
  body->getFaces(&faces);
  mgBBox_c box;
  body->getBBox(&box);
  body->destroy(0);
  return 0;
}
