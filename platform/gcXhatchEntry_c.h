// One named pattern of a hatch table: its families of lines.
#pragma once

#include "platform/CString.h"
#include "platform/gcXhatchDef_c.h"
#include "platform/platformExport.h"

#include <vector>

class PLATFORM_API gcXhatchEntry_c {
 public:
  explicit gcXhatchEntry_c(const CString& name = CString()) : name_(name) {}

  const CString& getName() const { return name_; }
  void addHatchDef(const gcXhatchDef_c& def) { defs_.push_back(def); }
  int getNumHatchDefs() const { return static_cast<int>(defs_.size()); }
  // The family at i, or null outside the entry.
  const gcXhatchDef_c* getHatchDefAt(int i) const {
    return i >= 0 && i < getNumHatchDefs() ? &defs_[static_cast<std::size_t>(i)] : nullptr;
  }

 private:
  CString name_;
  std::vector<gcXhatchDef_c> defs_;
};
