// Text attributes: the text lives in field 1 (the second string field) of a
// definition of two string fields.
#pragma once

#include "platform/CString.h"
#include "session/gcAttrib_w.h"

class GC_API gcStringAttrib_w : public gcAttrib_w {
 public:
  gcStringAttrib_w() = delete;
  gcStringAttrib_w(const gcStringAttrib_w&) = delete;
  gcStringAttrib_w& operator=(const gcStringAttrib_w&) = default;

  // A definition of two string fields, class 5806, on bodies, faces, loops,
  // edges and surfaces; not registered in gc_attribDefMap. The host makes
  // these for names of its own; null when the kernel refuses the name.
  static gcAttribDef_w* defineAttribute(const CString& name);

  // A new attribute holding the text; null when none was made.
  static gcStringAttrib_w* makeAttribute(gcTopEnt_w* owner, gcAttribDef_w* def,
                                         const CString& text);
  // The text into *out; returns 1 (0 for a null out). When the kernel gives
  // no text, *out is left unchanged.
  int getString(CString* out) const;
  // Replaces the text; returns 1.
  int resetString(const CString& text);
};
