// A shell of a body: a connected set of faces bounding one of its regions.
// A wrapper (the pointer is the tag); every kernel call is made in its own
// lock bracket.
#pragma once

#include "session/gcTopEnt_w.h"

class gcBody_w;
class gcEntityArray_c;
class gcEntityList_c;

class GC_API gcShell_w : public gcTopEnt_w {
 public:
  gcShell_w() = delete;
  gcShell_w(const gcShell_w&) = delete;
  gcShell_w& operator=(const gcShell_w&) = default;

  // 1 when the shell is closed and encloses material (the kernel's sign
  // 3550), else 0: a void's shell, an open shell, a null tag or a kernel
  // error.
  int enclosesMaterial() const;
  // The body of the shell (PK_SHELL_ask_body); null on failure.
  gcBody_w* getBody() const;
  // 1 unless the shell is open (sign 3552); 0 also for a null tag or a
  // kernel error, since nothing is then known to be closed.
  int isClosed() const;
  // 1 for a shell round material (3550), -1 round a void (3551), 0 for an
  // open shell (3552), -2 for anything else or a failed call.
  int getSign() const;
  // The shell's faces into the holder (which frees them); their number, 0
  // on failure.
  int getOrientedFaces(gcEntityArray_c* faces) const;
  // Appends the shell's edges (IDCOEN, class 5002) to the list; their
  // number, 0 on failure with the list unchanged.
  int getEdges(gcEntityList_c& edges) const;
};
