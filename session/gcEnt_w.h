// The root of every entity wrapper. A wrapper has no data and no virtual
// functions: `this` is the kernel tag of the entity and null is the null
// tag. Wrappers are never constructed, copied or dereferenced; any wrapper
// converts to any other by pointer conversion.
#pragma once

#include "platform/CString.h"
#include "session/gcExport.h"
#include "session/gcTag.h"

class gcBody_w;

class GC_API gcEnt_w {
 public:
  gcEnt_w() = delete;
  gcEnt_w(const gcEnt_w&) = delete;
  gcEnt_w& operator=(const gcEnt_w&) = default;

  int tag() const { return gc_tagOf(this); }

  // 1 when the tag names a live entity of the session; 0 for null.
  int isValid() const;
  int isNull() const { return tag() == 0; }
  // Deletes the entity (a body through gcBody_w::destroy); nothing for a
  // null or dead tag.
  void destroy();
  // level -1: the entity's class; otherwise the code at that position of the
  // type chain; -1 when there is none.
  int identity(int level) const;
  // 1 when the token is in the entity's type chain.
  int isType(int token) const;
  int isEdge() const;
  int isFace() const;
  int isBody() const;
  // Kernel check with option bits (0xFFF: full check); the first fault token
  // that counts (13829 and 13812 do not), 0 when none; `faulty` (may be
  // null) gets that fault's entity. When the kernel cannot make the check
  // (a null or dead tag, an entity it does not check), its failure code.
  int genericCheck(int flags, gcEnt_w** faulty) const;
  // The kernel identifier, stable in a copy of the part; 0 when none.
  int getNodeId() const;
  // A readable name of the entity's class ("face", "Unknown Type", ...).
  CString getName() const;

  static int goemetryType() { return 1001; }
  static int topologyType() { return 1002; }
  static int assocDataType() { return 1003; }
  static int pointType() { return 2001; }
  static int curveType() { return 2002; }
  static int surfaceType() { return 2003; }
  static int xformType() { return 2004; }
  static int lineType() { return 3001; }
  static int circleType() { return 3002; }
  static int ellipseType() { return 3003; }
  static int intersectionType() { return 3004; }
  static int splineCurveType() { return 3005; }
  static int surfaceParametricType() { return 3006; }
  static int trimmedType() { return 3009; }
  static int planeType() { return 4001; }
  static int cylinderType() { return 4002; }
  static int coneType() { return 4003; }
  static int sphereType() { return 4004; }
  static int torusType() { return 4005; }
  static int splineSurfType() { return 4006; }
  static int blendingType() { return 4007; }
  static int offsetType() { return 4008; }
  static int extruType() { return 4009; }
  static int revolvedType() { return 4010; }
  static int foreignType() { return 4011; }
  static int vertexType() { return 5001; }
  static int edgeType() { return 5002; }
  static int loopType() { return 5003; }
  static int faceType() { return 5004; }
  static int shellType() { return 5005; }
  static int bodyType() { return 5006; }
  static int instanceType() { return 5007; }
  static int assemblyType() { return 5008; }
  static int coedgeType() { return 5010; }
  static int attriType() { return 6001; }
  static int listType() { return 6002; }
  static int attriDefType() { return 6003; }
  static int unknownType() { return -1; }
};

// A new minimum body (CRMINO) into *body, and into *body2 too when the kernel
// succeeded; *ifail gets the kernel's code. The caller owns the body.
GC_API void gc_makeMinimumBody(gcBody_w** body, gcBody_w** body2, int* ifail);
