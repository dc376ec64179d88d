// Message texts with values inserted.
#pragma once

#include "platform/CString.h"
#include "platform/platformExport.h"

class PLATFORM_API suString {
 public:
  // The host's text of msgId (CString::LoadString) with every "%1" replaced
  // by number in decimal; when the text has no "%1" the number follows it
  // after a space, so the status still names the piece. Empty when the host
  // has no text for msgId.
  static CString formatString1(unsigned msgId, int number);
};
