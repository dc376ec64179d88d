// File names of the frustrum: the name test and the name built from a key.
#pragma once

#include "platform/CString.h"
#include "session/gcExport.h"

// The file-name test, on the first `n` characters of `name`: 0 when the
// name is accepted, 1 when it is rejected. Rejected: 256 characters or more;
// an extension (after the last dot of the last path component) of more than
// 3 characters; a last component of more than 254 characters; any of
// % * ; < > ? | or a NUL. Both '/' and '\' separate path components.
GC_API int fr_checkFileName(const char* name, int n);

// The file name for a key of the given kind and format: key + the kind's
// extension + the format's suffix ("_b", "_t"; kind 5 takes none). A schema
// name (kind 6) is lowercased and, when "P_SCHEMA" names a directory, placed
// in it; for reading, `second` then receives the name as the key spells it,
// in the current directory (else it is emptied). Returns 0, FR_other for
// the rollback kind, an unknown kind or format, or FR_bad_file_name when the
// name fails the test.
int fr_makeFileName(int kind, int format, const CString& key, bool reading, CString* name,
                    CString* second);

// Names the header gives a kind and a format ("unknown" for others).
const char* fr_kindHeaderName(int kind);
const char* fr_formatHeaderName(int format);
