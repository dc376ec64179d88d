/*
 * Passes the stream's reads and writes on to a borrowed archive and turns whatever the archive
 * throws into a failure code. The base class gets a null file, so its positioning calls answer
 * FR_other here. Reads draw on a budget fixed at construction, while writes neither check nor
 * change it.
 */
#include "session/frArchiveStream_c.h"

#include "platform/CArchive.h"
#include "session/frCodes.h"

frArchiveStream_c::frArchiveStream_c(CArchive* archive, int mode_, std::uint32_t budget)
    : frFileStream_c(FR_kind_transmit, FR_format_binary, mode_, CString(), CString(), nullptr),
      archive_(archive),
      budget_(budget),
      remaining_(budget) {}

int frArchiveStream_c::close() { return FR_ok; }

void frArchiveStream_c::read(char* buffer, int, int nmax, int* nactual, int* ifail) {
  *nactual = 0;
  *ifail = FR_other;
  if (!archive_ || !buffer || nmax < 0) return;
  *ifail = FR_ok;
  if (nmax == 0) return;
  if (remaining_ == 0) {
    *ifail = FR_end_of_file;
    return;
  }
  // nmax is positive by now, so the cast keeps its value. With nmax 4096 and 100 bytes left, ask
  // is 100.
  const unsigned ask = static_cast<unsigned>(nmax) < remaining_ ? static_cast<unsigned>(nmax)
                                                                 : remaining_;
  unsigned got = 0;
  try {
    got = archive_->Read(buffer, ask);
  } catch (...) {
    *ifail = FR_read_failed;
    return;
  }
  // An archive that claims more than it was asked for is not believed.
  if (got > ask) {
    *ifail = FR_read_failed;
    return;
  }
  if (got == 0) {
    *ifail = FR_end_of_file;
    return;
  }
  // Only what arrived is charged, so a short read leaves the rest for the next call.
  remaining_ -= got;
  *nactual = static_cast<int>(got);
}

void frArchiveStream_c::write(const char* buffer, int, int count, int* ifail) {
  *ifail = FR_other;
  if (!archive_ || count < 0 || (count > 0 && !buffer)) return;
  *ifail = FR_ok;
  if (count == 0) return;
  try {
    archive_->Write(buffer, static_cast<unsigned>(count));
  } catch (...) {
    *ifail = FR_write_failed;
  }
}
