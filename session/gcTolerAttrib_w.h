// The per-entity tolerance "QJTolerance": one real in field 0 of an
// attribute on an edge, face or vertex.
#pragma once

#include "session/gcAttrib_w.h"

class GC_API gcTolerAttrib_w : public gcAttrib_w {
 public:
  gcTolerAttrib_w() = delete;
  gcTolerAttrib_w(const gcTolerAttrib_w&) = delete;
  gcTolerAttrib_w& operator=(const gcTolerAttrib_w&) = default;

  // Defines "QJTolerance" (class 5801; edges, faces, vertices; one real
  // field); not registered in gc_attribDefMap.
  static gcAttribDef_w* defineAttribute();

  // Keeps the larger of the owner's tolerance and tol: an owner without one
  // gets one only when tol is positive. Returns 1; 0 for an infinite or NaN
  // tol, which changes nothing.
  static int setTolerance(gcTopEnt_w* owner, double tol);
  // Writes tol into the owner's first tolerance attribute; an owner without
  // one is left unchanged. Returns 1; 0 for an infinite or NaN tol, which
  // changes nothing.
  static int resetTolerance(gcTopEnt_w* owner, double tol);
  // 1 when the owner has a tolerance (its value into *out when out is not
  // null), else 0 and *out untouched.
  static int getTolerance(gcTopEnt_w* owner, double* out);
  // Deletes the owner's tolerance attributes; returns how many.
  static int clearTolerance(gcTopEnt_w* owner);

  static gcAttribDef_w* entToleranced_ad;
};
