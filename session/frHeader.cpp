#include "session/frHeader.h"

#include "kernel/api/nox_kernel.h"
#include "session/frCodes.h"
#include "session/frFileName.h"
#include "session/gcEnvironment_c.h"
#include "session/gcKernelLock.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#define FR_STARS26 "**************************"

const char fr_headerLine1[] =
    "**ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz" FR_STARS26 "\n";
const char fr_headerLine2[] =
    "**PARASOLID !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~0123456789" FR_STARS26 "\n";
const char fr_headerEndLine[] =
    "**END_OF_HEADER"
    "*****************************************************************\n";

static_assert(sizeof fr_headerLine1 == 82 && sizeof fr_headerLine2 == 82 &&
                  sizeof fr_headerEndLine == 82,
              "fixed header lines are 80 characters and a line feed");

namespace {

constexpr int kLineWidth = 80;  // folded lines
constexpr int kShortLine = 100; // limit of the optional application and site lines
constexpr int kSkipRead = 100;  // longest line read while skipping

class HeaderWriter {
 public:
  explicit HeaderWriter(frFileStream_c& s) : stream_(s) {}

  int code() const { return code_; }

  void raw(const char* text, int n) {
    if (code_ != FR_ok) return;
    stream_.write(text, 1, n, &code_);
  }
  void line(const CString& text) {
    CString withEnd = text;
    withEnd += '\n';
    raw(withEnd.c_str(), withEnd.GetLength());
  }

  // A value from the environment, or "unknown".
  void variable(const char* label, const char* variable) {
    const char* value = std::getenv(variable);
    CString text(label);
    text += value ? value : "unknown";
    text += ';';
    line(text);
  }

  // label + value + ';', broken into lines of kLineWidth characters.
  void folded(const char* label, const CString& value) {
    CString text(label);
    for (int i = 0; i < value.GetLength(); ++i) {
      text += value.GetAt(i);
      if (text.GetLength() == kLineWidth) {
        line(text);
        text.Empty();
      }
    }
    text += ';';
    line(text);
  }

 private:
  frFileStream_c& stream_;
  int code_ = FR_ok;
};

CString kernelLine() {
  PK_SESSION_kernel_version_t v{};
  // A frustrum callback runs inside a kernel call: the lock nests.
  if (gc_kernelCall([&] { return PK_SESSION_ask_kernel_version(&v); }) != KERR_ok)
    v = PK_SESSION_kernel_version_t{};
  CString text;
  text.Format("FRU=Parasolid Version %d.%d, build %d, %2d-%2d-%4d;", v.major, v.minor, v.build,
              v.month, v.day, v.year);
  return text;
}

// The run-time library's 24-character time text, built here so that the
// host's locale cannot change it.
CString dateLine() {
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &t) || t.tm_wday < 0 ||
      t.tm_wday > 6 || t.tm_mon < 0 || t.tm_mon > 11)
    return CString("DATE=unknown;");
  CString text;
  text.Format("DATE=%.3s %.3s%3d %.2d:%.2d:%.2d %d;", kDays[t.tm_wday], kMonths[t.tm_mon],
              t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, 1900 + t.tm_year);
  return text;
}

}  // namespace

int fr_writeHeader(frFileStream_c& stream, const char* part2, int part2Length) {
  HeaderWriter w(stream);
  const gcEnvironment_c& env = *gcEnvironment_c::get();

  w.raw(fr_headerLine1, kLineWidth + 1);
  w.raw(fr_headerLine2, kLineWidth + 1);
  w.line("**PART1;");
  w.variable("MC=", "PROCESSOR_ARCHITECTURE");
  w.variable("MC_MODEL=", "PROCESSOR_IDENTIFIER");
  w.line("MC_ID=unknown;");
  w.variable("OS=", "OS");
  w.variable("OS_RELEASE=", "OS_VERSION");
  w.line(kernelLine());

  CString appl("APPL=");
  appl += env.getAppName();
  CString dated;
  dated.Format("-%d;", env.getDateCode());
  appl += dated;
  if (appl.GetLength() + 1 < kShortLine) w.line(appl);

  // A site line too long to fit is left out whole, like the application
  // line, rather than written without its ';'.
  CString site("SITE=");
  site += env.getCompanyName();
  if (site.GetLength() < kShortLine) {
    site += ';';
    w.line(site);
  }

  w.line("USER=unknown;");
  CString format("FORMAT=");
  format += fr_formatHeaderName(stream.format);
  format += ';';
  w.line(format);
  CString guise("GUISE=");
  guise += fr_kindHeaderName(stream.kind);
  guise += ';';
  w.line(guise);
  w.folded("KEY=", stream.key);
  w.folded("FILE=", stream.name);
  w.line(dateLine());

  w.line("**PART2;");
  if (part2 && part2Length > 0) {
    // One line per piece up to and including its ';'; what follows the last
    // ';' is not written.
    int start = 0;
    for (int i = 0; i < part2Length; ++i) {
      if (part2[i] != ';') continue;
      w.line(CString(part2 + start, i + 1 - start));
      start = i + 1;
    }
  }
  w.line("**PART3;");
  w.raw(fr_headerEndLine, kLineWidth + 1);
  return w.code();
}

int fr_skipHeader(frFileStream_c& stream) {
  static const char kEnd[] = "**END_OF_HEADER";
  const int endLength = static_cast<int>(sizeof kEnd - 1);
  char line[kSkipRead];
  for (bool first = true;; first = false) {
    int n = 0, code = FR_ok;
    stream.read(line, 1, kSkipRead, &n, &code);
    if (code != FR_ok) {
      // An empty file has no header: the kernel reads it from its start.
      if (first && code == FR_end_of_file) return stream.rewind();
      return code;
    }
    if (n >= endLength && std::memcmp(line, kEnd, endLength) == 0) return FR_ok;
    if (first && (n < kLineWidth + 1 || std::memcmp(line, fr_headerLine1, kLineWidth + 1) != 0))
      return stream.rewind();
  }
}
