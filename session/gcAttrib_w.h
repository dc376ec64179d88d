// Attributes (class 6001): values the library hangs on kernel entities under
// one of the session's definitions. Every member makes each kernel call in
// its own lock bracket and reports no kernel failure: finders give null,
// counts 0. Attribute arrays handed out are kernel arrays owned by the
// caller, freed with freeAttribList (or gc_MemoryFree, or a guard).
#pragma once

#include "session/gcAttribDef_w.h"
#include "session/gcTopEnt_w.h"

class gcBody_w;

class GC_API gcAttrib_w : public gcEnt_w {
 public:
  gcAttrib_w() = delete;
  gcAttrib_w(const gcAttrib_w&) = delete;
  gcAttrib_w& operator=(const gcAttrib_w&) = default;

  // The owner's first attribute of the definition (the oldest); null when
  // it has none.
  static gcAttrib_w* getFromEntity(gcTopEnt_w* owner, gcAttribDef_w* def);
  // All of them, oldest first, into *out (set to null first; null when
  // none); returns their number. `out` may be null to count only.
  static int getAllFromEntity(gcTopEnt_w* owner, gcAttribDef_w* def, gcAttrib_w*** out);
  // All attributes of the definition in the body's part: the body, its
  // topology and its geometry.
  static int getAllFromBody(gcBody_w* body, gcAttribDef_w* def, gcAttrib_w*** out);
  // Deletes the owner's attributes of the definition; returns how many.
  static int destroyAllOnEntity(gcTopEnt_w* owner, gcAttribDef_w* def);
  // Deletes every attribute of the definition in the body's part; with a
  // null definition, those of every registered pointer-attribute definition
  // (gc_attribDefMap). Returns how many.
  static int destroyAllOnBody(gcBody_w* body, gcAttribDef_w* def);
  // destroyAllOnBody with the session's definition of that name; 0 when
  // there is none (a null name included).
  static int destroyAllOnBodyByName(gcBody_w* body, const char* name);
  // Frees an array handed out by a getAll member; returns 1.
  static int freeAttribList(gcAttrib_w** list);

  // Deletes the attribute.
  void destroy();
  // The entity the attribute hangs on; null on failure.
  gcTopEnt_w* getEntity() const;
  // The attribute's definition; null on failure.
  gcAttribDef_w* getAttribDef() const;

 protected:
  // A new attribute with empty fields; null when the kernel makes none
  // (no owner, or one the definition does not admit).
  static gcAttrib_w* makeAttribute(gcTopEnt_w* owner, gcAttribDef_w* def);
};
