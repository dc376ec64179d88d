// Arbitrary bytes as a text part file on disk, restored with
// gcBody_w::restore. A restore may fail, with its message in the status and
// no kernel memory left behind, never crash; a body that comes back passes
// the kernel's check, saves again and takes a Boolean with a box
// (fuzz_support.h), and when it is gone kernel memory is where it started.
//
// The first byte says how the rest is used:
//   bit 0  the rest is the whole file, header and all; otherwise it is the
//          kernel's data, written after the header the library writes.
//   bit 1  the part's check sum is stamped again (over the data after the
//          header), so that changed bytes reach the reader's own checks.
// The files live in a temporary folder of their own. NOX_FUZZ_SEEDS=<dir>
// writes the seed inputs (real saved bodies) there and exits.
#include "fuzz_support.h"

#include "platform/CString.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/utStatus_c.h"
#include "session/gcTolerAttrib_w.h"

#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

enum { kWholeFile = 1, kStampSum = 2 };

const char kHeaderEnd[] = "**END_OF_HEADER";

std::vector<unsigned char> readFile(const std::string& name) {
  std::ifstream f(name, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(f), {});
}

// Where the kernel's data starts in a file the library wrote: after the
// header's end line; 0 when there is no header.
std::size_t dataStart(const std::vector<unsigned char>& file) {
  const std::string text(file.begin(), file.end());
  const std::size_t end = text.find(kHeaderEnd);
  if (end == std::string::npos) return 0;
  const std::size_t eol = text.find('\n', end);
  return eol == std::string::npos ? text.size() : eol + 1;
}

// A folder of the fuzzer's own for the part files, removed when the run
// ends normally (a crash leaves it, with the input that caused it). The
// files are named by whole paths, so the fuzzer's own folders (named
// relative to where it was started) stay where they are.
char g_folder[] = "/tmp/nox-fuzz-file-XXXXXX";

std::string inFolder(const char* name) { return std::string(g_folder) + "/" + name; }

void removeTemporaryFolder() {
  std::remove(inFolder("input.x_t").c_str());
  rmdir(g_folder);
}

void makeTemporaryFolder() {
  if (!mkdtemp(g_folder)) fuzz::fail("making a temporary folder");
  std::atexit(removeTemporaryFolder);
}

// A body saved as a text part file: the whole file.
std::vector<unsigned char> savedFile(gcBody_w* body, const char* name) {
  std::string k = inFolder(name);
  if (body->save(k.data(), 0, 1, 0) != 1) fuzz::fail("saving a seed");
  std::vector<unsigned char> file = readFile(k + ".x_t");
  std::remove((k + ".x_t").c_str());
  return file;
}

// The header the library writes at the start of every part file.
const std::vector<unsigned char>& header() {
  static const std::vector<unsigned char> h = [] {
    double data[9] = {0, 0, 0, 0, 0, 1, 1, 1, 1};
    gcBody_w* box = gcBody_w::createBodyFromBox(data);
    std::vector<unsigned char> file = savedFile(box, "header");
    box->destroy(0);
    file.resize(dataStart(file));
    return file;
  }();
  return h;
}


void writeSeeds(const char* dir) {
  const std::string out = std::string(dir) + "/";
  makeTemporaryFolder();
  fuzz::startOnce();
  fuzz::SeedBodies bodies;
  gcBody_w *box = bodies.box, *cyl = bodies.cyl, *slab = bodies.slab;
  struct Seed {
    const char* name;
    gcBody_w* body;
    unsigned char flags;
  };
  const Seed seeds[] = {
      {"seed-box-text", box, kStampSum},
      {"seed-cylinder-text", cyl, kStampSum},
      {"seed-cut-slab-text", slab, kStampSum},
      {"seed-box-whole-file", box, kWholeFile | kStampSum},
  };
  for (const Seed& s : seeds) {
    std::vector<unsigned char> file = savedFile(s.body, "seed");
    if (!(s.flags & kWholeFile)) file.erase(file.begin(), file.begin() + dataStart(file));
    fuzz::writeSeed(out + s.name, s.flags, file);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* dir = std::getenv("NOX_FUZZ_SEEDS")) {
    writeSeeds(dir);
    std::exit(0);
  }
  makeTemporaryFolder();
  fuzz::startOnce();
  header();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned flags = data[0];
  std::vector<unsigned char> file;
  if (!(flags & kWholeFile)) file = header();
  const std::size_t start = file.size();
  file.insert(file.end(), data + 1, data + size);
  if (flags & kStampSum) {
    const std::size_t from = (flags & kWholeFile) ? dataStart(file) : start;
    std::vector<unsigned char> part(file.begin() + static_cast<long>(from), file.end());
    fuzz::stampSum(part);
    std::copy(part.begin(), part.end(), file.begin() + static_cast<long>(from));
  }
  const std::string input = inFolder("input");
  if (std::FILE* f = std::fopen((input + ".x_t").c_str(), "wb")) {
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
  } else {
    fuzz::fail("writing the part file");
  }

  fuzz::restoreLeavingNothing([&] {
    utStatus_c status;
    gcBody_w* body = gcBody_w::restore(CString(input.c_str()), 1, &status);
    if (body) fuzz::useRestored(body);
    else if (status.getMsgId() == 0) fuzz::fail("a failed restore without its message");
    return body != nullptr;
  });
  std::remove((input + ".x_t").c_str());
  return 0;
}
