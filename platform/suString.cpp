/*
 * Builds a message by scanning the host's text once and putting a number in place of its markers.
 */
#include "platform/suString.h"

#include <string>

CString suString::formatString1(unsigned msgId, int number) {
  CString text;
  if (!text.LoadString(msgId) || text.IsEmpty()) return CString();
  const std::string value = std::to_string(number);
  std::string s = text.str();
  std::string out;
  bool inserted = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // With number 7, "%1 of %1" becomes "7 of 7" and "%12" becomes "72"; a lone % at the end is
    // copied.
    if (s[i] == '%' && i + 1 < s.size() && s[i + 1] == '1') {
      out += value;
      ++i;
      inserted = true;
    } else {
      out += s[i];
    }
  }
  if (!inserted) out += " " + value;
  return CString(out);
}
