// The frustrum's file callbacks: the kernel opens, reads, writes, positions
// and closes every file through these (it does no file handling of its own).
// Every argument comes by address and the failure code (frCodes.h) is set
// last; keys come with explicit lengths and no terminator. Files are made in
// the current directory unless the key names a path.
#pragma once

#include "session/gcExport.h"

extern "C" {

// Counts a start (the first clears the id table); sets 0.
GC_API void fstart(int* ifail);
// Sets 0; nothing else.
GC_API void fabort(int* ifail);
// Closes every open stream and counts a stop; 99 when not started.
GC_API void fstop(int* ifail);

// Opens the file of `key` (its first *keylen characters) of kind *guise and
// format *format for reading; with *skiphd 1 the header is read past.
// A transmit key bound to a host archive opens an archive stream instead.
// Codes: 1 bad name, 2 not found, 10 cannot open or 32 streams open, 99.
GC_API void ffoprd(const int* guise, const int* format, const char* key, const int* keylen,
                   const int* skiphd, int* strid, int* ifail);
// Creates the file of `key` for writing and writes the header with the
// kernel's part-2 text. Codes: 1 bad name, 3 (10 for a schema) cannot
// create, 10 when 32 streams are open, 12 header write failed, 99. A name
// that fails the test creates nothing; a failed open leaves no file.
GC_API void ffopwr(const int* guise, const int* format, const char* key, const int* keylen,
                   const char* pd2hdr, const int* pd2len, int* strid, int* ifail);
// Creates "rollback.001" (kind 1) for reading and writing; *actsiz is set
// to *maxsiz. Codes: 10, 99.
GC_API void ffoprb(const int* guise, const int* minsiz, const int* maxsiz, int* actsiz,
                   int* strid, int* ifail);
// Closes a stream; *action 2 on a stream opened for writing deletes its
// file, and the rollback file is always deleted. Codes: 14, 99.
GC_API void ffclos(const int* guise, const int* strid, const int* action, int* ifail);
// Reads into `buffer`: up to *nmax bytes, or for text one line of at most
// *nmax characters, never terminated. Codes: 4 end of file, 13, 99 (also
// for a stream opened for writing).
GC_API void ffread(const int* guise, const int* strid, const int* nmax, char* buffer,
                   int* nactual, int* ifail);
// Writes *nchars bytes. Codes: 12, 99 (also for a stream opened for
// reading).
GC_API void ffwrit(const int* guise, const int* strid, const int* nchars, const char* buffer,
                   int* ifail);
// Positions the rollback file absolutely / reports its position. Code 99.
GC_API void ffseek(const int* guise, const int* strid, const int* position, int* ifail);
GC_API void fftell(const int* guise, const int* strid, int* position, int* ifail);

}  // extern "C"
