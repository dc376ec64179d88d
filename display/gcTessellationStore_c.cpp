#include "display/gcTessellationStore_c.h"

gcStoredTessellation_c::~gcStoredTessellation_c() = default;

gcTessellationStore_c& gcTessellationStore_c::instance() {
  static gcTessellationStore_c store;
  return store;
}

bool gcTessellationStore_c::holds(int body) const { return entries_.count(body) != 0; }

gcStoredTessellation_c* gcTessellationStore_c::find(int body) const {
  auto it = entries_.find(body);
  return it == entries_.end() ? nullptr : it->second.get();
}

void gcTessellationStore_c::put(int body, std::unique_ptr<gcStoredTessellation_c> t) {
  entries_[body] = std::move(t);
}

std::unique_ptr<gcStoredTessellation_c> gcTessellationStore_c::take(int body) {
  auto it = entries_.find(body);
  if (it == entries_.end()) return nullptr;
  std::unique_ptr<gcStoredTessellation_c> t = std::move(it->second);
  entries_.erase(it);
  return t;
}

void gcTessellationStore_c::erase(int body) {
  // The entry leaves the map before its records are freed.
  take(body);
}

void gcTessellationStore_c::clear() {
  auto all = std::move(entries_);
  entries_.clear();
  all.clear();
}
