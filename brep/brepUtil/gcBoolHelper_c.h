// One kernel body or face Boolean with its options, its topology matches and,
// for subtractions, the region groups that tell afterwards whether anything
// was removed. Lives on the caller's stack for one operation; the destructor
// frees the matches, deletes the groups and switches the session's general
// topology off again when setBoolOptions switched it on.
#pragma once

#include "platform/suDynamicArray.h"
#include "platform/suPtrArray.h"
#include "platform/utStatus_c.h"
#include "session/gcExport.h"

class gcBody_w;
class gcTopEnt_w;

// A topology match as the kernel takes it: {1, entity a, entity b, match
// token, tolerance}, 24 bytes.
struct gcBoolMatch_s {
  int version;
  int entityA;
  int entityB;
  int token;
  double tolerance;
};

class GC_API gcBoolHelper_c {
 public:
  enum gcFENCE_e { gcFenceNone = 0, gcFenceFront = 1, gcFenceBack = 2 };

  gcBoolHelper_c() = default;
  ~gcBoolHelper_c();
  gcBoolHelper_c(const gcBoolHelper_c&) = delete;
  gcBoolHelper_c& operator=(const gcBoolHelper_c&) = delete;
  gcBoolHelper_c(gcBoolHelper_c&&) = delete;
  gcBoolHelper_c& operator=(gcBoolHelper_c&&) = delete;

  static int uniteType() { return 15903; }
  static int subtractType() { return 15902; }
  static int intersectType() { return 15901; }

  // Stores the five options; a non-zero generalTopology switches the
  // session's general topology on until this helper is destroyed.
  void setBoolOptions(int merge, gcFENCE_e fence, int generalTopology, int switchB, int switchC);

  // A region group (class 5011) of the tool, made before the subtraction
  // touches it: the solid regions of a solid tool, every region of any
  // other. Kept in getSubtractIds and deleted by the destructor; null when
  // the kernel makes none.
  gcTopEnt_w* makeSubtractId(gcBody_w* tool);
  // The groups made so far; null before the first makeSubtractId.
  suPtrArray* getSubtractIds() const { return subtractGroups_; }
  // After a subtraction: 11836 (severity 2) when no group's part is the
  // target any more, i.e. nothing was removed; 11837 (warning) when only
  // some tools removed anything; empty otherwise.
  utStatus_c isSubtractReal(gcBody_w* target) const;

  // Matches from the "SOURCEEDGE_ID" attributes of the tools' edges, then
  // faces: value [0] names a target edge by identifier, [1] the match kind.
  // With targetFirst the target's entity is the first of each pair. The
  // number of matches held.
  int matchEdgeSources(gcBody_w* target, gcTopEnt_w** tools, int count, int targetFirst);
  // A match of a and b of kind 1, 2 or 3 (tokens 18250..18252) with the
  // tolerance max(2e-6, the tolerance of each edge among a and b); other
  // kinds add nothing.
  void addMatch(gcTopEnt_w* a, gcTopEnt_w* b, int kind);
  // addMatch(first[i], second[i], kinds[i]) for every i of first; the
  // number of matches held.
  int matchEnts(suPtrArray& first, suPtrArray& second, suPtrArray& kinds);
  int matchCount() const { return matches_ ? matches_->count() : 0; }
  const gcBoolMatch_s* matchAt(int i) const;

  // PK_BODY_boolean of the target with the tools under the options and
  // matches; *results is the kernel's array (the caller frees it with
  // gc_MemoryFree). The status from mapBooleanError.
  utStatus_c doBodyBoolean(int function, gcBody_w* target, int toolCount, gcBody_w** tools,
                           int* resultCount, gcBody_w*** results);
  // PK_FACE_boolean of the bodies of the two face sets, likewise.
  utStatus_c doFaceBoolean(int function, suPtrArray& targetFaces, suPtrArray& toolFaces,
                           int* resultCount, gcBody_w*** results);
  // The message for a kernel failure code of the last Boolean:
  //   0 with results: empty; 0 without: 10332;  547: 10330 (severity 3);
  //   549, 900, 1071, 5060: 10472;  1040, 1058: 10354 (severity 3);
  //   1067, 5072: 11836 after a subtraction, else 10352;
  //   any other: 10472, after the kernel error report.
  utStatus_c mapBooleanError(int failure, int resultCount) const;

  // Removes every "SOURCEEDGE_ID" attribute from the bodies and their entities.
  static void destroyMatchAttrib(gcBody_w** bodies, int count);
  // 1 when the body entity itself carries a "SOURCEEDGE_ID" attribute.
  static int hasMatchAttrib(gcBody_w* body);

  int getFunction() const { return function_; }
  int getMerge() const { return merge_; }

 private:
  int fenceToken() const;

  int merge_ = 1;
  int generalTopology_ = 0;
  int switchB_ = 0;
  int switchC_ = 0;
  int function_ = 15903;
  gcFENCE_e fence_ = gcFenceNone;
  suDynamicArray<gcBoolMatch_s>* matches_ = nullptr;
  suPtrArray* subtractGroups_ = nullptr;
};

// Sets the environment's match-bodies switch to 1 for the scope when on is
// non-zero, and puts the earlier value back when the scope ends.
class GC_API gcDoMatchRegion_c {
 public:
  explicit gcDoMatchRegion_c(int on);
  ~gcDoMatchRegion_c();
  gcDoMatchRegion_c(const gcDoMatchRegion_c&) = delete;
  gcDoMatchRegion_c& operator=(const gcDoMatchRegion_c&) = delete;

 private:
  int saved_;
};
