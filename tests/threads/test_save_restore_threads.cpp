// Host threads modelling, saving and restoring at once. Every thread makes
// its own bodies, cuts them, asks them, saves them into memory archives and
// part files and restores them: each must come back as the body it saved
// (not another thread's, not in another thread's archive mode), and when all
// are done nothing is left bound, open or allocated.
//
// `make test-tsan` runs this under the thread checker, where a race on the
// library's process-wide state fails the run even when the results come out
// right.
#include "brep/gcBody_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/CArchive.h"
#include "platform/CString.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/suMemoryStream_c.h"
#include "platform/utStatus_c.h"
#include "session/engine_test_support.h"
#include "session/frArchiveKeys.h"
#include "session/gcEntityArray_c.h"
#include "session/gcKernelLock.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 8;
constexpr double kPi = 3.14159265358979323846;

// Iterations per thread; NOX_THREAD_ITERATIONS raises it for a longer soak.
int iterations() {
  const char* n = std::getenv("NOX_THREAD_ITERATIONS");
  const int v = n ? std::atoi(n) : 0;
  return v > 0 ? v : 12;
}

struct Look {
  int faces = 0;
  double volume = 0;
  double box[6] = {0, 0, 0, 0, 0, 0};
};

// What a caller asks of a body, each kernel call in its bracket as the
// library makes them.
Look look(gcBody_w* body) {
  Look l;
  gcEntityArray_c faces;
  l.faces = body->getFaces(&faces);
  int tag = gc_tagOf(body), nopts = 0, lists[5] = {0, 0, 0, 0, 0}, ifail = -1;
  const double accuracy = 0.999999;
  gc_kernelCall([&] {
    MASSPR(&tag, &nopts, nullptr, &accuracy, &lists[0], &lists[1], &lists[2], &lists[3],
           &lists[4], &ifail);
  });
  EXPECT_EQ(ifail, KERR_ok);
  const int start = 1, one = 1;
  gc_kernelCall([&] { GTRLLI(&lists[1], &start, &one, &l.volume, &ifail); });
  for (int list : lists) gc_kernelCall([&] { DELIST(&list, &ifail); });
  gc_kernelCall([&] { ENBXEN(&tag, l.box, &ifail); });
  EXPECT_EQ(ifail, KERR_ok);
  return l;
}

// The same body, not merely a body.
bool same(const Look& a, const Look& b) {
  if (a.faces != b.faces || std::fabs(a.volume - b.volume) > 1e-9 * a.volume) return false;
  for (int i = 0; i < 6; ++i)
    if (std::fabs(a.box[i] - b.box[i]) > 1e-9) return false;
  return true;
}

// Cuts a round hole through the body's middle with the kernel's Boolean; the
// radius of the hole.
double drill(gcBody_w* body, const Look& before, double radius) {
  const double* b = before.box;
  const double cx = (b[0] + b[3]) / 2, cy = (b[1] + b[4]) / 2;
  gcBody_w* tool = gcBody_w::createCylindricalSolid(
      mgPoint_c(cx, cy, b[2] - 1), mgUnitVector_c(0, 0, 1), radius, b[5] - b[2] + 2);
  EXPECT_NE(tool, nullptr);
  int target = gc_tagOf(body), tools = gc_tagOf(tool), nopts = 1, results = 0, n = 0;
  int ifail = -1;
  const int opts[1] = {BOOL_subtract}, data[1] = {0};
  gc_kernelCall([&] { BOPBYS(&target, &tools, &nopts, opts, data, &results, &n, &ifail); });
  EXPECT_EQ(ifail, KERR_ok);
  EXPECT_EQ(n, 1);
  int del = -1;
  if (results != 0) gc_kernelCall([&] { DELIST(&results, &del); });
  return radius;
}

std::vector<unsigned char> saveToMemory(gcBody_w* body, int direct) {
  suMemoryStream_c stream;
  CArchive ar(&stream, CArchive::store);
  EXPECT_EQ(body->saveInt(&ar, direct), 1);
  return stream.bytes();
}

gcBody_w* restoreFromMemory(const std::vector<unsigned char>& data) {
  std::vector<unsigned char> held;
  const auto n = static_cast<std::uint32_t>(data.size());
  for (int i = 0; i < 4; ++i) held.push_back(static_cast<unsigned char>(n >> (8 * i)));
  held.insert(held.end(), data.begin(), data.end());
  suMemoryStream_c stream(std::move(held));
  CArchive ar(&stream, CArchive::load);
  return gcBody_w::restoreInt(&ar);
}

// One thread's work; the number of bodies that did not come back as saved.
int work(int thread, std::atomic<int>* failures) {
  int wrong = 0;
  for (int i = 0; i < iterations(); ++i) {
    // Each thread's bodies differ in place and size, so a body restored
    // from another thread's archive or file is told apart.
    const double x = 10.0 * thread, w = 4.0 + 0.25 * thread;
    double box[9] = {x, 0, 0, 0, 0, 1, w, 3, 2};
    gcBody_w* body = gcBody_w::createBodyFromBox(box);
    if (!body) {
      ++wrong;
      continue;
    }
    const Look solid = look(body);
    const double r = drill(body, solid, 0.5 + 0.05 * thread);
    const Look drilled = look(body);
    const double hole = kPi * r * r * (solid.box[5] - solid.box[2]);
    if (drilled.faces != solid.faces + 1 || std::fabs(drilled.volume - (solid.volume - hole)) >
                                                1e-6 * solid.volume)
      ++wrong;

    gcBody_w* back = restoreFromMemory(saveToMemory(body, i % 2));
    if (!back || !same(look(back), drilled)) ++wrong;
    if (back) back->destroy(0);

    // Part files in both formats: a text restore sets another archive mode
    // than the binary ones around it on other threads.
    const int text = (i + thread) % 2;
    std::string key = "t" + std::to_string(thread) + "i" + std::to_string(i);
    if (body->save(key.data(), 0, text, 0) != 1) ++wrong;
    utStatus_c status;
    gcBody_w* fromFile = gcBody_w::restore(CString(key.c_str()), text, &status);
    if (!fromFile || !same(look(fromFile), drilled)) ++wrong;
    if (fromFile) fromFile->destroy(0);
    std::remove((key + (text ? ".x_t" : ".x_b")).c_str());

    body->destroy(0);
  }
  failures->fetch_add(wrong);
  return wrong;
}

class SaveRestoreThreadsTest : public enginetest::EngineTest {};

}  // namespace

TEST_F(SaveRestoreThreadsTest, EightThreadsModelSaveAndRestore_EachGetsItsOwnBodiesBack) {
  // A first round on this thread: what is made once per session (the
  // attribute definitions' first use and the like) is not counted below.
  std::atomic<int> failures{0};
  work(0, &failures);
  ASSERT_EQ(failures.load(), 0);
  const unsigned used = gc_MemoryUsed();

  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) threads.emplace_back(work, t, &failures);
  for (std::thread& t : threads) t.join();

  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(fr_openStreamCount(), 0);
  for (const char* prefix : {"sv", "rs"})
    for (int n = 0; n <= kThreads * iterations() + iterations(); ++n) {
      CString k;
      k.Format("%s%d.x_b", prefix, n);
      EXPECT_FALSE(fr_isArchiveKey(k)) << k.str();
    }
  EXPECT_EQ(gc_MemoryUsed(), used);
}
