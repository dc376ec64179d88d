#include "session/gcStringAttrib_w.h"

#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"
#include "session/gcSession.h"

#include <string>

namespace {

// The text lives in the second of the two string fields.
constexpr int kTextField = 1;

// Texts pass through these on their way to and from the kernel; each grows
// to the longest text seen and lives until the library is unloaded.
std::string& writeBuffer() {
  static std::string buffer;
  return buffer;
}
std::string& readBuffer() {
  static std::string buffer;
  return buffer;
}

void setText(int attrib, const CString& text) {
  std::string& buffer = writeBuffer();
  buffer.assign(text.c_str());
  gc_kernelCall([&] { return PK_ATTRIB_set_string(attrib, kTextField, buffer.c_str()); });
}

}  // namespace

gcAttribDef_w* gcStringAttrib_w::defineAttribute(const CString& name) {
  static const PK_CLASS_t kOwners[5] = {PK_CLASS_body, PK_CLASS_face, PK_CLASS_loop,
                                        PK_CLASS_edge, PK_CLASS_surf};
  static const int kFields[2] = {ATTDEF_FIELD_string, ATTDEF_FIELD_string};
  const std::string copy = name.str();  // the record names a copy of the name
  PK_ATTDEF_sf_t sf{copy.c_str(), ATTDEF_CLASS_agreeing, 5, kOwners, 2, kFields};
  int def = 0;
  if (gc_kernelCall([&] { return PK_ATTDEF_create(&sf, &def); }) != KERR_ok) return nullptr;
  return gc_wrap<gcAttribDef_w>(def);
}

gcStringAttrib_w* gcStringAttrib_w::makeAttribute(gcTopEnt_w* owner, gcAttribDef_w* def,
                                                  const CString& text) {
  gcAttrib_w* made = gcAttrib_w::makeAttribute(owner, def);
  if (!made) return nullptr;
  setText(gc_tagOf(made), text);
  return gc_wrap<gcStringAttrib_w>(gc_tagOf(made));
}

int gcStringAttrib_w::getString(CString* out) const {
  if (!out) return 0;
  char* text = nullptr;
  if (gc_kernelCall([&] {
        return PK_ATTRIB_ask_string(gc_tagOf(this), kTextField, &text);
      }) != KERR_ok ||
      !text)
    return 1;
  std::string& buffer = readBuffer();
  buffer.assign(text);
  gc_MemoryFree(text);
  *out = CString(buffer);
  return 1;
}

int gcStringAttrib_w::resetString(const CString& text) {
  setText(gc_tagOf(this), text);
  return 1;
}
