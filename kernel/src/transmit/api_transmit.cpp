// PK_PART_transmit, PK_PART_receive, SAVMOD, GETMOD.
#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/transmit/PartCodec.h"
#include "kernel/src/transmit/PartFile.h"

#include <algorithm>
#include <climits>
#include <cstring>

using noxk::Session;

namespace {

// Interface parameter 6 chooses the format of SAVMOD and GETMOD.
constexpr int kArchiveModeText = 1;

// Every value other than kArchiveModeText selects binary, so no setting is rejected. GETMOD uses
// the mode in force when it is called, which must therefore match the format of the file it reads.
bool textFromMode(Session& s) { return s.param(KPARAM_archive_mode) == kArchiveModeText; }

// Leaves *text as it was when the token is neither format, so callers must look at the code
// returned before they use it.
int formatIsText(int token, bool* text) {
  if (token == TRANSMIT_format_text) *text = true;
  else if (token == TRANSMIT_format_binary) *text = false;
  else return KERR_bad_argument;
  return KERR_ok;
}

// Shared by PK_PART_transmit and SAVMOD. The whole list is checked first, then the image is built
// in memory, and writePartFile is reached only when encoding succeeded; a bad body or a failed
// encoding thus returns before that call.
int transmit(Session& s, const std::vector<int>& bodies, const char* key, int keylen, bool text,
             int version = noxk::kPartFileVersion) {
  if (keylen <= 0) return KERR_bad_argument;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    int code = KERR_ok;
    if (!noxk::findBody(s, bodies[i], &code)) return code;
    // Looks only at the entries before i, so a body does not match itself. With {7, 9, 7} the
    // first two pass, and at i = 2 the search finds the 7 at place 0 and the call is refused. The
    // cost grows with the square of the list length.
    if (std::find(bodies.begin(), bodies.begin() + static_cast<long>(i), bodies[i]) !=
        bodies.begin() + static_cast<long>(i))
      return KERR_bad_argument;
  }
  std::string image;
  int code = noxk::encodeParts(s, bodies, text, &image, version);
  if (code != KERR_ok) return code;
  return noxk::writePartFile(s, key, keylen, text, image);
}

int receive(Session& s, const char* key, int keylen, bool text, int maxParts,
            std::vector<int>* bodies) {
  if (keylen <= 0) return KERR_bad_argument;
  std::string image;
  int code = noxk::readPartFile(s, key, keylen, text, &image);
  if (code != KERR_ok) return code;
  return noxk::decodeParts(s, image, text, maxParts, bodies);
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_PART_transmit(int n_parts, const PK_ENTITY_t* parts, const char* key,
                                 const PK_PART_transmit_o_t* options) {
  NOXK_PK_ENTRY("PK_PART_transmit", true, [&]() -> int {
    if (!parts || !key) return KERR_null_argument;
    if (n_parts <= 0) return KERR_bad_argument;
    bool text = true;
    int version = noxk::kPartFileVersion;
    if (options) {
      if (options->o_t_version < 1) return KERR_bad_argument;
      int code = formatIsText(options->transmit_format, &text);
      if (code != KERR_ok) return code;
      // Zero keeps the default, the current version. The range test comes after this choice, so it
      // covers the default and a requested version alike.
      if (options->transmit_version != 0) version = options->transmit_version;
      if (version < noxk::kOldestWrittenVersion || version > noxk::kPartFileVersion)
        return KERR_bad_argument;
    }
    std::vector<int> bodies(parts, parts + n_parts);
    return transmit(Session::get(), bodies, key, static_cast<int>(std::strlen(key)), text,
                    version);
  });
}

PK_ERROR_code_t PK_PART_receive(const char* key, const PK_PART_receive_o_t* options,
                                int* n_parts, PK_ENTITY_t** parts) {
  NOXK_PK_ENTRY("PK_PART_receive", true, [&]() -> int {
    if (!key || !n_parts || !parts) return KERR_null_argument;
    *n_parts = 0;
    *parts = nullptr;
    bool text = true;
    if (options) {
      if (options->o_t_version < 1) return KERR_bad_argument;
      int code = formatIsText(options->transmit_format, &text);
      if (code != KERR_ok) return code;
    }
    Session& s = Session::get();
    std::vector<int> bodies;
    // INT_MAX sets no practical limit on the parts accepted, whereas GETMOD passes 1.
    int code = receive(s, key, static_cast<int>(std::strlen(key)), text, INT_MAX, &bodies);
    if (code != KERR_ok) return code;
    // The bodies are already in the session here, but the caller has no tags for them yet. If the
    // array cannot be made, they are destroyed before the exception goes on, since nobody outside
    // could delete them; *n_parts and *parts still hold the zero and null set at the start.
    try {
      PK_ENTITY_t* out = noxk::newCallerArray<PK_ENTITY_t>(bodies.size());
      std::copy(bodies.begin(), bodies.end(), out);
      *parts = out;
    } catch (...) {
      for (int b : bodies) s.entities().destroy(s, b);
      throw;
    }
    *n_parts = static_cast<int>(bodies.size());
    return KERR_ok;
  });
}

// The key's length comes from *keylen, not from a terminator as in PK_PART_transmit; transmit()
// refuses zero or less.
void SAVMOD(const PK_ENTITY_t* body, const int* keylen, const char* key, int* ifail) {
  NOXK_KI_ENTRY("SAVMOD", ifail, true, [&]() -> int {
    if (!body || !keylen || !key) return KERR_null_argument;
    Session& s = Session::get();
    return transmit(s, std::vector<int>{*body}, key, *keylen, textFromMode(s));
  });
}

void GETMOD(const int* keylen, const char* key, PK_ENTITY_t* body, int* ifail) {
  NOXK_KI_ENTRY("GETMOD", ifail, true, [&]() -> int {
    // body is tested alone first so that it can be cleared before any other failure: a null key or
    // an unreadable file then leaves 0 there, not an old tag.
    if (!body) return KERR_null_argument;
    *body = 0;
    if (!keylen || !key) return KERR_null_argument;
    Session& s = Session::get();
    std::vector<int> bodies;
    int code = receive(s, key, *keylen, textFromMode(s), 1, &bodies);
    if (code != KERR_ok) return code;
    *body = bodies[0];
    return KERR_ok;
  });
}

}  // extern "C"
