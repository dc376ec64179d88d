// Face identities: a "FACE_ID" attribute (given by the host) or a
// "TEMP_SURFID" attribute (provisional) holds in field 0 a pointer to a host
// surface-identity representation, then a time stamp that orders identities
// by age. A face may carry several "FACE_ID" attributes (an identity
// inherited from several sources); the oldest has the smallest stamp.
// Creating or reading these attributes never changes a representation's
// count (gcFaceIdentity.h does the counting).
#pragma once

#include "session/gcPointerAttrib_w.h"
#include "session/gcSurfaceIdRep_c.h"

class gcFace_w;
class gcEntityList_c;
class suPtrArray;

// A host filter: receives the words of field 0 of one "FACE_ID" attribute
// (first the representation, then the stamp) and the caller's context;
// non-zero keeps the attribute's face.
typedef unsigned char (*gcFaceIdFilter_f)(moSurfaceIdRep_c** words, void* context);

class GC_API gcFaceIdAttrib_w : public gcPointerAttrib_w {
 public:
  gcFaceIdAttrib_w() = delete;
  gcFaceIdAttrib_w(const gcFaceIdAttrib_w&) = delete;
  gcFaceIdAttrib_w& operator=(const gcFaceIdAttrib_w&) = default;

  // A new "FACE_ID" {rep, stamp} on the face; null when none was made.
  static gcFaceIdAttrib_w* makeFaceIdAttribute(gcFace_w* face, gcSurfaceIdRep_c* rep,
                                               unsigned long stamp);
  // A new "TEMP_SURFID" {rep, the current stamp}, the stamp counter
  // advancing; null (and the counter as it was) when none was made.
  static gcFaceIdAttrib_w* makeTempIdAttribute(gcFace_w* face, gcSurfaceIdRep_c* rep);

  // The entity's first "FACE_ID" / "TEMP_SURFID"; null when none.
  static gcFaceIdAttrib_w* getFromEntity(gcTopEnt_w* ent);
  static gcFaceIdAttrib_w* getTempFromEntity(gcTopEnt_w* ent);
  // All of them on the entity / in the body's part, into *out (a kernel
  // array freed with gcAttrib_w::freeAttribList; null when none); their
  // number.
  static int getAllFromEntity(gcTopEnt_w* ent, gcFaceIdAttrib_w*** out);
  static int getAllTempFromEntity(gcTopEnt_w* ent, gcFaceIdAttrib_w*** out);
  static int getAllFromBody(gcBody_w* body, gcFaceIdAttrib_w*** out);
  static int getAllTempFromBody(gcBody_w* body, gcFaceIdAttrib_w*** out);

  // The face's "FACE_ID" with the smallest stamp (the earliest made among
  // equal stamps); null when it has none.
  static gcFaceIdAttrib_w* getOldestFromEntity(gcFace_w* face);

  // Adds to *faces (unless already there) every face of the body whose
  // "FACE_ID" representation matches id's (the representation's own
  // isSameAs); returns the number of owners the kernel found, 0 when id has
  // no representation.
  static int getMatchingFaces(gcBody_w* body, const gcSurfaceId_c& id, suPtrArray* faces);
  // Appends to *faces every face of the body with a "FACE_ID" the filter
  // keeps, each face once, in the kernel's order; returns how many were
  // appended (0 for a null filter or list).
  static int getAllFacesThat(gcBody_w* body, gcEntityList_c* faces, gcFaceIdFilter_f filter,
                             void* context);

  // The representation (first value of field 0).
  moSurfaceIdRep_c* getSurfaceIdRep() const;
  gcSurfaceIdRep_c* getGcSurfaceIdRep() const;
  // The stamp (second value of field 0); 0 when there is none.
  unsigned long getTimeStamp() const;
  // Replaces the representation, keeping the stamp and any further values.
  void resetAll(gcSurfaceIdRep_c* rep);
  // The face the attribute hangs on.
  gcFace_w* getFace() const;

  // Definition statics, made at session start and never cleared.
  static gcAttribDef_w* faceId_ad;
  static gcAttribDef_w* edgeId_ad;
  static gcAttribDef_w* tempSurfId_ad;
  static gcAttribDef_w* derivedEdgeId_ad;
  static gcAttribDef_w* thinClosingEdgeId_ad;
  static gcAttribDef_w* edgeSource_ad;
  static gcAttribDef_w* fromEdgeId_ad;
  static gcAttribDef_w* reversedFromEdgeId_ad;
  static gcAttribDef_w* fromEdgeId2_ad;
  static gcAttribDef_w* fromDerivedEdgeId_ad;
  static gcAttribDef_w* fromThinClosingEdgeId_ad;
  static gcAttribDef_w* fromSketchEntPtr_ad;
};
