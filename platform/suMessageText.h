// Where message texts come from. The library holds no texts of its own; a
// host that wants them installs a source, which answers the text for a
// message number. Without a source every text is empty.
#pragma once

#include "platform/CString.h"
#include "platform/platformExport.h"

// Fills text and returns 1 when the host has a text for msgId, else 0.
typedef int (*suMessageTextSource_t)(unsigned msgId, CString* text);

// Installs the source (null removes it) and returns the one it replaces.
PLATFORM_API suMessageTextSource_t su_setMessageTextSource(suMessageTextSource_t source);
PLATFORM_API suMessageTextSource_t su_getMessageTextSource();

// Installs a source for the guard's life and puts the previous one back.
class suMessageTextSourceGuard_c {
 public:
  explicit suMessageTextSourceGuard_c(suMessageTextSource_t source) : previous_(su_setMessageTextSource(source)) {}
  ~suMessageTextSourceGuard_c() { su_setMessageTextSource(previous_); }
  suMessageTextSourceGuard_c(const suMessageTextSourceGuard_c&) = delete;
  suMessageTextSourceGuard_c& operator=(const suMessageTextSourceGuard_c&) = delete;

 private:
  suMessageTextSource_t previous_;
};
