// INSUSU: the curves where two surfaces meet, as trimmed curves on free
// bases; lines are held to a box so that every curve has ends.
#include <GeomAPI_IntSS.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "kernel/api/pk_surface_intersect.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/curve/CurvePayload.h"
#include "kernel/src/lists/ListPayload.h"
#include "kernel/src/surface/SurfacePayload.h"

using noxk::Session;

namespace {

// Half the side of the box used when the caller gives none. It bounds lines only; other curves
// keep their own parameter range.
constexpr double kFarAway = 1e6;

struct Box {
  double lo[3] = {-kFarAway, -kFarAway, -kFarAway};
  double hi[3] = {kFarAway, kFarAway, kFarAway};
};

// Applies the options in order, so a later box replaces an earlier one. With nopts 0 both arrays
// may be null and the default box stands. A box is a list of six reals, the low corner and then
// the high one; equal corners are accepted, crossed ones are not.
int readBox(Session& s, int nopts, const int* opts, const PK_ENTITY_t* values, Box* box) {
  if (nopts < 0 || (nopts > 0 && (!opts || !values))) return KERR_bad_argument;
  for (int i = 0; i < nopts; ++i) {
    if (opts[i] != SUSU_box) return KERR_bad_argument;
    int code = KERR_ok;
    noxk::ListPayload* l = noxk::findList(s, values[i], LIST_TYPE_real, &code);
    if (!l) return code;
    if (l->reals.size() != 6) return KERR_bad_argument;
    for (int k = 0; k < 3; ++k) {
      const double a = l->reals[k], b = l->reals[3 + k];
      if (!std::isfinite(a) || !std::isfinite(b) || a > b) return KERR_bad_argument;
      box->lo[k] = a;
      box->hi[k] = b;
    }
  }
  return KERR_ok;
}

// The parameters where the line is inside the box; false when it misses.
bool clipLine(const gp_Lin& line, const Box& box, double* t0, double* t1) {
  // Starts with the whole line and narrows [lo, hi] by the pair of box planes across each axis. A
  // line through the origin along +X in the default box is cut by the X planes alone, giving -1e6
  // to 1e6.
  double lo = -std::numeric_limits<double>::infinity(), hi = -lo;
  const gp_Pnt o = line.Location();
  const gp_Dir d = line.Direction();
  const double oc[3] = {o.X(), o.Y(), o.Z()}, dc[3] = {d.X(), d.Y(), d.Z()};
  for (int k = 0; k < 3; ++k) {
    // Nearly parallel to this pair of planes: dividing would blow up, so the line is either
    // between them all along or misses the box.
    if (std::abs(dc[k]) < 1e-15) {
      if (oc[k] < box.lo[k] || oc[k] > box.hi[k]) return false;
      continue;
    }
    double a = (box.lo[k] - oc[k]) / dc[k], b = (box.hi[k] - oc[k]) / dc[k];
    // A negative direction component meets the high plane first.
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
  }
  // An empty overlap leaves hi below lo, and a line that only grazes a corner leaves next to
  // nothing; both count as a miss.
  if (!(hi - lo > Precision::Confusion())) return false;
  *t0 = lo;
  *t1 = hi;
  return true;
}

}  // namespace

extern "C" {

// The outputs run in step: the i-th tag in curves has its two end parameters at 2i and 2i + 1 in
// ranges and its class at i in kinds. Surfaces that do not meet give three empty lists and a count
// of 0.
void INSUSU(const PK_ENTITY_t* a, const PK_ENTITY_t* b, const int* nopts, const int* opts,
            const PK_ENTITY_t* values, PK_ENTITY_t* curves, PK_ENTITY_t* ranges,
            PK_ENTITY_t* kinds, int* count, int* ifail) {
  NOXK_KI_ENTRY("INSUSU", ifail, true, [&]() -> int {
    if (!a || !b || !nopts || !curves || !ranges || !kinds || !count) return KERR_null_argument;
    *curves = *ranges = *kinds = 0;
    *count = 0;
    Session& s = Session::get();
    int code = KERR_ok;
    noxk::SurfacePayload* sa = noxk::findSurface(s, *a, &code);
    if (!sa) return code;
    noxk::SurfacePayload* sb = noxk::findSurface(s, *b, &code);
    if (!sb) return code;
    Box box;
    if (int c = readBox(s, *nopts, opts, values, &box)) return c;
    GeomAPI_IntSS inter(sa->geom, sb->geom, Precision::Confusion());
    if (!inter.IsDone()) return KERR_geometry_failure;
    std::vector<int> made, tags, classes;
    std::vector<double> params;
    try {
      for (int i = 1; i <= inter.NbLines(); ++i) {
        Handle(Geom_Curve) c = inter.Line(i);
        while (auto t = Handle(Geom_TrimmedCurve)::DownCast(c)) c = t->BasisCurve();
        double t0 = c->FirstParameter(), t1 = c->LastParameter();
        if (auto line = Handle(Geom_Line)::DownCast(c)) {
          if (!clipLine(line->Lin(), box, &t0, &t1)) continue;
        } else if (Precision::IsInfinite(t0) || Precision::IsInfinite(t1)) {
          continue;  // an unbounded curve other than a line has no ends to give
        }
        const int base = noxk::newCurveEntity(s, c);
        made.push_back(base);
        int piece = 0;
        if (int e = noxk::newTrimmedCurve(s, base, t0, t1, &piece)) {
          // Earlier pieces go as well as this base, so a failure hands out nothing; the three
          // output tags are still 0 here.
          for (int t : made) s.entities().destroy(s, t);
          return e;
        }
        // The base goes with the piece, so that deleting what is handed out
        // leaves nothing behind.
        if (noxk::CurvePayload* pc = noxk::findCurve(s, piece, &code)) pc->ownsBase = true;
        // From here the piece stands for its base in made, so a later cleanup destroys the piece
        // and does not name the base a second time.
        made.pop_back();
        made.push_back(piece);
        tags.push_back(piece);
        // The class reported is that of the base, which tells what sort of curve it is; the
        // piece's own class would only say that it is trimmed.
        noxk::Entity* be = s.entities().find(base);
        classes.push_back(be ? be->cls : 0);
        params.insert(params.end(), {t0, t1});
      }
      *curves = noxk::newIntList(s, LIST_TYPE_tag, tags, &made);
      *ranges = noxk::newRealList(s, params, &made);
      *kinds = noxk::newIntList(s, LIST_TYPE_int, classes, &made);
    } catch (...) {
      for (int t : made) s.entities().destroy(s, t);
      *curves = *ranges = *kinds = 0;
      throw;
    }
    *count = static_cast<int>(tags.size());
    return KERR_ok;
  });
}

}  // extern "C"
