// How far an extrusion goes: one end or two, and for each its end
// condition, distance, end face or surface, draft and adjacent-faces option,
// plus the model's box for through-all without a target body. The host
// fills it with set and the setters and hands it to the extrusion, which
// only reads it. It owns its two kernel lists, never the entities in them.
#pragma once

#include "platform/mgBBox_c.h"
#include "platform/utStatus_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcExport.h"

class gcTopEnt_w;

// The end condition of one end.
enum gcEndSpecType_e : int {
  gcEndSpecBlind = 0,           // the depth is the end's distance
  gcEndSpecThroughAll = 1,      // to the far side of the target's (or model's) box
  gcEndSpecUpToNext = 2,        // to the next face of the target
  gcEndSpecBlindWithRef = 3,    // as blind; the end entity serves a redraft only
  gcEndSpecUpToFace = 4,        // to the end face or surface
  gcEndSpecOffsetFromFace = 5,  // to the end face or surface moved back by the distance
  gcEndSpecMidPlane = 6         // end 0 governs: half the distance to each side
};

class GC_API gcEndSpec_c {
 public:
  // One blind end of depth 0.0, no draft (draft direction 1), no end
  // entities, an empty model box.
  gcEndSpec_c();
  // Deletes the two kernel lists; the faces and surfaces named in them,
  // and their bodies, stay alive.
  ~gcEndSpec_c();
  gcEndSpec_c(const gcEndSpec_c&) = delete;

  // Both ends from the arrays (end 1 whatever single says). An end whose
  // entity list has members takes them as its end entities in place of any
  // it had (an empty list keeps what the end had). Message 10177 (severity
  // 2) when end 0, or with single 0 end 1, is of type 4 or 5 without an end
  // entity; the types, distances and entities are stored then, the draft
  // fields are not. Otherwise the draft fields of both ends are stored and
  // the status is empty. `ignored` is not read.
  utStatus_c set(int single, gcEndSpecType_e types[2], double distances[2],
                 gcEntityList_c entities[2], int draftChecks[2], int draftDirs[2],
                 double angles[2], int* ignored);

  // Field accessors. An end index other than 0 or 1 reads 0 (null for
  // getFace) and writes nothing.
  int getSingleEnd() const;
  gcEndSpecType_e getType(int end) const;
  double getDistance(int end) const;
  void setDistance(double distance, int end);
  double getAngle(int end) const;
  void setAngle(double angle, int end);
  int getDraftCheck(int end) const;
  int getDraftDir(int end) const;
  void setDraftDir(int dir, int end);
  int getUseAdjacentFaces(int end) const;
  void setUseAdjacentFaces(int use, int end);
  void setModelBBox(mgBBox_c& box);
  mgBBox_c& getModelBBox();
  // The first end entity of the end; null when it has none.
  gcTopEnt_w* getFace(int end) const;

 private:
  gcEndSpec_c& operator=(const gcEndSpec_c&);
  static bool isEnd(int end) { return end == 0 || end == 1; }

  int singleEnd_ = 1;
  gcEndSpecType_e type_[2] = {gcEndSpecBlind, gcEndSpecBlind};
  double distance_[2] = {0.0, 0.0};
  gcEntityList_c endEntity_[2];
  int draftCheck_[2] = {0, 0};
  int draftDir_[2] = {1, 1};
  double angle_[2] = {0.0, 0.0};
  mgBBox_c modelBox_;
  int useAdjacentFaces_[2] = {0, 0};
};
