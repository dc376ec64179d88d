// The wrapper in whose terms lists and attributes are written, and the home
// of the queries common to every entity.
#pragma once

#include "session/gcEnt_w.h"

class gcAttribDef_w;
class gcFace_w;
class gcPointerAttrib_w;
class mgPoint_c;
class mgUnitVector_c;
class mgVector_c;
class mgXform_c;

class GC_API gcTopEnt_w : public gcEnt_w {
 public:
  gcTopEnt_w() = delete;
  gcTopEnt_w(const gcTopEnt_w&) = delete;
  gcTopEnt_w& operator=(const gcTopEnt_w&) = default;

  // The topological class (the second code of a chain that starts with
  // 1002), else -1 with a wrong-type trace.
  int identity() const;
  using gcEnt_w::identity;

  static int faceType() { return 5004; }
  static int edgeType() { return 5002; }
  static int coedgeType() { return 5010; }
  static int loopType() { return 5003; }
  static int bodyType() { return 5006; }
  static int shellType() { return 5005; }
  static int vertexType() { return 5001; }
  static int assemblyType() { return 5008; }
  static int noEntType() { return -1; }

  // ------------------------------------------------------ geometric queries
  // The curve kind of a curve (3001..3009), 5002 for an edge; otherwise a
  // wrong-type trace and the last code of a chain of two or three codes
  // (-1 for a shorter chain or a failed query).
  int curveIdentity() const;
  // The point of this entity nearest to p into *closest (required); params
  // (may be null) gets one parameter on a curve, edge or loop, (u, v) on
  // anything else; dist the distance, negative inside a solid; sub the
  // face, edge or vertex the point lies on. 1, or 0 when the kernel fails
  // (nothing written).
  int closestPointOn(const mgPoint_c& p, mgPoint_c* closest, double* params, double* dist,
                     gcTopEnt_w** sub);
  // The nearest points of this entity (p1) and other (p2), their distance
  // (negative when one lies inside a solid of the other) and two parameters
  // each; every output may be null. 1, or 0 when the kernel fails (nothing
  // written).
  int closestApproach(gcTopEnt_w* other, mgPoint_c* p1, mgPoint_c* p2, double* dist,
                      double* params1, double* params2);
  // closestApproach with other (a body or an edge of one) placed by *xform,
  // measured on a moved copy; 0 when the copy or the placed entity cannot
  // be made.
  int closestApproach_Asm(gcTopEnt_w* other, mgPoint_c* p1, mgPoint_c* p2, double* dist,
                          mgXform_c* xform);
  // Clash test of a under xa and b under xb (a null transform places a body
  // where it is). clash := 1 when they share volume; *touch (may be null) :=
  // 1 when they touch. flag non-zero asks for every clash. The number of
  // clash records, 0 when the kernel fails.
  static int topolClash(gcTopEnt_w* a, gcTopEnt_w* b, mgXform_c* xa, mgXform_c* xb, int flag,
                        int& clash, int* touch);
  // Mass properties at the accuracy (<= 0: 0.995): amount (volume, area or
  // length), periphery, centre, mass, inertia (nine reals); null outputs are
  // not asked for. 1, or 0 on failure: "nothing to measure" zeroes amount,
  // mass and periphery; another code goes to *failure, or to the kernel
  // error report when failure is null.
  int calcMprop(double* amount, double accuracy, double* periphery, mgPoint_c* centre,
                double* mass, double* inertia, int* failure) const;
  // Where p lies: 1 inside, 2 outside, 3 on the boundary or unknown.
  int isPointOn(const mgPoint_c& p);
  // On a face or an edge: the point furthest along d1 into *out, ties
  // broken along d2 (null: any unit normal of d1), then d3 (null: d1 x d2);
  // the vertex, edge or face where it lies. Null, with *out unchanged, on
  // failure or for another entity.
  gcTopEnt_w* findExtremePoint(const mgVector_c& d1, mgPoint_c* out, const mgVector_c* d2,
                               const mgVector_c* d3) const;
  // Of the faces of this edge (or, for anything else, of this vertex), those
  // on which *exclude (when given) does not lie within 1e-6, the one whose
  // normal at p (a plane's own normal) is most nearly parallel or opposite
  // to dir; the first of equals. Null when no face is left.
  gcFace_w* getExtremeAngleFace(const mgPoint_c& p, const mgUnitVector_c& dir,
                                mgPoint_c* exclude);
  // Among this entity's attributes of def, the first holding the pointer
  // value and, when index is not -1, standing at that position of the list;
  // null when none.
  gcPointerAttrib_w* getAttribPointer(gcAttribDef_w* def, void* value, int index);
  void dumpAllAttrib() {}
  // ------------------------------------------------ end of geometric queries
};

// The trace hook for wrong-type texts; it does nothing.
GC_API void gc_reportMessage(const char* text);

// The kernel query behind closestPointOn: closest point (required),
// params[2] (required), distance and sub-entity (may be null); 1, or 0 when
// the kernel fails.
GC_INTERNAL int gc_closestPointOnEntity(gcTopEnt_w* entity, const mgPoint_c* p,
                                        mgPoint_c* closest, double* params, double* dist,
                                        gcTopEnt_w** sub);
