// Kernel attribute definitions (class 6003). The session's definitions are
// made once per start (gcAttribDefTable.h) and kept in the exported statics
// of the attribute classes; the definitions travel with every saved part, so
// their names, classes, owner classes and field layouts are fixed.
#pragma once

#include "platform/CMapStringToPtr.h"
#include "session/gcEnt_w.h"

class GC_API gcAttribDef_w : public gcEnt_w {
 public:
  gcAttribDef_w() = delete;
  gcAttribDef_w(const gcAttribDef_w&) = delete;
  gcAttribDef_w& operator=(const gcAttribDef_w&) = default;
};

// The pointer-attribute definitions by name (values are gcAttribDef_w*).
// Only gcPointerAttrib_w::defineAttribute adds to it, replacing an entry of
// the same name; the tolerance and string definitions are not in it.
extern GC_API CMapStringToPtr gc_attribDefMap;
