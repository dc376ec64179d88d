// Curve entities (classes 3001-3009): the geometry, and for a trimmed curve
// its base entity and range; a base knows the trimmed curves on it, so that
// they follow it when it changes and keep their geometry when it goes.
#pragma once

#include "kernel/src/core/Entity.h"
#include "kernel/src/curve/CurveGeometry.h"

#include <vector>

namespace noxk {

struct CurvePayload : Payload {
  // A trimmed curve holds a Geom_TrimmedCurve over a copy of its base's
  // geometry, rebuilt whenever the base changes.
  Handle(Geom_Curve) geom;
  bool trimmed = false;
  int base = 0;               // trimmed: the base entity, alive while this lives
  double t0 = 0.0, t1 = 0.0;  // trimmed: the range on the base, t0 < t1
  bool keepBase = false;      // trimmed: set by DELSEN for the deletion under way
  // trimmed: the base was made for this piece alone (a private copy the
  // kernel made, or one the caller handed over with
  // NOXK_trimmed_curve_take_base) and goes with it. A base the caller gave
  // to CRTRCU stays the caller's: it outlives the piece and never changes
  // with it.
  bool ownsBase = false;
  std::vector<int, FrustrumAllocator<int>> users;  // untrimmed: trimmed curves on it
  // untrimmed, made by CRSPPC: the points it was interpolated through (three
  // reals each), moved and reversed with the curve; OUSPPC reads them.
  std::vector<double, FrustrumAllocator<double>> through;

  // A new free untrimmed entity with a copy of this curve's geometry (and,
  // for kinds that carry more than geometry, a copy of that as well): what
  // COPYEN, a copied trimmed curve and the private bases build on.
  virtual int freeCopy(Session& s) const;

  int copyEntity(Session& s, const Entity& self, int* newTag) const override;
  int negate(Session& s, Entity& self) override;
  int transform(Session& s, Entity& self, const gp_GTrsf& t) override;
  int sameGeometry(Session& s, const Entity& self, const Entity& other,
                   bool* same) const override;
  void onDelete(Session& s, int selfTag) override;
};

// The curve payload of a live curve entity (and the entity), or null with
// *code set (KERR_bad_tag, KERR_wrong_class).
CurvePayload* findCurve(Session& s, int tag, int* code, Entity** entity = nullptr);

// A new entity for an untrimmed geometry, its class from the kind; a
// Geom_TrimmedCurve becomes a trimmed curve on a new base. For other areas:
// owner is the entity the curve is attached to (0: free).
int newCurveEntity(Session& s, const Handle(Geom_Curve)& g, int owner = 0);

// CRTRCU: a trimmed curve from t0 to t1 on the curve (its base when the
// curve is trimmed); the rules are those of pk_curve.h.
int newTrimmedCurve(Session& s, int curveTag, double t0, double t1, int* tag);

// An untrimmed curve takes new geometry with the same parametrisation (a
// refined knot vector); its trimmed curves are rebuilt on it.
void replaceCurveGeometry(Session& s, Entity& self, CurvePayload& c,
                          const Handle(Geom_Curve)& g);

// Range: [t0, t1] of a trimmed curve, the natural range otherwise.
void curveRange(const CurvePayload& c, double* lo, double* hi);
// Periodic: an untrimmed curve with a periodic parametrisation.
bool isPeriodicCurve(const CurvePayload& c);
bool isClosedCurve(const CurvePayload& c);

// ENPAPC: parameter of the nearest point, within a trimmed curve's range.
int curveParameter(const CurvePayload& c, const gp_Pnt& p, double* t);

}  // namespace noxk
