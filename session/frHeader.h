// The text header at the start of every file the frustrum writes: machine,
// kernel, application and file, then the kernel's own header text.
#pragma once

#include "session/frFileStream_c.h"
#include "session/gcExport.h"

// The fixed lines, 80 characters each and a line feed.
GC_API extern const char fr_headerLine1[];
GC_API extern const char fr_headerLine2[];
GC_API extern const char fr_headerEndLine[];

// Writes the header through the stream's write operation (text flag set),
// the kernel's part-2 text cut after every ';'. Returns 0, or the first
// write failure (which stops the header).
GC_API int fr_writeHeader(frFileStream_c& stream, const char* part2, int part2Length);

// Reads past the header, leaving the stream after its end line; a stream
// whose first line is not fixed line 1 (an empty one included) has no
// header and is put back at its start. Returns 0 or the read failure.
GC_API int fr_skipHeader(frFileStream_c& stream);
