// Surface entities (classes 4001-4011): the geometry and, for a revolved
// surface made over part of a turn, that angle range. Extruded, revolved and
// offset surfaces hand out their profile or base as entities of their own,
// made on first request and owned by the surface; a transform or reversal
// of the surface deletes them, and the next request makes them afresh.
#pragma once

#include "kernel/src/core/Entity.h"

#include <Geom_Surface.hxx>

class gp_Pnt;

namespace noxk {

struct SurfacePayload : Payload {
  Handle(Geom_Surface) geom;  // never a Geom_RectangularTrimmedSurface
  bool uTrimmed = false;      // revolved over [u0, u1] only
  double u0 = 0.0, u1 = 0.0;
  int child = 0;              // profile curve or base surface entity, 0 until asked
  int childBase = 0;          // the base of a trimmed profile, owned here too

  void dropChildren(Session& s);
  void ownedTags(std::vector<int>& out) const override;
  int copyEntity(Session& s, const Entity& self, int* newTag) const override;
  int negate(Session& s, Entity& self) override;
  int transform(Session& s, Entity& self, const gp_GTrsf& t) override;
};

// The surface payload of a live surface entity (and the entity), or null
// with *code set (KERR_bad_tag, KERR_wrong_class).
SurfacePayload* findSurface(Session& s, int tag, int* code, Entity** entity = nullptr);

// Class token of a surface geometry (4001-4011).
int classOfSurface(const Handle(Geom_Surface)& g);

// A new surface entity over g (no copy); owner is the entity it is attached
// to (0: free). Callers pass untrimmed geometry.
int newSurfaceEntity(Session& s, const Handle(Geom_Surface)& g, int owner = 0);

// The parameter box as reported to callers: infinite directions are clamped
// to +-KSURF_half_range; a trimmed revolved surface gives its angle range.
void surfaceBox(const SurfacePayload& p, double* u0, double* u1, double* v0, double* v1);
bool isUPeriodicSurface(const SurfacePayload& p);
bool isVPeriodicSurface(const SurfacePayload& p);

// Parameters of the surface point nearest to p, periodic parameters brought
// into their range (the seam reports the start). KERR_geometry_failure when
// no foot is found.
int surfaceParameters(const SurfacePayload& sp, const gp_Pnt& p, double* u, double* v);

// The profile (extruded, revolved) or base (offset) entity of the surface,
// made on first request; 0 with *code set for other kinds.
int childEntity(Session& s, Entity& self, SurfacePayload& p, int* code);

}  // namespace noxk
