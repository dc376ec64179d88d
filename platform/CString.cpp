/*
 * Implements the parts of the string that need more than a one-line body: formatting, case
 * changes, slicing, searching and loading a message text. Results are built on the one std::string
 * member, and out-of-range slices shrink or come back empty instead of throwing.
 */
#include "platform/CString.h"

#include "platform/suMessageText.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <strings.h>
#include <vector>

void CString::Format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  va_list again;
  // The first vsnprintf only measures and uses up args, so the second pass needs its own copy.
  va_copy(again, args);
  int n = std::vsnprintf(nullptr, 0, fmt, args);
  va_end(args);
  if (n < 0) {
    va_end(again);
    s_.clear();
    return;
  }
  // One extra byte for the terminator: formatting 42 with %d measures 2, needs 3 and stores 2.
  std::vector<char> buf(static_cast<std::size_t>(n) + 1);
  std::vsnprintf(buf.data(), buf.size(), fmt, again);
  va_end(again);
  s_.assign(buf.data(), static_cast<std::size_t>(n));
}

void CString::MakeLower() {
  // tolower is undefined for negative values, hence the unsigned char cast.
  for (char& c : s_) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

void CString::MakeUpper() {
  for (char& c : s_) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

CString CString::Left(int n) const {
  if (n <= 0) return CString();
  return CString(s_.substr(0, static_cast<std::size_t>(n)));
}

CString CString::Mid(int first, int n) const {
  if (first < 0) first = 0;
  if (static_cast<std::size_t>(first) >= s_.size()) return CString();
  return CString(n < 0 ? s_.substr(static_cast<std::size_t>(first))
                       : s_.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(n)));
}

int CString::Find(char c) const {
  auto p = s_.find(c);
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::CompareNoCase(const char* other) const {
  return strcasecmp(s_.c_str(), other ? other : "");
}

int CString::LoadString(unsigned id) {
  s_.clear();
  suMessageTextSource_t source = su_getMessageTextSource();
  if (!source) return 0;
  // A local receives the text, so whatever a failing source wrote is dropped.
  CString text;
  if (!source(id, &text)) return 0;
  s_ = text.s_;
  return 1;
}
