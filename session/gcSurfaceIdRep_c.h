// The host's persistent surface identities, as far as the library relies on
// them. A representation is reference-counted and shared between faces; the
// library counts it up when bodies are copied and down when they are
// deleted, and deletes it through its virtual destructor at zero. Its layout
// is fixed: the virtual table, then the 32-bit count.
//
// Every live representation is known to the library (the constructor and
// destructor keep a registry), so a pointer value found in an attribute -
// one read back from a file, or one whose object the host already deleted -
// is never written through or deleted.
#pragma once

#include "session/gcExport.h"

#include <cstdint>

class GC_API gcSurfaceIdRep_c {
 public:
  gcSurfaceIdRep_c();
  gcSurfaceIdRep_c(const gcSurfaceIdRep_c&) = delete;
  gcSurfaceIdRep_c& operator=(const gcSurfaceIdRep_c&) = delete;
  virtual ~gcSurfaceIdRep_c();

  // Non-zero when both stand for the same identity; the host's own rule.
  // Here: the same object.
  virtual int isSameAs(const gcSurfaceIdRep_c* other) const;

  // 1 when p is a representation alive now.
  static int isLive(const void* p);

  std::uint32_t refCount = 0;
};

// The host-facing name of the same object.
using moSurfaceIdRep_c = gcSurfaceIdRep_c;

// A host surface identity: its representation is the word after its
// virtual table.
class GC_API gcSurfaceId_c {
 public:
  explicit gcSurfaceId_c(gcSurfaceIdRep_c* rep = nullptr) : rep_(rep) {}
  virtual ~gcSurfaceId_c() = default;

  gcSurfaceIdRep_c* getRep() const { return rep_; }
  void setRep(gcSurfaceIdRep_c* rep) { rep_ = rep; }

 private:
  gcSurfaceIdRep_c* rep_;
};
