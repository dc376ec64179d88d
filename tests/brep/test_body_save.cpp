// Saving bodies to part files and host archives and restoring them: equal
// bodies both ways, no host pointer in what is saved or restored, the keys
// and their counters, and every failure a clear result.
#include "brep/gcBody_w.h"
#include "kernel/api/nox_test_hooks.h"
#include "platform/CArchive.h"
#include "platform/mgBBox_c.h"
#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/suMemory.h"
#include "platform/suMemoryStream_c.h"
#include "platform/utStatus_c.h"
#include "session/gcEntityArray_c.h"
#include "session/attrib_test_support.h"
#include "session/frArchiveKeys.h"
#include "session/gcFaceIdentity.h"
#include "session/gcKernelLock.h"
#include "session/gcPointerAttrib_w.h"
#include "session/gcTolerAttrib_w.h"

#include <cstdint>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <atomic>
#include <memory>
#include <thread>
#include <stdexcept>

using namespace attribtest;

namespace {

double volumeOf(const gcBody_w* body) {
  int tag = gc_tagOf(body), nopts = 0, lists[5] = {0, 0, 0, 0, 0}, ifail = -1;
  const double accuracy = 0.999999;
  MASSPR(&tag, &nopts, nullptr, &accuracy, &lists[0], &lists[1], &lists[2], &lists[3], &lists[4],
         &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  double v = 0;
  const int start = 1, one = 1;
  GTRLLI(&lists[1], &start, &one, &v, &ifail);
  for (int l : lists) DELIST(&l, &ifail);
  return v;
}

struct Look {
  int faces = 0;
  double volume = 0;
  double box[6] = {0, 0, 0, 0, 0, 0};
};

Look look(gcBody_w* body) {
  Look l;
  gcEntityArray_c faces;
  l.faces = body->getFaces(&faces);
  l.volume = volumeOf(body);
  int tag = gc_tagOf(body), ifail = -1;
  ENBXEN(&tag, l.box, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return l;
}

void expectSame(const Look& a, const Look& b) {
  EXPECT_EQ(a.faces, b.faces);
  EXPECT_NEAR(a.volume, b.volume, 1e-9 * a.volume);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(a.box[i], b.box[i], 1e-9);
}

gcBody_w* cylinder() {
  return gcBody_w::createCylindricalSolid(mgPoint_c(1, 2, 3), mgUnitVector_c(0, 1, 1), 2.0, 5.0);
}

// The archive bytes a host would hold: a 32-bit count, the kernel's bytes,
// then whatever else the host keeps.
std::vector<unsigned char> framed(const std::vector<unsigned char>& data, const std::string& tail,
                                  std::uint32_t count) {
  std::vector<unsigned char> out(4);
  out.reserve(4 + data.size() + tail.size());
  for (int i = 0; i < 4; ++i) out[static_cast<std::size_t>(i)] = static_cast<unsigned char>(count >> (8 * i));
  out.insert(out.end(), data.begin(), data.end());
  out.insert(out.end(), tail.begin(), tail.end());
  return out;
}
std::vector<unsigned char> framed(const std::vector<unsigned char>& data,
                                  const std::string& tail = "") {
  return framed(data, tail, static_cast<std::uint32_t>(data.size()));
}

std::vector<unsigned char> saveToMemory(gcBody_w* body, int direct = 0) {
  suMemoryStream_c stream;
  CArchive ar(&stream, CArchive::store);
  EXPECT_EQ(body->saveInt(&ar, direct), 1);
  return stream.bytes();
}

gcBody_w* restoreFromMemory(const std::vector<unsigned char>& bytes, std::size_t* left = nullptr) {
  suMemoryStream_c stream(bytes);
  CArchive ar(&stream, CArchive::load);
  gcBody_w* b = gcBody_w::restoreInt(&ar);
  if (left) *left = stream.remaining();
  return b;
}

std::string withoutHeader(const std::string& file) {
  std::size_t end = file.find("**END_OF_HEADER");
  if (end == std::string::npos) return file;
  return file.substr(file.find('\n', end) + 1);
}

class BodySaveTest : public enginetest::EngineTest {};

}  // namespace

TEST_F(BodySaveTest, PrimitivesAreRealSolids) {
  double box[9] = {1, 2, 3, 0, 0, 1, 10, 20, 30};
  gcBody_w* b = gcBody_w::createBodyFromBox(box);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->isSolid(), 1);
  Look l = look(b);
  EXPECT_EQ(l.faces, 6);
  EXPECT_NEAR(l.volume, 6000.0, 1e-6);
  EXPECT_NEAR(l.box[0], -4.0, 1e-9);
  EXPECT_NEAR(l.box[5], 33.0, 1e-9);
  gcBody_w* c = cylinder();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(look(c).faces, 3);
  EXPECT_NEAR(look(c).volume, std::acos(-1.0) * 4 * 5, 1e-6);

  double flat[9] = {0, 0, 0, 0, 0, 1, 10, 0, 30};
  EXPECT_EQ(gcBody_w::createBodyFromBox(flat), nullptr);
  EXPECT_EQ(gcBody_w::createBodyFromBox(nullptr), nullptr);
  EXPECT_EQ(gcBody_w::createCylindricalSolid(mgPoint_c(0, 0, 0), mgUnitVector_c(0, 0, 1), -1, 2),
            nullptr);
}

TEST_F(BodySaveTest, SaveAndRestoreThroughFilesGiveEqualBodies) {
  for (int text : {1, 0}) {
    for (int direct : {0, 1}) {
      SCOPED_TRACE(std::string(text ? "text" : "binary") + (direct ? ", direct" : ""));
      for (gcBody_w* body : {makeBox(), cylinder()}) {
        Look before = look(body);
        char key[] = "saved";
        ASSERT_EQ(body->save(key, direct, text, 0), 1);
        const std::string name = text ? "saved.x_t" : "saved.x_b";
        const std::string file = frtest::readFile(name);
        EXPECT_EQ(file.compare(0, 28, "**ABCDEFGHIJKLMNOPQRSTUVWXYZ"), 0);  // the header
        EXPECT_NE(file.find("**END_OF_HEADER"), std::string::npos);
        utStatus_c status;
        gcBody_w* back = gcBody_w::restore("saved", text, &status);
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(status.isEmpty());
        EXPECT_NE(back, body);
        expectSame(before, look(back));
        expectSame(before, look(body));
        back->destroy(0);
        body->destroy(0);
      }
    }
  }
}

// Asking for the geometry of a face or an edge makes entities that stand for
// the shape's own geometry; they must not stop the body from being saved,
// directly or through its stripped copy.
TEST_F(BodySaveTest, BodyWhoseGeometryWasAskedStillSaves) {
  for (int direct : {0, 1}) {
    SCOPED_TRACE(direct ? "direct" : "through a copy");
    gcBody_w* body = makeBox();
    Look before = look(body);
    int edge = 0, face = 0, curve = 0, surface = 0, sense = 0, ifail = 0;
    gc_kernelCall([&] { return PK_BODY_ask_first_edge(gc_tagOf(body), &edge); });
    gc_kernelCall([&] { return PK_BODY_ask_first_face(gc_tagOf(body), &face); });
    ASSERT_EQ(gc_kernelCall([&] { return PK_EDGE_ask_curve(edge, &curve); }), KERR_ok);
    gc_kernelCall([&] { IDSOFF(&face, &surface, &sense, &ifail); });
    ASSERT_EQ(ifail, KERR_ok);
    ASSERT_NE(curve, 0);
    ASSERT_NE(surface, 0);
    char key[] = "asked";
    ASSERT_EQ(body->save(key, direct, 0, 0), 1);
    utStatus_c status;
    gcBody_w* back = gcBody_w::restore("asked", 0, &status);
    ASSERT_NE(back, nullptr);
    expectSame(before, look(back));
    back->destroy(0);
    body->destroy(0);
  }
}

TEST_F(BodySaveTest, NoHostPointerReachesTheFileOrComesBack) {
  int deleted = 0;
  struct Rep : gcSurfaceIdRep_c {
    explicit Rep(int* d) : deleted(d) { refCount = 1; }
    ~Rep() override { ++*deleted; }
    int* deleted;
  };
  Rep* rep = new Rep(&deleted);
  gcBody_w* body = makeBox();
  std::vector<gcTopEnt_w*> faces = facesOf(body);
  for (gcTopEnt_w* f : faces) gc_AssignSurfId(reinterpret_cast<gcFace_w*>(f), rep, 0, 5);
  // A host id (a tracking value) and host pointers (automation, a sketch entity).
  gcPointerAttrib_w::makeAttribute(faces[1], gcPointerAttrib_w::trackFace_ad,
                                   reinterpret_cast<void*>(std::uintptr_t{77}));
  gcPointerAttrib_w::makeAttribute(body, gcPointerAttrib_w::bodyAutomation_ad, rep);
  gcTopEnt_w* edge = edgesOf(body)[0];
  gcPointerAttrib_w::makeAttribute(edge, gcPointerAttrib_w::parentSketEnt_ad, rep);
  ASSERT_EQ(gcTolerAttrib_w::setTolerance(faces[2], 0.25), 1);

  char key[] = "clean";
  ASSERT_EQ(body->save(key, 0, 1, 0), 1);
  const std::string file = frtest::readFile("clean.x_t");
  for (const char* name : {"FACE_ID", "TRACK_FACE", "BODY_AUTOMATION_2", "PARENT_SKETCH_ENT"})
    EXPECT_EQ(file.find(name), std::string::npos) << name;
  EXPECT_NE(file.find("QJTolerance"), std::string::npos);
  // The original keeps everything.
  EXPECT_EQ(inBody(body, gcFaceIdAttrib_w::faceId_ad).size(), 6u);
  EXPECT_EQ(inBody(body, gcPointerAttrib_w::trackFace_ad).size(), 1u);

  // Saved directly, the body goes as it is, host pointers and all; what
  // comes back holds none of them, so releasing it leaves the host's
  // objects alone, but it keeps the host's ids.
  ASSERT_EQ(body->save(key, 1, 1, 0), 1);
  EXPECT_NE(frtest::readFile("clean.x_t").find("FACE_ID"), std::string::npos);
  for (int i = 0; i < 2; ++i) {
    gcBody_w* back = i == 0 ? gcBody_w::restore("clean", 1, nullptr)
                            : restoreFromMemory(framed(saveToMemory(body, 1)));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(inBody(back, gcFaceIdAttrib_w::faceId_ad).empty());
    std::vector<gcAttrib_w*> tracks = inBody(back, gcPointerAttrib_w::trackFace_ad);
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_EQ(static_cast<gcPointerAttrib_w*>(tracks[0])->getPointer(),
              reinterpret_cast<void*>(std::uintptr_t{77}));
    EXPECT_TRUE(inBody(back, gcPointerAttrib_w::bodyAutomation_ad).empty());
    EXPECT_TRUE(inBody(back, gcPointerAttrib_w::parentSketEnt_ad).empty());
    double tol = 0;
    gcTopEnt_w* face2 = facesOf(back)[2];
    EXPECT_EQ(gcTolerAttrib_w::getTolerance(face2, &tol), 1);
    EXPECT_EQ(tol, 0.25);
    back->destroy(0);
    EXPECT_EQ(rep->refCount, 1u);
    EXPECT_EQ(deleted, 0);
  }
  body->destroy(0);
  EXPECT_EQ(deleted, 1);
}

TEST_F(BodySaveTest, SavesWithoutKeyUseConsecutiveBodyNumbers) {
  gcBody_w* body = makeBox();
  std::vector<std::string> before = frtest::directoryEntries();
  ASSERT_EQ(body->save(nullptr, 0, 0, 0), 1);
  char key[] = "named";
  ASSERT_EQ(body->save(key, 0, 0, 0), 1);  // counts too
  ASSERT_EQ(body->save(nullptr, 0, 0, 0), 1);
  std::vector<int> numbers;
  for (const std::string& name : frtest::directoryEntries()) {
    if (name.rfind("body", 0) != 0) continue;
    ASSERT_EQ(name.substr(name.size() - 4), ".x_b");
    numbers.push_back(std::stoi(name.substr(4, name.size() - 8)));
  }
  ASSERT_EQ(numbers.size(), 2u);
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers[1], numbers[0] + 2);
  EXPECT_TRUE(frtest::fs::exists("named.x_b"));
}

TEST_F(BodySaveTest, ArchiveHoldsExactlyTheKernelsBytes) {
  gcBody_w* body = cylinder();
  std::vector<unsigned char> bytes = saveToMemory(body);
  const std::string data(bytes.begin(), bytes.end());
  EXPECT_EQ(data.compare(0, 19, "NOXK-PART binary 3\n"), 0);  // no count, no header
  EXPECT_EQ(data.compare(data.size() - 12, 4, "END!"), 0);
  char key[] = "same";
  ASSERT_EQ(body->save(key, 0, 0, 0), 1);
  EXPECT_EQ(withoutHeader(frtest::readFile("same.x_b")), data);
  EXPECT_FALSE(fr_isArchiveKey("sv0.x_b"));
}

TEST_F(BodySaveTest, RestoreFromArchiveReadsTheCountAndNoMore) {
  gcBody_w* body = makeBox();
  Look before = look(body);
  std::vector<unsigned char> bytes = saveToMemory(body);
  std::size_t left = 0;
  gcBody_w* back = restoreFromMemory(framed(bytes, "HOSTDATA"), &left);
  ASSERT_NE(back, nullptr);
  expectSame(before, look(back));
  EXPECT_EQ(left, 8u);  // what the host keeps after the block stays unread

  // A count short of the data hands the kernel a cut file.
  unsigned used = gc_MemoryUsed();
  EXPECT_EQ(restoreFromMemory(framed(bytes, "", static_cast<std::uint32_t>(bytes.size() - 1)),
                              &left),
            nullptr);
  EXPECT_EQ(left, 1u);
  EXPECT_EQ(gc_MemoryUsed(), used);
}

TEST_F(BodySaveTest, DamagedArchivesGiveNullAndMakeNothing) {
  gcBody_w* body = cylinder();
  std::vector<unsigned char> good = saveToMemory(body);
  std::vector<unsigned char> corrupt = good;
  corrupt[corrupt.size() / 2] ^= 0x40;
  std::vector<unsigned char> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  struct Case {
    const char* what;
    std::vector<unsigned char> archive;
  };
  const Case cases[] = {
      {"empty archive", {}},
      {"count cut short", {1, 0}},
      {"count only", framed({})},
      {"count beyond the data", framed(good, "HOST", static_cast<std::uint32_t>(good.size() + 4))},
      {"truncated data", framed(cut)},
      {"corrupt data", framed(corrupt)},
      {"huge count", framed(good, "HOSTDATA", 0xffffffffu)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    unsigned used = gc_MemoryUsed();
    EXPECT_EQ(restoreFromMemory(c.archive), nullptr);
    EXPECT_EQ(gc_MemoryUsed(), used);
    EXPECT_EQ(fr_openStreamCount(), 0);
  }
  EXPECT_EQ(gcBody_w::restoreInt(nullptr), nullptr);
  EXPECT_EQ(body->saveInt(nullptr, 0), 0);
  suMemoryStream_c stream;
  CArchive storing(&stream, CArchive::store);
  EXPECT_EQ(gcBody_w::restoreInt(&storing), nullptr);
}

TEST_F(BodySaveTest, RestoreFailuresFillTheStatus) {
  frtest::writeFile("other.x_b", "a file of some other program\n");
  gcBody_w* body = makeBox();
  char key[] = "broken";
  ASSERT_EQ(body->save(key, 0, 0, 0), 1);
  std::string file = frtest::readFile("broken.x_b");
  file[file.size() - 20] ^= 0x11;
  frtest::writeFile("broken.x_b", file);
  struct Case {
    const char* key;
    unsigned msg;
  };
  const Case cases[] = {{"missing", 10696}, {"other", 12317}, {"broken", 10087}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    unsigned used = gc_MemoryUsed();
    utStatus_c status;
    EXPECT_EQ(gcBody_w::restore(c.key, 0, &status), nullptr);
    EXPECT_EQ(status.getMsgId(), c.msg);
    EXPECT_EQ(status.getSeverity(), utSeverityFailure);
    EXPECT_EQ(gc_MemoryUsed(), used);
    // Without a status the failure is the null result alone.
    EXPECT_EQ(gcBody_w::restore(c.key, 0, nullptr), nullptr);
  }
}

namespace {

// A host stream that takes `room` bytes and then fails by throwing, as a
// host archive on a full disk might.
class ThrowingStream : public suByteStream_c {
 public:
  explicit ThrowingStream(std::size_t room) : room_(room) {}
  std::size_t read(void*, std::size_t) override { throw std::runtime_error("read"); }
  std::size_t write(const void*, std::size_t n) override {
    if (n > room_) throw std::runtime_error("full");
    room_ -= n;
    return n;
  }

 private:
  std::size_t room_;
};

// Another thread can take the kernel lock (within a generous time).
bool lockIsFree() {
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::thread other([done] {
    gcKernelBracket_c bracket;
    *done = true;
  });
  for (int i = 0; i < 1000 && !*done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (!*done) {
    other.detach();
    return false;
  }
  other.join();
  return true;
}

}  // namespace

TEST_F(BodySaveTest, ThrowingHostArchiveFailsTheSaveAndLeavesNothingBehind) {
  gcBody_w* body = makeBox();
  saveToMemory(body);  // the first copy gives the original its identifiers
  for (int direct : {0, 1}) {
    for (std::size_t room : {std::size_t(0), std::size_t(100)}) {
      SCOPED_TRACE(direct ? "direct" : "copy");
      unsigned used = gc_MemoryUsed();
      ThrowingStream stream(room);
      CArchive ar(&stream, CArchive::store);
      EXPECT_EQ(body->saveInt(&ar, direct), 0);
      EXPECT_TRUE(lockIsFree());
      EXPECT_EQ(fr_openStreamCount(), 0);
      EXPECT_EQ(gc_MemoryUsed(), used);  // the copy is gone
      for (int n = 0; n < 10; ++n) {
        CString k;
        k.Format("sv%d.x_b", n);
        EXPECT_FALSE(fr_isArchiveKey(k));
      }
    }
  }
  ThrowingStream reading(0);
  CArchive ar(&reading, CArchive::load);
  EXPECT_EQ(gcBody_w::restoreInt(&ar), nullptr);
  EXPECT_TRUE(lockIsFree());
}

namespace {

// A stream that notes which archive key is bound while the kernel writes.
class KeySpy : public suMemoryStream_c {
 public:
  explicit KeySpy(const char* prefix) : prefix_(prefix) {}
  std::size_t write(const void* buf, std::size_t n) override {
    if (bound_ < 0)
      for (int i = 0; i <= 999999 && bound_ < 0; ++i) {
        CString k;
        k.Format("%s%d.x_b", prefix_, i);
        if (fr_isArchiveKey(k)) bound_ = i;
      }
    return suMemoryStream_c::write(buf, n);
  }
  int bound() const { return bound_; }

 private:
  const char* prefix_;
  int bound_ = -1;
};

int keyOfSave(gcBody_w* body) {
  KeySpy spy("sv");
  CArchive ar(&spy, CArchive::store);
  EXPECT_EQ(body->saveInt(&ar, 0), 1);
  return spy.bound();
}

}  // namespace

TEST_F(BodySaveTest, RefusedMemoryDuringArchiveTransfersLeavesNothingBehind) {
  gcBody_w* body = cylinder();
  const Look before = look(body);
  const std::vector<unsigned char> good = saveToMemory(body);  // also gives identifiers
  gcBody_w* restored = nullptr;
  struct Case {
    const char* what;
    std::function<bool()> run;  // true when the transfer succeeded
  };
  const Case cases[] = {
      {"saveInt of a copy",
       [&] {
         suMemoryStream_c stream;
         CArchive ar(&stream, CArchive::store);
         return body->saveInt(&ar, 0) == 1;
       }},
      {"saveInt direct",
       [&] {
         suMemoryStream_c stream;
         CArchive ar(&stream, CArchive::store);
         return body->saveInt(&ar, 1) == 1;
       }},
      {"restoreInt",
       [&] {
         restored = restoreFromMemory(framed(good));
         return restored != nullptr;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool succeeded = false;
    for (int n = 1; n <= 5000 && !succeeded; ++n) {
      SCOPED_TRACE(n);
      const unsigned used = gc_MemoryUsed();
      NOXK_reset_call_counts();
      su_failAllocationAfter(n);
      succeeded = c.run();
      su_failAllocationAfter(0);
      if (restored) {
        expectSame(before, look(restored));
        restored->destroy(0);
        restored = nullptr;
      }
      // The library's allocator aborts the kernel call on every refusal: a
      // transfer that succeeded was refused nothing, one that failed was
      // refused exactly once.
      EXPECT_EQ(NOXK_call_count("KABORT"), succeeded ? 0 : 1);
      EXPECT_EQ(gc_MemoryUsed(), used);
      EXPECT_EQ(fr_openStreamCount(), 0);
    }
    EXPECT_TRUE(succeeded);
  }
  expectSame(before, look(body));
}

TEST_F(BodySaveTest, ArchiveKeyNumbersCountUpAndWrapAfter999999) {
  gcBody_w* body = makeBox();
  int first = keyOfSave(body);
  ASSERT_GE(first, 0);
  EXPECT_EQ(keyOfSave(body), (first + 1) % 1000000);
  // Saves that fail early still take their number.
  int last = (first + 1) % 1000000;
  for (int n = last + 1; n <= 999999; ++n) body->saveInt(nullptr, 0);
  EXPECT_EQ(keyOfSave(body), 0);
  EXPECT_EQ(keyOfSave(body), 1);
}

namespace {

int archiveMode() {
  int param = KPARAM_archive_mode, value = -1, ifail = -1;
  double real = 0;
  OUINTP(&param, &value, &real, &ifail);
  return value;
}

// SESTPA answers 570 when the part has that state already.
bool markedStored(gcBody_w* body) {
  int tag = gc_tagOf(body), state = PART_STATE_stored, ifail = -1;
  SESTPA(&tag, &state, &ifail);
  return ifail == KERR_state_unchanged;
}

}  // namespace

TEST_F(BodySaveTest, TransfersSetArchiveModeAndRestoredBodiesAreMarkedStored) {
  gcBody_w* body = makeBox();
  char key[] = "modes";
  ASSERT_EQ(body->save(key, 0, 1, 0), 1);
  ASSERT_EQ(body->save(key, 0, 0, 0), 1);
  gcBody_w* text = gcBody_w::restore("modes", 1, nullptr);
  EXPECT_EQ(archiveMode(), 1);
  gcBody_w* binary = gcBody_w::restore("modes", 0, nullptr);
  EXPECT_EQ(archiveMode(), 4);
  std::vector<unsigned char> bytes = saveToMemory(body);
  EXPECT_EQ(archiveMode(), 6);
  gcBody_w* archived = restoreFromMemory(framed(bytes));
  EXPECT_EQ(archiveMode(), 4);
  for (gcBody_w* b : {text, binary, archived}) {
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(markedStored(b));
  }
  EXPECT_FALSE(markedStored(body));  // a saved copy leaves the original as it was
}

TEST_F(BodySaveTest, DirectSaveMarksTheBodyAndFailsWhenTheTransferFails) {
  gcBody_w* body = makeBox();
  NOXK_reset_call_counts();
  char key[] = "direct";
  ASSERT_EQ(body->save(key, 1, 0, 0), 1);
  // Direct: the body itself is written, marked stored, and no copy is made.
  EXPECT_EQ(NOXK_call_count("COPYEN"), 0);
  EXPECT_TRUE(markedStored(body));
  // A name the frustrum refuses: the transmit fails, and so does the save,
  // whatever the part state calls answer.
  char bad[] = "no?such";
  EXPECT_EQ(body->save(bad, 1, 0, 0), 0);
  EXPECT_EQ(body->save(bad, 0, 0, 0), 0);
  EXPECT_EQ(body->save(key, 1, 0, 7), 0);  // a part file version that does not exist
}

// A body that carries none of the attributes a save strips is written as it
// is, without the stripped copy; one that carries them still goes through
// the copy, and the original keeps them. Either file restores to the body.
TEST_F(BodySaveTest, SaveCopiesOnlyABodyThatHasSomethingToStrip) {
  gcBody_w* plain = cylinder();
  Look before = look(plain);
  NOXK_reset_call_counts();
  std::vector<unsigned char> bytes = saveToMemory(plain);
  char key[] = "plain";
  ASSERT_EQ(plain->save(key, 0, 0, 0), 1);
  EXPECT_EQ(NOXK_call_count("COPYEN"), 0);
  EXPECT_EQ(NOXK_call_count("SESTPA"), 0);  // only the direct path marks the body
  gcBody_w* back = restoreFromMemory(framed(bytes));
  ASSERT_NE(back, nullptr);
  expectSame(before, look(back));
  back->destroy(0);

  gcBody_w* marked = makeBox();
  gcPointerAttrib_w::makeAttribute(marked, gcPointerAttrib_w::bodyAutomation_ad, marked);
  NOXK_reset_call_counts();
  bytes = saveToMemory(marked);
  EXPECT_EQ(NOXK_call_count("COPYEN"), 1);
  EXPECT_EQ(inBody(marked, gcPointerAttrib_w::bodyAutomation_ad).size(), 1u);
  back = restoreFromMemory(framed(bytes));
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(inBody(back, gcPointerAttrib_w::bodyAutomation_ad).empty());
  back->destroy(0);
  plain->destroy(0);
  marked->destroy(0);
}
