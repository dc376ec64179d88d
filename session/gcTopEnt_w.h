// The wrapper in whose terms lists and attributes are written, and the home
// of the queries common to every entity.
#pragma once

#include "session/gcEnt_w.h"

class GC_API gcTopEnt_w : public gcEnt_w {
 public:
  gcTopEnt_w() = delete;
  gcTopEnt_w(const gcTopEnt_w&) = delete;
  gcTopEnt_w& operator=(const gcTopEnt_w&) = default;

  // The topological class (the second code of a chain that starts with
  // 1002), else -1 with a wrong-type trace.
  int identity() const;
  using gcEnt_w::identity;

  static int faceType() { return 5004; }
  static int edgeType() { return 5002; }
  static int coedgeType() { return 5010; }
  static int loopType() { return 5003; }
  static int bodyType() { return 5006; }
  static int shellType() { return 5005; }
  static int vertexType() { return 5001; }
  static int assemblyType() { return 5008; }
  static int noEntType() { return -1; }
};

// The trace hook for wrong-type texts; it does nothing.
GC_API void gc_reportMessage(const char* text);
