/*
 * Builds a file name from a key, kind and format, and tests names before they are used. The parts
 * are joined first and the test runs on the finished name, so the schema directory counts towards
 * the length limits too. The header names at the end are plain lookups that fall back to
 * "unknown".
 */
#include "session/frFileName.h"

#include "session/frCodes.h"

#include <cstdlib>
#include <cstring>

int fr_checkFileName(const char* name, int n) {
  if (!name || n < 0 || n >= 256) return 1;
  // Positions count from 1, so n - lastDot is the extension's length. For "dir.old/gear.x_t", n is
  // 16, lastSeparator 8 and lastDot 13: the extension has 3 characters and passes.
  int lastSeparator = 0;  // 1-based position; 0 is "before the first character"
  int lastDot = 0;
  for (int i = 0; i < n; ++i) {
    const char c = name[i];
    if (c == '\\' || c == '/') {
      lastSeparator = i + 1;
      lastDot = 0;  // a dot in a directory name is no extension
    } else if (c == '.') {
      lastDot = i + 1;
    } else if (c == '\0' || std::strchr("%*;<>?|", c)) {
      return 1;
    }
  }
  if (lastDot != 0) {
    if (n - lastDot > 3) return 1;
    if (lastDot - lastSeparator > 255) return 1;
  } else if (n - lastSeparator > 254) {
    return 1;
  }
  return 0;
}

namespace {

const char* extensionOf(int kind) {
  switch (kind) {
    case FR_kind_snapshot: return ".n";
    case FR_kind_journal: return ".j";
    case FR_kind_transmit: return ".x";
    case FR_kind_xmt: return ".xmt";
    case FR_kind_schema: return ".s";
    default: return nullptr;
  }
}

const char* suffixOf(int format) {
  switch (format) {
    case FR_format_binary: return "_b";
    case FR_format_text: return "_t";
    default: return nullptr;
  }
}

bool passes(const CString& name) { return fr_checkFileName(name.c_str(), name.GetLength()) == 0; }

}  // namespace

int fr_makeFileName(int kind, int format, const CString& key, bool reading, CString* name,
                    CString* second) {
  second->Empty();
  const char* extension = extensionOf(kind);
  if (!extension) return FR_other;
  CString built = key;
  built += extension;
  // ".xmt" already has the 3 characters the test allows; a suffix would make it 5. The format is
  // not checked for this kind.
  if (kind != FR_kind_xmt) {
    const char* suffix = suffixOf(format);
    if (!suffix) return FR_other;
    built += suffix;
  }
  if (kind == FR_kind_schema) {
    // The spelling is kept before lowercasing, and the directory is joined after it, so the
    // directory keeps its case. Key "SCH_12" in binary with P_SCHEMA "/lib" gives
    // "/lib/sch_12.s_b", and for reading a second name "SCH_12.s_b".
    const CString asSpelt = built;
    built.MakeLower();
    // An empty value would put the schema at the root of the file system.
    const char* dir = std::getenv("P_SCHEMA");
    if (dir && *dir) {
      CString joined(dir);
      if (joined.GetAt(joined.GetLength() - 1) != '/') joined += '/';
      built = joined + built;
    }
    if (reading && asSpelt != built && passes(asSpelt)) *second = asSpelt;
  }
  // On rejection *name is left as it was, though second may already be set, so callers must look
  // at the code first.
  if (!passes(built)) return FR_bad_file_name;
  *name = built;
  return FR_ok;
}

const char* fr_kindHeaderName(int kind) {
  switch (kind) {
    case FR_kind_rollback: return "rollback";
    case FR_kind_snapshot: return "snapshot";
    case FR_kind_journal: return "journal";
    case FR_kind_transmit: return "transmit";
    case FR_kind_schema: return "schema";
    default: return "unknown";
  }
}

const char* fr_formatHeaderName(int format) {
  switch (format) {
    case FR_format_binary: return "binary";
    case FR_format_text: return "text";
    default: return "unknown";
  }
}
