// The process-wide store of body tessellations, keyed by body tag. The
// display code puts what it builds here; modelling code drops a body's entry
// when it changes or destroys the body. Unguarded: the host makes one
// modelling or display request at a time.
#pragma once

#include "session/gcExport.h"

#include <memory>
#include <unordered_map>

// What the store holds for one body; the display code derives its facet
// records from it, and the store frees them through the virtual destructor.
class GC_API gcStoredTessellation_c {
 public:
  gcStoredTessellation_c() = default;
  virtual ~gcStoredTessellation_c();
  gcStoredTessellation_c(const gcStoredTessellation_c&) = delete;
  gcStoredTessellation_c& operator=(const gcStoredTessellation_c&) = delete;
};

class GC_API gcTessellationStore_c {
 public:
  static gcTessellationStore_c& instance();

  bool holds(int body) const;
  // The body's entry, null when it has none.
  gcStoredTessellation_c* find(int body) const;
  // Stores t for the body; an entry the body had before is freed.
  void put(int body, std::unique_ptr<gcStoredTessellation_c> t);
  // Removes the body's entry and hands it over; null when it had none.
  std::unique_ptr<gcStoredTessellation_c> take(int body);
  // Frees the body's entry; nothing when it has none.
  void erase(int body);
  // Frees every entry.
  void clear();
  int size() const { return static_cast<int>(entries_.size()); }

 private:
  gcTessellationStore_c() = default;
  std::unordered_map<int, std::unique_ptr<gcStoredTessellation_c>> entries_;
};
