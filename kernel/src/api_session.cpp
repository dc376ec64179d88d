// Session, interface parameters, statistics, memory and version.
#include "kernel/src/core/Entry.h"
#include "kernel/src/render/RenderAbort.h"
#include "kernel/src/core/Memory.h"

#include <Standard_Version.hxx>

using noxk::Session;

namespace {
// The kernel's version is that of the modelling library underneath it, dated
// by the kernel layer's own release.
constexpr int kReleaseYear = 2026, kReleaseMonth = 12, kReleaseDay = 21;
}  // namespace

extern "C" {

// Must come before PK_SESSION_start, since a running session refuses a new frustrum and keeps the
// one it has.
PK_ERROR_code_t PK_SESSION_register_frustrum(const PK_SESSION_frustrum_t* frustrum) {
  NOXK_PK_ENTRY("PK_SESSION_register_frustrum", false, [&]() -> int {
    if (!frustrum) return KERR_null_argument;
    Session& s = Session::get();
    if (s.started()) return KERR_already_started;
    s.setFrustrum(*frustrum);
    return KERR_ok;
  });
}

// Null options are allowed and take the fixed record below; otherwise the caller's record is used
// whole, with no mixing of the two.
PK_ERROR_code_t PK_SESSION_start(const PK_SESSION_start_o_t* options) {
  NOXK_PK_ENTRY("PK_SESSION_start", false, [&]() -> int {
    PK_SESSION_start_o_t defaults{1, nullptr, 0, 1};
    return Session::get().start(options ? *options : defaults);
  });
}

void STOMOD(int* ifail) {
  NOXK_KI_ENTRY("STOMOD", ifail, true, [&]() -> int { return Session::get().stop(); });
}

PK_ERROR_code_t PK_SESSION_ask_kernel_version(PK_SESSION_kernel_version_t* v) {
  NOXK_PK_ENTRY("PK_SESSION_ask_kernel_version", false, [&]() -> int {
    if (!v) return KERR_null_argument;
    *v = {OCC_VERSION_MAJOR, OCC_VERSION_MINOR, OCC_VERSION_MAINTENANCE,
          kReleaseYear, kReleaseMonth, kReleaseDay};
    return KERR_ok;
  });
}

void SEINTP(const int* param, const int* ival, const double* rval, int* ifail) {
  NOXK_KI_ENTRY("SEINTP", ifail, true, [&]() -> int {
    if (!param || !ival) return KERR_null_argument;
    // Parameter numbers run from 1 to KPARAM_count - 1; the end token itself is refused. OUINTP
    // keeps the same range, so whatever can be set can be read back.
    if (*param <= 0 || *param >= KPARAM_count) return KERR_bad_argument;
    Session::get().setParam(*param, *ival);
    return KERR_ok;
  });
}

void OUINTP(const int* param, int* ival, double* rval, int* ifail) {
  NOXK_KI_ENTRY("OUINTP", ifail, true, [&]() -> int {
    if (!param || !ival) return KERR_null_argument;
    if (*param <= 0 || *param >= KPARAM_count) return KERR_bad_argument;
    *ival = Session::get().param(*param);
    // Parameter values are integers, so a caller who passes rval gets a plain zero there, and one
    // who has no use for it may pass null.
    if (rval) *rval = 0.0;
    return KERR_ok;
  });
}

// Fills two integers, the bytes in values[0] and the blocks in values[1], so the caller's array
// needs room for both. Going through unsigned keeps the low 32 bits: 3,000,000,000 bytes arrive as
// -1294967296, which the caller casts back to unsigned. An unknown statistic leaves the array
// untouched.
void OUSTAT(const int* stat, int* values, int* ifail) {
  NOXK_KI_ENTRY("OUSTAT", ifail, true, [&]() -> int {
    if (!stat || !values) return KERR_null_argument;
    const noxk::MemoryStats& m = noxk::memoryStats();
    // Statistics are reported as unsigned 32-bit counts (wrapping).
    switch (*stat) {
      case KSTAT_bytes_obtained:
        values[0] = static_cast<int>(static_cast<unsigned>(m.obtained));
        values[1] = static_cast<int>(static_cast<unsigned>(m.blocksObtained));
        return KERR_ok;
      case KSTAT_bytes_returned:
        values[0] = static_cast<int>(static_cast<unsigned>(m.returned));
        values[1] = static_cast<int>(static_cast<unsigned>(m.blocksReturned));
        return KERR_ok;
      default:
        return KERR_bad_argument;
    }
  });
}

void KABORT(const int* code, int* ifail) {
  // Handled ahead of the entry macro, because that path would go through the session, and a
  // rendering abort has to work while another call is running. A null code or any other value
  // falls through to the session's own abort request.
  if (code && *code == KABORT_rendering) {
    // From any thread, without the session: only the flag the running
    // rendering call reads.
    noxk::requestRenderAbort();
    if (ifail) *ifail = KERR_ok;
    return;
  }
  NOXK_KI_ENTRY("KABORT", ifail, true, [&]() -> int {
    Session::get().requestAbort();
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_MEMORY_free(void* memory) {
  NOXK_PK_ENTRY("PK_MEMORY_free", false, [&]() -> int {
    // Freeing null succeeds, so the null arrays that the asking calls give for empty results can
    // be passed back here unchecked.
    if (!memory) return KERR_ok;
    return noxk::releaseCallerArray(memory) ? KERR_ok : KERR_bad_argument;
  });
}

PK_ERROR_code_t PK_MEMORY_alloc(int nbytes, void** memory) {
  NOXK_PK_ENTRY("PK_MEMORY_alloc", true, [&]() -> int {
    if (!memory) return KERR_null_argument;
    *memory = nullptr;
    // Tested before the cast, since -1 turned into std::size_t would ask for an enormous block.
    // The pointer is already null by now, so each failure from here on leaves null behind.
    if (nbytes < 0) return KERR_bad_argument;
    *memory = noxk::allocateCallerArray(static_cast<std::size_t>(nbytes));
    return KERR_ok;
  });
}

}  // extern "C"
