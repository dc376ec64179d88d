// Where the file layer meets archive streams: a transmit key that the host
// has bound to one of its archives opens an archive stream instead of a
// file. The archive layer defines these two functions; until it is linked
// in, the defaults in frArchiveSeam.cpp report every key as not bound.
#pragma once

#include "platform/CString.h"
#include "session/frFileStream_c.h"
#include "session/gcExport.h"

// 1 when `key` is bound to a host archive, else 0.
GC_API int fr_isArchiveKey(const CString& key);

// Opens a stream on the archive bound to `key`, mode 1 (read) or 2 (write),
// registers it in the open-stream table (fr_registerStream) and hands it
// back in *stream. Returns 0 on success, 1 when the archive's leading byte
// count cannot be read, 99 when the key is not bound. When it fails, any
// stream handed back is closed, unregistered and deleted by the caller, so
// that a failed open holds no stream id.
GC_API int fr_openArchiveStream(const CString& key, int mode, frFileStream_c** stream);
