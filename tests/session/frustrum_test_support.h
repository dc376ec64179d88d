// Fixtures for the frustrum tests: each test runs in a fresh temporary
// working directory (the frustrum makes files in the current directory),
// with the file layer started directly or through a real kernel session.
#pragma once

#include "kernel/api/nox_kernel.h"
#include "session/frCallbacks.h"
#include "session/frCodes.h"
#include "session/detail/gcFrustrumTable.h"
#include "session/frStreamTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace frtest {

namespace fs = std::filesystem;

// Sets (or unsets, with a null value) an environment variable for a scope.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvVar() {
    if (old_)
      setenv(name_.c_str(), old_->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

inline std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const fs::path& p, const std::string& data) {
  std::ofstream out(p, std::ios::binary);
  out << data;
}

inline std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Entries of the current directory, for "nothing was created" checks.
inline std::vector<std::string> directoryEntries() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(fs::current_path()))
    names.push_back(e.path().filename().string());
  return names;
}

struct OpenResult {
  int id = 0;
  int code = -1;
};

inline OpenResult openWrite(int kind, int format, const std::string& key,
                            const std::string& part2 = "") {
  OpenResult r;
  const int keylen = static_cast<int>(key.size());
  const int p2len = static_cast<int>(part2.size());
  ffopwr(&kind, &format, key.data(), &keylen, part2.data(), &p2len, &r.id, &r.code);
  return r;
}

inline OpenResult openRead(int kind, int format, const std::string& key, int skipHeader = 1) {
  OpenResult r;
  const int keylen = static_cast<int>(key.size());
  ffoprd(&kind, &format, key.data(), &keylen, &skipHeader, &r.id, &r.code);
  return r;
}

inline int writeBytes(int kind, int id, const std::string& data) {
  const int n = static_cast<int>(data.size());
  int code = -1;
  ffwrit(&kind, &id, &n, data.data(), &code);
  return code;
}

// Reads at most nmax bytes; the code goes to *code.
inline std::string readBytes(int kind, int id, int nmax, int* code) {
  std::string buffer(static_cast<std::size_t>(nmax), '\0');
  int n = -1;
  ffread(&kind, &id, &nmax, buffer.data(), &n, code);
  return buffer.substr(0, n > 0 ? static_cast<std::size_t>(n) : 0);
}

inline int closeStream(int kind, int id, int action = 1) {
  int code = -1;
  ffclos(&kind, &id, &action, &code);
  return code;
}

// A fresh temporary working directory for the test's life.
class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "frtest.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  fs::path dir_;

 private:
  fs::path previous_;
};

// The file layer started on its own, without a kernel session.
class FrustrumTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    int code = -1;
    fstart(&code);
    ASSERT_EQ(code, FR_ok);
  }
  void TearDown() override {
    int code = -1;
    fstop(&code);
    TempDirTest::TearDown();
  }
};

// A real kernel session whose frustrum is the library's file layer and
// foreign geometry, with memory from malloc.
inline void mallocMemory(int* nbytes, char** memory, int* ifail) {
  *memory = static_cast<char*>(std::malloc(static_cast<std::size_t>(*nbytes)));
  *ifail = *memory ? 0 : 15;
}
inline void freeMemory(int*, char** memory, int* ifail) {
  std::free(*memory);
  *ifail = 0;
}

// The library's own table, with the memory callbacks above in place of its
// own.
inline PK_SESSION_frustrum_t libraryFrustrum() {
  PK_SESSION_frustrum_t f = gc_detail::frustrumTable();
  f.fmallo = mallocMemory;
  f.fmfree = freeMemory;
  return f;
}

class KernelSessionTest : public TempDirTest {
 protected:
  // Null for no journal.
  virtual const char* journalKey() const { return nullptr; }

  void SetUp() override {
    TempDirTest::SetUp();
    const PK_SESSION_frustrum_t f = libraryFrustrum();
    ASSERT_EQ(PK_SESSION_register_frustrum(&f), KERR_ok);
    PK_SESSION_start_o_t options{1, journalKey(), 0, 1};
    ASSERT_EQ(PK_SESSION_start(&options), KERR_ok);
  }
  void TearDown() override {
    int ifail = 0;
    STOMOD(&ifail);
    TempDirTest::TearDown();
  }
};

}  // namespace frtest
