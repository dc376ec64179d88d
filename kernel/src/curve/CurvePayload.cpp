#include "kernel/src/curve/CurvePayload.h"


#include "kernel/api/nox_tokens.h"
#include "kernel/src/core/Attrib.h"
#include "kernel/src/core/Session.h"

#include <Geom_Line.hxx>
#include <gp_GTrsf.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>

#include <algorithm>
#include <cmath>
#include <memory>

namespace noxk {

namespace {

// Parameter resolution: pieces shorter than this are points, and range
// checks allow this much rounding.
constexpr double kParamTol = 1e-9;

Handle(Geom_Curve) copyOf(const Handle(Geom_Curve)& g) {
  return Handle(Geom_Curve)::DownCast(g->Copy());
}

CurvePayload* payloadOf(Session& s, int tag, Entity** e = nullptr) {
  Entity* found = s.entities().find(tag);
  if (e) *e = found;
  if (!found || !found->data) return nullptr;
  // The exact type first: the cast is what a point evaluation would pay most for.
  if (CurvePayload* exact = exactPayloadOf<CurvePayload>(found)) return exact;
  return found->as<CurvePayload>();
}

void dropUser(CurvePayload& base, int user) {
  auto& u = base.users;
  u.erase(std::remove(u.begin(), u.end(), user), u.end());
}

// The trimmed curve t after its base's parameters moved by m: the same
// point set, its range sorted again (a reversal turns it round) and, on a
// periodic base, started within the base's range.
void remapTrim(CurvePayload& t, const CurvePayload& base, const ParamMap& m) {
  double a = m(t.t0), b = m(t.t1);
  if (a > b) std::swap(a, b);
  double lo, hi;
  naturalRange(base.geom, &lo, &hi);
  if (isPeriodicCurve(base)) {
    double period = hi - lo;
    double shift = std::floor((a - lo) / period) * period;
    a -= shift;
    b -= shift;
  } else if (!base.geom->IsKind(STANDARD_TYPE(Geom_Line))) {
    a = std::max(a, lo);
    b = std::min(b, hi);
  }
  t.t0 = a;
  t.t1 = b;
  t.geom = new Geom_TrimmedCurve(base.geom, a, b, Standard_True, Standard_False);
}

// The base takes new geometry; its class may change (a circle stretched
// into an ellipse) and its trimmed curves follow.
void replaceBaseGeometry(Session& s, Entity& be, CurvePayload& base,
                         const Handle(Geom_Curve)& g, const ParamMap& m) {
  base.geom = g;
  be.cls = classOfGeometry(g);
  for (int u : base.users)
    if (CurvePayload* tp = payloadOf(s, u)) remapTrim(*tp, base, m);
}

// Reversal or transform of a trimmed curve: on its base when the base is
// free and carries nothing else, else on a private changed copy, so that
// other trimmed curves on the base and topology using it stay as they are.
template <class Change>
int changeTrimmed(Session& s, Entity& self, CurvePayload& t, Change change) {
  Entity* be = nullptr;
  CurvePayload* base = payloadOf(s, t.base, &be);
  if (!base) return KERR_internal;
  ParamMap m;
  int code = KERR_ok;
  Handle(Geom_Curve) g = change(base->geom, &m, &code);
  if (g.IsNull()) return code;
  if (t.ownsBase && be->owner == 0 && base->users.size() == 1) {
    replaceBaseGeometry(s, *be, *base, g, m);
    return KERR_ok;
  }
  int fresh = newCurveEntity(s, g);
  CurvePayload* np = payloadOf(s, fresh);
  try {
    np->users.push_back(self.tag);
  } catch (...) {
    s.entities().destroy(s, fresh);
    throw;
  }
  dropUser(*base, self.tag);
  // An old base of its own, now used by nothing, would be left behind.
  if (t.ownsBase && be->owner == 0 && base->users.empty()) s.entities().destroy(s, t.base);
  t.base = fresh;
  t.ownsBase = true;
  remapTrim(t, *np, m);
  return KERR_ok;
}

}  // namespace

CurvePayload* findCurve(Session& s, int tag, int* code, Entity** entity) {
  Entity* e = nullptr;
  CurvePayload* c = payloadOf(s, tag, &e);
  if (entity) *entity = e;
  *code = !e ? KERR_bad_tag : (c ? KERR_ok : KERR_wrong_class);
  return c;
}

int newCurveEntity(Session& s, const Handle(Geom_Curve)& g, int owner) {
  if (auto tc = Handle(Geom_TrimmedCurve)::DownCast(g)) {
    int base = newCurveEntity(s, tc->BasisCurve(), owner);
    int tag = 0;
    int code = KERR_internal;
    try {
      code = newTrimmedCurve(s, base, tc->FirstParameter(), tc->LastParameter(), &tag);
    } catch (...) {
      s.entities().destroy(s, base);
      throw;
    }
    if (code != KERR_ok) {
      s.entities().destroy(s, base);
      return 0;
    }
    payloadOf(s, tag)->ownsBase = true;
    s.entities().find(tag)->owner = owner;
    return tag;
  }
  auto p = std::make_unique<CurvePayload>();
  p->geom = g;
  return s.entities().create(classOfGeometry(g), std::move(p), owner).tag;
}

int newTrimmedCurve(Session& s, int curveTag, double t0, double t1, int* tag) {
  int code = KERR_ok;
  CurvePayload* c = findCurve(s, curveTag, &code);
  if (!c) return code;
  int baseTag = c->trimmed ? c->base : curveTag;
  CurvePayload* base = payloadOf(s, baseTag);
  if (!base) return KERR_internal;
  if (!std::isfinite(t0) || !std::isfinite(t1)) return KERR_bad_argument;
  double lo, hi;
  naturalRange(base->geom, &lo, &hi);
  if (isPeriodicCurve(*base)) {
    // t0 > t1 runs forward across the seam.
    double period = hi - lo;
    if (t1 < t0) t1 += std::ceil((t0 - t1) / period) * period;
    if (t1 - t0 > period + kParamTol) return KERR_bad_argument;
  } else {
    if (t1 < t0) return KERR_bad_argument;
    if (!base->geom->IsKind(STANDARD_TYPE(Geom_Line))) {
      if (t0 < lo - kParamTol || t1 > hi + kParamTol) return KERR_bad_argument;
      t0 = std::max(t0, lo);
      t1 = std::min(t1, hi);
    }
  }
  if (t1 - t0 < kParamTol) return KERR_bad_argument;
  auto p = std::make_unique<CurvePayload>();
  p->trimmed = true;
  p->base = baseTag;
  p->t0 = t0;
  p->t1 = t1;
  p->geom = new Geom_TrimmedCurve(base->geom, t0, t1, Standard_True, Standard_False);
  base->users.reserve(base->users.size() + 1);
  Entity& e = s.entities().create(PK_CLASS_trcurve, std::move(p));
  base->users.push_back(e.tag);
  *tag = e.tag;
  return KERR_ok;
}

void replaceCurveGeometry(Session& s, Entity& self, CurvePayload& c,
                          const Handle(Geom_Curve)& g) {
  replaceBaseGeometry(s, self, c, g, ParamMap{});
}

void curveRange(const CurvePayload& c, double* lo, double* hi) {
  if (c.trimmed) {
    *lo = c.t0;
    *hi = c.t1;
    return;
  }
  naturalRange(c.geom, lo, hi);
}

bool isPeriodicCurve(const CurvePayload& c) { return !c.trimmed && c.geom->IsPeriodic(); }

bool isClosedCurve(const CurvePayload& c) {
  if (c.trimmed) {
    auto tc = Handle(Geom_TrimmedCurve)::DownCast(c.geom);
    const Handle(Geom_Curve)& b = tc->BasisCurve();
    if (b->IsPeriodic() && std::fabs(c.t1 - c.t0 - b->Period()) <= kParamTol) return true;
    return tc->StartPoint().Distance(tc->EndPoint()) <= Precision::Confusion();
  }
  if (c.geom->IsKind(STANDARD_TYPE(Geom_Line))) return false;
  return c.geom->IsClosed();
}

int curveParameter(const CurvePayload& c, const gp_Pnt& p, double* t) {
  if (!c.trimmed) return nearestParameter(c.geom, p, t);
  auto tc = Handle(Geom_TrimmedCurve)::DownCast(c.geom);
  return nearestParameterOnPiece(tc->BasisCurve(), p, c.t0, c.t1, t);
}

// ------------------------------------------------------------------ entity

int CurvePayload::freeCopy(Session& s) const { return newCurveEntity(s, copyOf(geom)); }

int CurvePayload::copyEntity(Session& s, const Entity& self, int* newTag) const {
  if (!trimmed) {
    int tag = freeCopy(s);
    copyAttributesOrUndo(s, self.tag, tag);
    s.entities().find(tag)->identifier = self.identifier;
    payloadOf(s, tag)->through = through;
    *newTag = tag;
    return KERR_ok;
  }
  // A copied trimmed curve gets its own copy of the base.
  CurvePayload* b = payloadOf(s, base);
  if (!b) return KERR_internal;
  int baseCopy = b->freeCopy(s);
  int tag = 0;
  int code = KERR_internal;
  try {
    code = newTrimmedCurve(s, baseCopy, t0, t1, &tag);
    if (code == KERR_ok) {
      payloadOf(s, tag)->ownsBase = true;
      copyAttributes(s, base, baseCopy);
      copyAttributes(s, self.tag, tag);
    }
  } catch (...) {
    if (tag) s.entities().destroy(s, tag);  // takes the base copy along
    else s.entities().destroy(s, baseCopy);
    throw;
  }
  if (code != KERR_ok) {
    s.entities().destroy(s, baseCopy);
    return code;
  }
  s.entities().find(tag)->identifier = self.identifier;
  *newTag = tag;
  return KERR_ok;
}

int CurvePayload::negate(Session& s, Entity& self) {
  // Attached geometry changes with its topology, never on its own.
  if (self.owner != 0) return KERR_bad_argument;
  auto reverse = [](const Handle(Geom_Curve)& g, ParamMap* m, int*) {
    return reversedGeometry(g, m);
  };
  if (trimmed) return changeTrimmed(s, self, *this, reverse);
  ParamMap m;
  int code = KERR_ok;
  replaceBaseGeometry(s, self, *this, reverse(geom, &m, &code), m);
  // The points run the other way with it.
  const std::size_t np = through.size() / 3;
  for (std::size_t i = 0; i < np / 2; ++i)
    for (std::size_t k = 0; k < 3; ++k) std::swap(through[3 * i + k], through[3 * (np - 1 - i) + k]);
  return KERR_ok;
}

int CurvePayload::transform(Session& s, Entity& self, const gp_GTrsf& t) {
  if (self.owner != 0) return KERR_bad_argument;
  auto map = [&t](const Handle(Geom_Curve)& g, ParamMap* m, int* code) {
    return transformedGeometry(g, t, m, code);
  };
  if (trimmed) return changeTrimmed(s, self, *this, map);
  ParamMap m;
  int code = KERR_ok;
  Handle(Geom_Curve) g = map(geom, &m, &code);
  if (g.IsNull()) return code;
  replaceBaseGeometry(s, self, *this, g, m);
  for (std::size_t i = 0; i + 3 <= through.size(); i += 3) {
    gp_XYZ p(through[i], through[i + 1], through[i + 2]);
    t.Transforms(p);
    through[i] = p.X(), through[i + 1] = p.Y(), through[i + 2] = p.Z();
  }
  return KERR_ok;
}

int CurvePayload::sameGeometry(Session& s, const Entity&, const Entity& other,
                               bool* same) const {
  auto* o = dynamic_cast<const CurvePayload*>(other.data.get());
  *same = false;
  if (!o || o->trimmed != trimmed) return KERR_ok;
  if (!trimmed) {
    *same = sameGeometryValue(geom, o->geom);
    return KERR_ok;
  }
  CurvePayload* b = payloadOf(s, base);
  CurvePayload* ob = payloadOf(s, o->base);
  *same = b && ob && std::fabs(t0 - o->t0) <= kParamTol && std::fabs(t1 - o->t1) <= kParamTol &&
          sameGeometryValue(b->geom, ob->geom);
  return KERR_ok;
}

void CurvePayload::onDelete(Session& s, int selfTag) {
  if (trimmed) {
    Entity* be = nullptr;
    CurvePayload* b = payloadOf(s, base, &be);
    if (!b) return;
    dropUser(*b, selfTag);
    // A free base made for this piece alone goes with it; the caller's own
    // curve stays.
    if (!keepBase && ownsBase && be->owner == 0 && b->users.empty())
      s.entities().destroy(s, base);
    return;
  }
  // The base goes first: each trimmed curve on it keeps its geometry on a
  // private copy, so that it still has a live base.
  while (!users.empty()) {
    int u = users.back();
    CurvePayload* up = payloadOf(s, u);
    if (up) {
      int fresh = freeCopy(s);
      try {
        payloadOf(s, fresh)->users.push_back(u);
      } catch (...) {
        s.entities().destroy(s, fresh);
        throw;
      }
      up->base = fresh;
      up->ownsBase = true;
    }
    users.pop_back();
  }
}

}  // namespace noxk
