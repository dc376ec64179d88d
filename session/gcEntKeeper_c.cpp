/*
 * Scope-end destruction decided by the flag, because dontKeep leaves the pointer recorded.
 */
#include "session/gcEntKeeper_c.h"

#include "session/gcEnt_w.h"

gcEntKeeper_c::~gcEntKeeper_c() {
  if (ent_ != nullptr && keep_) ent_->destroy();
}
