/*
 * Carries the session from start to stop. Starting needs the frustrum's memory callbacks, resets
 * the session's settings and may open a journal stream. While that is open, journal writes one
 * line per call; stop closes it and empties the tables before the frustrum is stopped.
 */
#include "kernel/src/core/Session.h"

#include <cstring>

#include "kernel/src/curve/IntersectionCurve.h"

namespace noxk {

namespace {
constexpr int kGuiseJournal = 3;
constexpr int kFormatText = 2;
}  // namespace

Session::Session() = default;

int Session::start(const PK_SESSION_start_o_t& options) {
  if (!haveFrustrum_ || !frustrum_.fmallo || !frustrum_.fmfree) return KERR_not_started;
  if (started_) return KERR_already_started;
  int ifail = 0;
  if (frustrum_.fstart) frustrum_.fstart(&ifail);
  started_ = true;
  abortRequested_ = false;
  for (int& p : params_) p = 0;
  generalTopology_ = false;
  checkContinuity_ = true;
  groupsByBody_.clear();
  if (options.journal_file && frustrum_.ffopwr) {
    int guise = kGuiseJournal, format = kFormatText;
    int keylen = static_cast<int>(std::strlen(options.journal_file));
    static const char kHeader[] = "noxkernel journal";
    int hdrlen = static_cast<int>(sizeof kHeader - 1);
    int strid = 0;
    ifail = 0;
    frustrum_.ffopwr(&guise, &format, options.journal_file, &keylen, kHeader, &hdrlen,
                     &strid, &ifail);
    // A journal that cannot be opened does not fail the start; the session runs without one.
    journalling_ = (ifail == 0);
    journalStream_ = journalling_ ? strid : 0;
  }
  return KERR_ok;
}

int Session::stop() {
  if (!started_) return KERR_not_started;
  closeJournal();
  entities_.clear();
  clearSectionCurves();
  definitionsByName_.clear();
  groupsByBody_.clear();
  started_ = false;
  int ifail = 0;
  if (frustrum_.fstop) frustrum_.fstop(&ifail);
  return KERR_ok;
}

void Session::journal(const char* call) {
  if (!journalling_ || !frustrum_.ffwrit) return;
  char line[96];
  std::size_t n = std::strlen(call);
  // Longer names are cut to 94 characters, so with the newline at most 95 of the 96 bytes are
  // used.
  if (n > sizeof line - 2) n = sizeof line - 2;
  std::memcpy(line, call, n);
  line[n++] = '\n';
  int guise = kGuiseJournal, count = static_cast<int>(n), ifail = 0;
  frustrum_.ffwrit(&guise, &journalStream_, &count, line, &ifail);
  // One failed write ends journalling, but the kernel call itself goes on.
  if (ifail != 0) closeJournal();
}

void Session::closeJournal() {
  if (!journalling_) return;
  // Cleared before ffclos runs, so a kernel call made from that callback writes nothing to the
  // closing stream.
  journalling_ = false;
  int guise = kGuiseJournal, action = 1, ifail = 0;
  if (frustrum_.ffclos) frustrum_.ffclos(&guise, &journalStream_, &action, &ifail);
  journalStream_ = 0;
}

}  // namespace noxk
