// Part files through the frustrum's file callbacks (kind 4): the kernel
// never opens a file itself, so the host's archives and header work the
// same for every part file.
#pragma once

#include <string>

namespace noxk {

class Session;

// Writes the image as the whole file under the key (format: text or
// binary). KERR_ok, or KERR_frustrum_failure when a callback fails; the
// stream is then closed with action 2 so that no partial file is kept.
int writePartFile(Session& s, const char* key, int keylen, bool text, const std::string& image);

// Reads the whole file under the key, its header skipped. KERR_ok;
// KERR_file_not_found when there is no such file (or it cannot be opened);
// KERR_file_corrupt when it is larger than any part file can be;
// KERR_frustrum_failure when a callback fails otherwise.
int readPartFile(Session& s, const char* key, int keylen, bool text, std::string* image);

}  // namespace noxk
