// The class library's string, as far as the library's interface uses it.
#pragma once

#include "platform/platformExport.h"

#include <string>

class PLATFORM_API CString {
 public:
  CString() = default;
  CString(const char* s) : s_(s ? s : "") {}
  CString(const char* s, int n) : s_(s ? std::string(s, n > 0 ? static_cast<std::size_t>(n) : 0) : std::string()) {}
  CString(const std::string& s) : s_(s) {}

  int GetLength() const { return static_cast<int>(s_.size()); }
  bool IsEmpty() const { return s_.empty(); }
  void Empty() { s_.clear(); }
  operator const char*() const { return s_.c_str(); }
  const char* c_str() const { return s_.c_str(); }
  const std::string& str() const { return s_; }
  char GetAt(int i) const { return s_[static_cast<std::size_t>(i)]; }

  CString& operator=(const char* s) { s_ = s ? s : ""; return *this; }
  CString& operator+=(const CString& o) { s_ += o.s_; return *this; }
  CString& operator+=(const char* s) { if (s) s_ += s; return *this; }
  CString& operator+=(char c) { s_ += c; return *this; }
  friend CString operator+(const CString& a, const CString& b) { return CString(a.s_ + b.s_); }
  friend bool operator==(const CString& a, const CString& b) { return a.s_ == b.s_; }
  friend bool operator!=(const CString& a, const CString& b) { return a.s_ != b.s_; }
  friend bool operator==(const CString& a, const char* b) { return a.s_ == (b ? b : ""); }

  // printf-style formatting into this string.
  void Format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  void MakeLower();
  void MakeUpper();
  CString Left(int n) const;
  CString Mid(int first, int n = -1) const;
  int Find(char c) const;
  int CompareNoCase(const char* other) const;

  // Becomes the host's text for message id (see suMessageText.h): 1 when
  // there is one; else 0 and the string is empty.
  int LoadString(unsigned id);

 private:
  std::string s_;
};
