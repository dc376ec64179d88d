#include "kernel/src/transmit/PartFile.h"

#include "kernel/api/nox_tokens.h"
#include "kernel/src/core/Session.h"

#include <vector>

namespace noxk {

namespace {

constexpr int kGuiseTransmit = 4;
constexpr int kFormatBinary = 1, kFormatText = 2;
constexpr int kCloseKeep = 1, kCloseDiscard = 2;
// Frustrum codes of an open that finds nothing to read.
constexpr int kFrBadName = 1, kFrNotFound = 2, kFrCannotOpen = 10, kFrEndOfFile = 4;
constexpr int kChunk = 1 << 16;
// No part file of ours is larger; anything beyond is not one.
constexpr std::size_t kMaxFileBytes = std::size_t(1) << 30;

const char kHeaderText[] = "PART_FORMAT=NOXK-PART 1;";

}  // namespace

int writePartFile(Session& s, const char* key, int keylen, bool text, const std::string& image) {
  const PK_SESSION_frustrum_t& f = s.frustrum();
  if (!f.ffopwr || !f.ffwrit || !f.ffclos) return KERR_not_started;
  const int guise = kGuiseTransmit, format = text ? kFormatText : kFormatBinary;
  const int hdrlen = static_cast<int>(sizeof kHeaderText - 1);
  int strid = 0, ifail = -1;
  f.ffopwr(&guise, &format, key, &keylen, kHeaderText, &hdrlen, &strid, &ifail);
  if (ifail != 0) return KERR_frustrum_failure;

  std::size_t at = 0;
  while (at < image.size()) {
    std::size_t n = std::min<std::size_t>(kChunk, image.size() - at);
    // Text goes in whole lines where it can, for a frustrum that writes by line.
    if (text && at + n < image.size()) {
      std::size_t eol = image.rfind('\n', at + n - 1);
      if (eol != std::string::npos && eol >= at) n = eol + 1 - at;
    }
    int count = static_cast<int>(n);
    ifail = -1;
    f.ffwrit(&guise, &strid, &count, image.data() + at, &ifail);
    if (ifail != 0) {
      const int action = kCloseDiscard;
      f.ffclos(&guise, &strid, &action, &ifail);
      return KERR_frustrum_failure;
    }
    at += n;
  }
  const int action = kCloseKeep;
  ifail = -1;
  f.ffclos(&guise, &strid, &action, &ifail);
  return ifail == 0 ? KERR_ok : KERR_frustrum_failure;
}

int readPartFile(Session& s, const char* key, int keylen, bool text, std::string* image) {
  image->clear();
  const PK_SESSION_frustrum_t& f = s.frustrum();
  if (!f.ffoprd || !f.ffread || !f.ffclos) return KERR_not_started;
  const int guise = kGuiseTransmit, format = text ? kFormatText : kFormatBinary;
  const int skipHeader = 1;
  int strid = 0, ifail = -1;
  f.ffoprd(&guise, &format, key, &keylen, &skipHeader, &strid, &ifail);
  if (ifail == kFrNotFound || ifail == kFrBadName || ifail == kFrCannotOpen)
    return KERR_file_not_found;
  if (ifail != 0) return KERR_frustrum_failure;

  int code = KERR_ok;
  std::vector<char> buffer(kChunk);
  // A text stream gives at most a line per call; a binary one up to a
  // chunk. Either ends with end of file, or with a read of nothing (an
  // archive whose byte count is used up).
  for (;;) {
    const int nmax = kChunk;
    int n = 0;
    ifail = -1;
    f.ffread(&guise, &strid, &nmax, buffer.data(), &n, &ifail);
    if (ifail == kFrEndOfFile) break;
    if (ifail != 0 || n < 0 || n > nmax) {
      code = KERR_frustrum_failure;
      break;
    }
    if (n == 0) break;
    if (image->size() + static_cast<std::size_t>(n) > kMaxFileBytes) {
      code = KERR_file_corrupt;
      break;
    }
    image->append(buffer.data(), static_cast<std::size_t>(n));
  }
  const int action = kCloseKeep;
  int closeFail = -1;
  f.ffclos(&guise, &strid, &action, &closeFail);
  if (code == KERR_ok && closeFail != 0) code = KERR_frustrum_failure;
  if (code != KERR_ok) image->clear();
  return code;
}

}  // namespace noxk
