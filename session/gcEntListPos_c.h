// Where an iteration over a kernel tag list stands: the member count when it
// began and the 1-based kernel position of the next member. Members added
// after the start are not visited.
#pragma once

#include "session/gcExport.h"

class GC_API gcEntListPos_c {
 public:
  gcEntListPos_c() = default;
  gcEntListPos_c(const gcEntListPos_c&) = default;
  gcEntListPos_c& operator=(const gcEntListPos_c&) = default;

  int count = 0;  // members when the iteration began
  int next = 1;   // kernel position of the next member
};
