// Integer attributes: host pointers, ids, tracking values and flags. Every
// value lives in field 0, whatever number of fields the definition declares:
// one value for a pointer or an id, several for a face identity or a source
// edge id. Integer fields hold 64-bit values, so a host pointer is stored
// whole.
#pragma once

#include "session/gcAttrib_w.h"

class GC_API gcPointerAttrib_w : public gcAttrib_w {
 public:
  gcPointerAttrib_w() = delete;
  gcPointerAttrib_w(const gcPointerAttrib_w&) = delete;
  gcPointerAttrib_w& operator=(const gcPointerAttrib_w&) = default;

  // A definition of `fieldCount` (0 to 3) integer fields on entities of the
  // owner class (-1: face, loop, edge and vertex), class 5806 when `flag` is
  // non-zero, else 5801; registered in gc_attribDefMap under its name
  // (replacing an older entry). Null when the kernel refuses it or the name
  // is null.
  static gcAttribDef_w* defineAttribute(const char* name, int ownerClass, int flag,
                                        int fieldCount);

  // A new attribute whose field 0 holds {value}; null when none was made.
  static gcPointerAttrib_w* makeAttribute(gcTopEnt_w* owner, gcAttribDef_w* def, void* value);
  // A new attribute whose field 0 holds the n values (none for n <= 0 or
  // null values); null when none was made.
  static gcPointerAttrib_w* makeAttribute(gcTopEnt_w* owner, gcAttribDef_w* def, int n,
                                          int* values);

  // The first value of field 0; null when there is none.
  void* getPointer() const;
  // Field 0 := {value}.
  void resetPointer(void* value);
  // The values of field 0 as ints (ids; a pointer value is cut to its low
  // 32 bits) in a new kernel array into *out (null when none), freed with
  // gc_MemoryFree; returns their number, 0 when there are none.
  int getIntValues(int** out) const;
  // Field `field` := the n values.
  void setIntValues(int* values, int n, int field);

  // Definition statics, made at session start (gcAttribDefTable.h) and never
  // cleared; null before the first start.
  static gcAttribDef_w* bodyRecipe_ad;
  static gcAttribDef_w* loopRefWraper_ad;
  static gcAttribDef_w* entTimeStamp_ad;
  static gcAttribDef_w* trackEdge_ad;
  static gcAttribDef_w* trackFace_ad;
  static gcAttribDef_w* trackFace2_ad;
  static gcAttribDef_w* trackBody_ad;
  static gcAttribDef_w* flipSheetFromWire_ad;
  static gcAttribDef_w* parentSketEnt_ad;
  static gcAttribDef_w* silhData_ad;
  static gcAttribDef_w* xFormData_ad;
  // The seven automation definitions, consecutive in this order (a body
  // copy removes all of them): each name below is one element of it.
  static gcAttribDef_w* automation_ad[7];
  static gcAttribDef_w*& surfaceAutomation_ad;
  static gcAttribDef_w*& bodyAutomation_ad;
  static gcAttribDef_w*& faceAutomation_ad;
  static gcAttribDef_w*& edgeAutomation_ad;
  static gcAttribDef_w*& vertexAutomation_ad;
  static gcAttribDef_w*& loopAutomation_ad;
  static gcAttribDef_w*& shellAutomation_ad;
  static gcAttribDef_w* attribAutomation_ad;
  static gcAttribDef_w* faceHatchPtr_ad;
  static gcAttribDef_w* surfaceCutBody_ad;
  static gcAttribDef_w* invisibleFace_ad;
  static gcAttribDef_w* CurvatureFlag_ad;
};
