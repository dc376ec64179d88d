/*
 * Serves the kernel's file calls through stream objects held in the open-stream table. The read
 * and write opens first offer a transmit key to the host archives, then build a file name, open a
 * stdio file and register a stream for it; the kernel gets only the id. Later calls find the
 * stream by id and kind and use its virtual methods, so files and archives share one path. Opens
 * need a counted start, and each sets its failure code and the null id before any work, so an
 * early return already reports failure.
 */
#include "session/frFileLayer.h"

#include "session/frArchiveKeys.h"
#include "session/frCodes.h"
#include "session/frFileName.h"
#include "session/frHeader.h"
#include "session/frStreamTable.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace {

const char kRollbackName[] = "rollback.001";

// Unlinks, closes and deletes a stream whose open failed after it was
// registered, so that no id stays taken by a stream the kernel never got.
void discard(frFileStream_c* stream, bool deleteFile) {
  if (!stream) return;
  // An id of -1 means the table never took the stream, so there is no entry to remove.
  if (stream->id != -1) fr_unregisterStream(stream);
  // The name is copied because the stream that holds it is gone before the file is removed.
  CString name = stream->name;
  stream->close();
  delete stream;
  if (deleteFile && !name.IsEmpty()) std::remove(name);
}

// Common start of both opens: not started, every id taken, key length.
bool openPreamble(const int* guise, const int* format, const char* key, const int* keylen,
                  int* strid, int* ifail) {
  if (!ifail) return false;
  *ifail = FR_other;
  if (!strid) return false;
  *strid = FR_no_stream;
  if (!guise || !format || !keylen || *keylen < 0 || (*keylen > 0 && !key)) return false;
  if (!fr_isStarted()) return false;
  // A full table is refused before any file is touched; otherwise an open for writing would create
  // or empty a file only to drop it again.
  if (fr_openStreamCount() >= FR_max_streams) {
    *ifail = FR_cannot_open;
    return false;
  }
  return true;
}

// Kind 4 under a key bound to a host archive: true when handled here.
bool openArchive(int guise, const CString& key, int mode, int* strid, int* ifail) {
  // False sends the caller on to the file path. Once the key is known to be bound the answer is
  // true even when the open fails, so a failed archive open never falls back to a file of the same
  // name.
  if (guise != FR_kind_transmit || !fr_isArchiveKey(key)) return false;
  frFileStream_c* stream = nullptr;
  const int code = fr_openArchiveStream(key, mode, &stream);
  if (code == FR_ok && stream && stream->id != -1) {
    *strid = stream->id;
    *ifail = FR_ok;
  } else {
    // This also covers a stream handed back unregistered, and does nothing when there is none.
    discard(stream, false);
    *ifail = code == FR_ok ? FR_other : code;
  }
  return true;
}

bool isDirectory(std::FILE* f) {
  struct stat st {};
  return fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode);
}

std::FILE* openForReading(const CString& name, const char* how, int* error) {
  errno = 0;
  std::FILE* f = std::fopen(name, how);
  // On POSIX systems fopen can open a directory for reading and only the reads fail, so a
  // directory is turned away here. The caller then sees EISDIR and reports FR_cannot_open rather
  // than FR_not_found.
  if (f && isDirectory(f)) {
    std::fclose(f);
    *error = EISDIR;
    return nullptr;
  }
  *error = f ? 0 : errno;
  return f;
}

// Registers a fresh stream; on failure nothing stays open.
frFileStream_c* registerNew(std::unique_ptr<frFileStream_c> stream, bool deleteFileOnFailure,
                            int* ifail) {
  // The unique_ptr owns the stream until the table has accepted it. After that the raw pointer is
  // owned through the table, and ffclos deletes it, or discard when a later step of the open
  // fails.
  const int code = fr_registerStream(stream.get());
  if (code != FR_ok) {
    discard(stream.release(), deleteFileOnFailure);
    *ifail = code;
    return nullptr;
  }
  return stream.release();
}

}  // namespace

extern "C" {

void fstart(int* ifail) {
  if (!ifail) return;
  *ifail = FR_other;
  fr_countStart();
  *ifail = FR_ok;
}

void fabort(int* ifail) {
  if (ifail) *ifail = FR_ok;
}

void fstop(int* ifail) {
  // The stop is counted even when the caller passes no address for the code.
  const int code = fr_countStop();
  if (ifail) *ifail = code;
}

void ffoprd(const int* guise, const int* format, const char* key, const int* keylen,
            const int* skiphd, int* strid, int* ifail) {
  if (!openPreamble(guise, format, key, keylen, strid, ifail)) return;
  const CString keyText(key, *keylen);
  // Archives come before the name is built, so a bound key need not pass the file-name test.
  if (openArchive(*guise, keyText, FR_mode_read, strid, ifail)) return;

  CString name, second;
  int code = fr_makeFileName(*guise, *format, keyText, true, &name, &second);
  if (code != FR_ok) {
    *ifail = code;
    return;
  }
  const char* how = *format == FR_format_binary ? "rb" : "r";
  int error = 0;
  std::FILE* f = openForReading(name, how, &error);
  // A schema gets a second chance under the name as its key spells it. name follows the file that
  // was opened, so the stream records the right one. If both fail the code is FR_not_found,
  // whatever the cause.
  if (!f && *guise == FR_kind_schema) {
    if (!second.IsEmpty()) {
      f = openForReading(second, how, &error);
      if (f) name = second;
    }
    if (!f) {
      *ifail = FR_not_found;
      return;
    }
  }
  if (!f) {
    *ifail = error == ENOENT ? FR_not_found : FR_cannot_open;
    return;
  }

  frFileStream_c* stream =
      registerNew(std::make_unique<frFileStream_c>(*guise, *format, FR_mode_read, name, keyText, f),
                  false, ifail);
  if (!stream) return;
  // The header is read past before the id is handed out, so the kernel's first read starts at its
  // own data. On failure the stream goes but the file stays, since it was only being read.
  if (skiphd && *skiphd == 1) {
    code = fr_skipHeader(*stream);
    if (code != FR_ok) {
      discard(stream, false);
      *ifail = code;
      return;
    }
  }
  *strid = stream->id;
  *ifail = FR_ok;
}

void ffopwr(const int* guise, const int* format, const char* key, const int* keylen,
            const char* pd2hdr, const int* pd2len, int* strid, int* ifail) {
  if (!openPreamble(guise, format, key, keylen, strid, ifail)) return;
  const CString keyText(key, *keylen);
  if (openArchive(*guise, keyText, FR_mode_write, strid, ifail)) return;

  CString name, second;
  int code = fr_makeFileName(*guise, *format, keyText, false, &name, &second);
  if (code != FR_ok) {
    *ifail = code;
    return;
  }
  // An existing file of this name is emptied here. From this point on, each failure removes the
  // file rather than leave an empty or partial one. The mode is binary for text files too.
  std::FILE* f = std::fopen(name, "wb");
  if (!f) {
    *ifail = *guise == FR_kind_schema ? FR_cannot_open : FR_cannot_create;
    return;
  }

  frFileStream_c* stream = registerNew(
      std::make_unique<frFileStream_c>(*guise, *format, FR_mode_write, name, keyText, f), true,
      ifail);
  if (!stream) return;
  code = fr_writeHeader(*stream, pd2hdr, pd2len ? *pd2len : 0);
  if (code != FR_ok) {
    // The kernel gets no id to close it with, so the half-written file goes.
    discard(stream, true);
    *ifail = code;
    return;
  }
  *strid = stream->id;
  *ifail = FR_ok;
}

void ffoprb(const int* guise, const int* minsiz, const int* maxsiz, int* actsiz, int* strid,
            int* ifail) {
  if (!ifail) return;
  *ifail = FR_other;
  if (!strid || !actsiz || !maxsiz || !guise) return;
  *strid = FR_no_stream;
  if (!fr_isStarted()) return;
  if (fr_openStreamCount() >= FR_max_streams) {
    *ifail = FR_cannot_open;
    return;
  }
  if (*guise != FR_kind_rollback) return;
  // This mode creates the file or empties an old one, and allows both reading and writing. The
  // name is fixed, so each rollback open in the same directory uses the same file.
  std::FILE* f = std::fopen(kRollbackName, "w+b");
  if (!f) {
    *ifail = FR_cannot_open;
    return;
  }
  frFileStream_c* stream =
      registerNew(std::make_unique<frFileStream_c>(FR_kind_rollback, FR_format_binary,
                                                   FR_mode_rollback, kRollbackName, "rollback", f),
                  true, ifail);
  if (!stream) return;
  *actsiz = *maxsiz;
  *strid = stream->id;
  *ifail = FR_ok;
}

void ffclos(const int* guise, const int* strid, const int* action, int* ifail) {
  if (!ifail) return;
  *ifail = FR_other;
  if (!guise || !strid || !action) return;
  frFileStream_c* stream = fr_findStream(*strid, *guise, ifail);
  if (!stream) return;
  // The action counts only for streams opened for writing: action 2 on a read stream closes it and
  // keeps its file.
  const bool deleteFile = stream->mode == FR_mode_rollback ||
                          (stream->mode == FR_mode_write && *action == 2);
  // A copy is needed because the stream is deleted before the file is removed.
  const CString name = stream->name;
  // The stream leaves the table whether or not its file closes cleanly: a
  // stream kept listed after a failed close would be closed a second time.
  fr_unregisterStream(stream);
  int code = stream->close();
  delete stream;
  // An archive stream has an empty name, so nothing is removed for it. A failed removal gives
  // FR_close_failed even after a clean close.
  if (deleteFile && !name.IsEmpty() && std::remove(name) != 0) code = FR_close_failed;
  *ifail = code;
}

void ffread(const int* guise, const int* strid, const int* nmax, char* buffer, int* nactual,
            int* ifail) {
  if (!ifail) return;
  *ifail = FR_other;
  if (!guise || !strid || !nmax || !nactual) return;
  *nactual = 0;
  frFileStream_c* stream = fr_findStream(*strid, *guise, ifail);
  if (!stream) return;
  // Only write mode is refused, so a rollback stream passes here and in ffwrit alike.
  if (stream->mode == FR_mode_write) {
    *ifail = FR_other;
    return;
  }
  // The text argument is 0, which leaves the stream's own format to decide between a line and a
  // block.
  stream->read(buffer, 0, *nmax, nactual, ifail);
}

void ffwrit(const int* guise, const int* strid, const int* nchars, const char* buffer,
            int* ifail) {
  if (!ifail) return;
  *ifail = FR_other;
  if (!guise || !strid || !nchars) return;
  frFileStream_c* stream = fr_findStream(*strid, *guise, ifail);
  if (!stream) return;
  if (stream->mode == FR_mode_read) {
    *ifail = FR_other;
    return;
  }
  stream->write(buffer, 0, *nchars, ifail);
}

void ffseek(const int* guise, const int* strid, const int* position, int* ifail) {
  if (!ifail) return;
  *ifail = FR_other;
  if (!guise || !strid || !position || *guise != FR_kind_rollback) return;
  frFileStream_c* stream = fr_findStream(*strid, *guise, ifail);
  if (!stream) return;
  *ifail = stream->seek(*position);
}

void fftell(const int* guise, const int* strid, int* position, int* ifail) {
  if (!ifail) return;
  *ifail = FR_other;
  if (!guise || !strid || !position || *guise != FR_kind_rollback) return;
  frFileStream_c* stream = fr_findStream(*strid, *guise, ifail);
  if (!stream) return;
  long p = 0;
  *ifail = stream->tell(&p);
  if (*ifail != FR_ok) return;
  // The kernel takes an int, so a position past INT_MAX is refused rather than cut short, and
  // *position keeps its old value.
  if (p > INT_MAX) {
    *ifail = FR_other;
    return;
  }
  *position = static_cast<int>(p);
}

}  // extern "C"
