// The host's table of named hatch patterns.
#pragma once

#include "platform/CString.h"
#include "platform/gcXhatchEntry_c.h"
#include "platform/platformExport.h"

#include <vector>

class PLATFORM_API gcXhatchTable_c {
 public:
  void addHatch(const gcXhatchEntry_c& entry) { entries_.push_back(entry); }
  int getNumHatches() const { return static_cast<int>(entries_.size()); }
  // The entry at i, or null outside the table.
  const gcXhatchEntry_c* getHatchAt(int i) const {
    return i >= 0 && i < getNumHatches() ? &entries_[static_cast<std::size_t>(i)] : nullptr;
  }
  // The first entry of the name, or null.
  const gcXhatchEntry_c* getHatchByName(const CString& name) const {
    for (const gcXhatchEntry_c& e : entries_)
      if (e.getName() == name) return &e;
    return nullptr;
  }

 private:
  std::vector<gcXhatchEntry_c> entries_;
};
