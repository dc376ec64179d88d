// Arbitrary bytes as a host archive, restored with gcBody_w::restoreInt. A
// restore may fail, never crash; one that fails leaves no kernel memory
// behind; a body that comes back passes the kernel's check, saves again and
// takes a Boolean with a box (fuzz_support.h), and when it is gone kernel
// memory is where it started.
//
// The first byte says how the rest is used:
//   bit 0  the rest is the archive as the host holds it, byte count and
//          all; otherwise it is the kernel's data, framed with its length.
//   bit 1  the part file's check sum is stamped again, so that changed
//          bytes get past it and reach the reader's own checks.
// NOX_FUZZ_SEEDS=<dir> writes the seed inputs (real saved bodies) there
// and exits.
#include "fuzz_support.h"

#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "session/gcTolerAttrib_w.h"

namespace {

using fuzz::savedInt;

enum { kRawArchive = 1, kStampSum = 2 };

std::vector<unsigned char> saved(gcBody_w* body, int direct) { return savedInt(body, direct); }

void writeSeeds(const char* dir) {
  fuzz::startOnce();
  fuzz::SeedBodies bodies;
  gcBody_w *box = bodies.box, *cyl = bodies.cyl, *slab = bodies.slab;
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
      {"seed-cut-slab", saved(slab, 0), kStampSum},
  };
  for (const Seed& s : seeds) fuzz::writeSeed(std::string(dir) + "/" + s.name, s.flags, s.data);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* dir = std::getenv("NOX_FUZZ_SEEDS")) {
    writeSeeds(dir);
    std::exit(0);
  }
  fuzz::startOnce();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned flags = data[0];
  std::vector<unsigned char> rest(data + 1, data + size);
  if (flags & kStampSum) fuzz::stampSum(rest);
  std::vector<unsigned char> archive;
  if (flags & kRawArchive) {
    archive = std::move(rest);
  } else {
    const std::uint32_t n = static_cast<std::uint32_t>(rest.size());
    for (int i = 0; i < 4; ++i) archive.push_back(static_cast<unsigned char>(n >> (8 * i)));
    archive.insert(archive.end(), rest.begin(), rest.end());
  }

  fuzz::restoreLeavingNothing([&] {
    suMemoryStream_c stream(archive);
    CArchive ar(&stream, CArchive::load);
    gcBody_w* body = gcBody_w::restoreInt(&ar);
    if (body) fuzz::useRestored(body);
    return body != nullptr;
  });
  return 0;
}
