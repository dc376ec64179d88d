// Destroys a temporary kernel entity when the scope ends, however it ends,
// unless ownership was handed on with dontKeep.
#pragma once

#include "session/gcExport.h"

class gcEnt_w;

class GC_API gcEntKeeper_c {
 public:
  gcEntKeeper_c() = default;
  explicit gcEntKeeper_c(gcEnt_w* ent) : ent_(ent) {}
  // gcEnt_w::destroy when an entity is kept (a dead one is skipped there).
  ~gcEntKeeper_c();
  gcEntKeeper_c(const gcEntKeeper_c&) = delete;
  gcEntKeeper_c& operator=(const gcEntKeeper_c&) = delete;

  // Keeps ent from now on; an entity kept before is left alone.
  void keep(gcEnt_w* ent) {
    ent_ = ent;
    keep_ = 1;
  }
  // Hands the entity to the caller: it stays recorded but is not destroyed.
  gcEnt_w* dontKeep() {
    keep_ = 0;
    return ent_;
  }
  gcEnt_w* get() const { return ent_; }

 private:
  gcEnt_w* ent_ = nullptr;
  int keep_ = 1;  // 1: destroy at the end
};
