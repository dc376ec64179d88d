/*
 * Supplies curves and surfaces defined by formulas through six C entry points. fgcrcu and fgcrsu
 * look a key up in a small table, check the real numbers where the shape needs them and hand back
 * an evaluator pointer. fgevcu and fgevsu take that pointer, find it in the same table and let the
 * matching function fill values with the point and its derivatives. fgprcu and fgprsu give
 * parameter ranges for the shapes that have them. Nothing is kept between calls, so the caller
 * passes the same reals each time.
 */
#include "session/fgForeignGeometry.h"

#include <cmath>
#include <cstring>
#include <strings.h>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kFourPi = 4.0 * kPi;

// A slot is three doubles: slot 2 fills values[6] to values[8].
void put(double* values, int slot, double x, double y, double z) {
  values[3 * slot] = x;
  values[3 * slot + 1] = y;
  values[3 * slot + 2] = z;
}

// ------------------------------------------------------------------ curves

// Point and derivatives up to the second; the code says whether more were
// asked for.
void finishCurve(int nderiv, int* ifail) { *ifail = nderiv < 3 ? FG_ok : FG_derivative_too_high; }

// ifail must be tested before this call, because a null argument is reported through it.
bool curveArgsOk(const double* t, const int* nderiv, double* values, int* ifail) {
  if (t && nderiv && values) return true;
  *ifail = FG_bad_numbers;
  return false;
}

// The curve (t, a sin(2 pi t), 0) with a = reals[0]. For a = 2 and t = 0.25 the point is (0.25, 2,
// 0), the first derivative (1, 0, 0) and the second about (0, -78.96, 0).
void evalSine(const int*, const double* reals, FG_eval_any_f*, const double* t,
              const int* nderiv, double* values, int* ifail) {
  if (!ifail || !curveArgsOk(t, nderiv, values, ifail)) return;
  if (!reals) {
    *ifail = FG_bad_numbers;
    return;
  }
  const double a = reals[0];
  const double w = kTwoPi * *t;
  put(values, 0, *t, a * std::sin(w), 0.0);
  if (*nderiv >= 1) put(values, 1, 1.0, kTwoPi * a * std::cos(w), 0.0);
  if (*nderiv >= 2) put(values, 2, 0.0, -kTwoPi * kTwoPi * a * std::sin(w), 0.0);
  finishCurve(*nderiv, ifail);
}

// A circle of radius 1 about z that turns twice and rises by 1 per unit of t: t = 0.125 gives w =
// pi / 2 and the point (0, 1, 0.125). It reads no reals.
void evalHelix(const int*, const double*, FG_eval_any_f*, const double* t, const int* nderiv,
               double* values, int* ifail) {
  if (!ifail || !curveArgsOk(t, nderiv, values, ifail)) return;
  const double w = kFourPi * *t;
  const double c = std::cos(w), s = std::sin(w);
  put(values, 0, c, s, *t);
  if (*nderiv >= 1) put(values, 1, -kFourPi * s, kFourPi * c, 1.0);
  if (*nderiv >= 2) put(values, 2, -kFourPi * kFourPi * c, -kFourPi * kFourPi * s, 0.0);
  finishCurve(*nderiv, ifail);
}

// ---------------------------------------------------------------- surfaces

// A height field z = f(u, v) with its derivatives up to the second.
struct Height {
  // The zero defaults let a shape set just the terms that are not zero.
  double f = 0, fu = 0, fv = 0, fuu = 0, fuv = 0, fvv = 0;
};

// Three bumps and a dip, each an exponential that its own derivatives reuse. At u = v = 2/9, x and
// y are 2, so the first term adds 0.75 to f and nothing to either slope.
Height franke(double u, double v) {
  const double x = 9.0 * u, y = 9.0 * v;
  const double e1 = std::exp(-((x - 2) * (x - 2) + (y - 2) * (y - 2)) / 4.0);
  const double e2 = std::exp(-(x + 1) * (x + 1) / 49.0 - (y + 1) / 10.0);
  const double e3 = std::exp(-((x - 7) * (x - 7) + (y - 3) * (y - 3)) / 4.0);
  const double e4 = std::exp(-(x - 4) * (x - 4) - (y - 7) * (y - 7));
  // The exact partial derivatives (the chain rule brings in d/du = 9 d/dx):
  // 3.375 = 0.75 * 9/2, 0.27551 = 0.75 * 18/49, 2.25 = 0.5 * 9/2, 3.6 = 0.2 * 18, ...
  const double k1 = 0.75 * 4.5, k2 = 0.75 * 18.0 / 49.0, k3 = 0.5 * 4.5, k4 = 0.2 * 18.0;
  Height h;
  h.f = 0.75 * e1 + 0.75 * e2 + 0.5 * e3 - 0.2 * e4;
  h.fu = -k1 * (x - 2) * e1 - k2 * (x + 1) * e2 - k3 * (x - 7) * e3 + k4 * (x - 4) * e4;
  // The exponent of e2 is linear in y, so each v derivative brings a plain factor -9/10: 0.9 here,
  // 0.81 in fvv.
  h.fv = -k1 * (y - 2) * e1 - 0.75 * 0.9 * e2 - k3 * (y - 3) * e3 + k4 * (y - 7) * e4;
  // Product rule: differentiating (x - 2) gives the -k1 * 9 part, differentiating e1 the squared
  // part.
  h.fuu = (k1 * 4.5 * (x - 2) * (x - 2) - k1 * 9.0) * e1 +
          (k2 * 18.0 / 49.0 * (x + 1) * (x + 1) - k2 * 9.0) * e2 +
          (k3 * 4.5 * (x - 7) * (x - 7) - k3 * 9.0) * e3 +
          (k4 * 9.0 - k4 * 18.0 * (x - 4) * (x - 4)) * e4;
  h.fvv = (k1 * 4.5 * (y - 2) * (y - 2) - k1 * 9.0) * e1 + 0.75 * 0.81 * e2 +
          (k3 * 4.5 * (y - 3) * (y - 3) - k3 * 9.0) * e3 +
          (k4 * 9.0 - k4 * 18.0 * (y - 7) * (y - 7)) * e4;
  h.fuv = k1 * 4.5 * (x - 2) * (y - 2) * e1 + k2 * 0.9 * (x + 1) * e2 +
          k3 * 4.5 * (x - 7) * (y - 3) * e3 - k4 * 18.0 * (x - 4) * (y - 7) * e4;
  return h;
}

// Writes (u, v, f) and its derivatives into the tabled slots and sets the
// code. Negative counts ask for the point only.
void writeSurface(double u, double v, const Height& h, int nu, int nv, int layout,
                  double* values, int* ifail) {
  if (nu < 0) nu = 0;
  if (nv < 0) nv = 0;
  // Layout 2 stores a full rectangle, with nu + 1 slots for each v order; otherwise each row is
  // one slot shorter than the one before.
  const bool rectangle = layout == 2;
  put(values, 0, u, v, h.f);
  if (nu >= 1) put(values, 1, 1.0, 0.0, h.fu);
  if (nu >= 2) put(values, 2, 0.0, 0.0, h.fuu);
  if (nv >= 1) put(values, nu + 1, 0.0, 1.0, h.fv);
  // With nu = nv = 1 the rectangle holds the mixed derivative in slot 3; the triangle has it from
  // second order on, in slot 4 for nu = nv = 2.
  if (rectangle ? (nu >= 1 && nv >= 1) : nu >= 2) put(values, nu + 2, 0.0, 0.0, h.fuv);
  // For nu = nv = 2 this is slot 6 in the rectangle and slot 5 in the triangle.
  if (nv >= 2) put(values, rectangle ? 2 * nu + 2 : 2 * nu + 1, 0.0, 0.0, h.fvv);
  // A rectangle with nu = nv = 2 includes mixed terms of order 3 and 4, which are not computed, so
  // it reports too high; the triangle with the same counts is complete. The slots written above
  // stay filled either way.
  const bool tooHigh = rectangle ? nu + nv >= 3 : (nu > 2 || nv > 2);
  *ifail = tooHigh ? FG_derivative_too_high : FG_ok;
}

bool surfaceArgsOk(const double* u, const double* v, const int* nu, const int* nv,
                   const int* layout, double* values, int* ifail) {
  if (u && v && nu && nv && layout && values) return true;
  *ifail = FG_bad_numbers;
  return false;
}

void evalFranke(const int*, const double*, FG_eval_any_f*, const double* u, const double* v,
                const int* nu, const int* nv, const int* layout, double* values, int* ifail) {
  if (!ifail || !surfaceArgsOk(u, v, nu, nv, layout, values, ifail)) return;
  writeSurface(*u, *v, franke(*u, *v), *nu, *nv, *layout, values, ifail);
}

// The plane z = u: its one slope is fu, and the other derivatives stay 0.
void evalIncline(const int*, const double*, FG_eval_any_f*, const double* u, const double* v,
                 const int* nu, const int* nv, const int* layout, double* values, int* ifail) {
  if (!ifail || !surfaceArgsOk(u, v, nu, nv, layout, values, ifail)) return;
  Height h;
  h.f = *u;
  h.fu = 1.0;
  writeSurface(*u, *v, h, *nu, *nv, *layout, values, ifail);
}

// A sine wave in u carried unchanged along v, so fv, fuv and fvv stay 0. Only the amplitude
// reals[0] is used here; the other two reals are range ends.
void evalCorrugated(const int*, const double* reals, FG_eval_any_f*, const double* u,
                    const double* v, const int* nu, const int* nv, const int* layout,
                    double* values, int* ifail) {
  if (!ifail || !surfaceArgsOk(u, v, nu, nv, layout, values, ifail)) return;
  if (!reals) {
    *ifail = FG_bad_numbers;
    return;
  }
  const double a = reals[0];
  const double w = kTwoPi * *u;
  Height h;
  h.f = a * std::sin(w);
  h.fu = kTwoPi * a * std::cos(w);
  h.fuu = -kTwoPi * kTwoPi * a * std::sin(w);
  writeSurface(*u, *v, h, *nu, *nv, *layout, values, ifail);
}

// ------------------------------------------------------------ key lookup

struct CurveShape {
  const char* name;
  FG_eval_curve_f eval;
};
struct SurfaceShape {
  const char* name;
  FG_eval_surface_f eval;
};

// Order matters, as the lookup takes the first match: "SDL/" or an empty key gives the sine curve,
// and the franke surface in the next table.
const CurveShape kCurves[] = {{"SDL/sine", evalSine}, {"SDL/helix", evalHelix}};
const SurfaceShape kSurfaces[] = {
    {"SDL/franke", evalFranke}, {"SDL/incline", evalIncline}, {"SDL/corrugated", evalCorrugated}};

// A function pointer may be held as another function pointer type but not called through it; the
// lookups return the table's typed pointer, so no cast back is needed.
FG_eval_any_f asAny(FG_eval_curve_f f) { return reinterpret_cast<FG_eval_any_f>(f); }
FG_eval_any_f asAny(FG_eval_surface_f f) { return reinterpret_cast<FG_eval_any_f>(f); }

// A key of n characters matches a name that begins with it, ignoring case.
bool keyMatches(const char* key, int n, const char* name) {
  // "sdl/s" matches "SDL/sine" but "SDL/sines" is too long. At most n characters of key are read,
  // so it needs no terminator.
  const int length = static_cast<int>(std::strlen(name));
  if (n > length) return false;
  return n == 0 || strncasecmp(key, name, static_cast<std::size_t>(n)) == 0;
}

// Needs exactly count reals, positive from index first on. With count 2 and first 1, {-1, 5}
// passes and {1, 0} fails.
bool realsAbove0(const int* nreals, const double* reals, int count, int first) {
  if (!nreals || *nreals != count || !reals) return false;
  for (int i = first; i < count; ++i)
    if (!(reals[i] > 0.0)) return false;  // also rejects NaN
  return true;
}

// Only evaluators this file handed out are ever called.
FG_eval_curve_f knownCurve(const FG_eval_any_f* evaluator) {
  if (!evaluator || !*evaluator) return nullptr;
  for (const CurveShape& s : kCurves)
    if (asAny(s.eval) == *evaluator) return s.eval;
  return nullptr;
}

FG_eval_surface_f knownSurface(const FG_eval_any_f* evaluator) {
  if (!evaluator || !*evaluator) return nullptr;
  for (const SurfaceShape& s : kSurfaces)
    if (asAny(s.eval) == *evaluator) return s.eval;
  return nullptr;
}

// A null key is allowed with length 0, since keyMatches then answers before it reads the key.
bool validKey(const char* key, const int* keylen) {
  return keylen && *keylen >= 0 && (*keylen == 0 || key);
}

}  // namespace

extern "C" {

void fgcrcu(const char* key, const int* keylen, const int*, const int*, const int* nreals,
            const double* reals, const int*, FG_eval_any_f* evaluator, int* ifail) {
  if (!ifail) return;
  *ifail = FG_ok;
  if (!evaluator) {
    *ifail = FG_no_evaluator;
    return;
  }
  *evaluator = nullptr;
  *ifail = FG_unknown_key;
  if (!validKey(key, keylen)) return;
  for (const CurveShape& s : kCurves) {
    if (!keyMatches(key, *keylen, s.name)) continue;
    // The first match decides: bad numbers end the search. reals[1] must be positive because it
    // ends the range that fgprcu reports. Evaluators get no count, so this is where the length of
    // reals is checked.
    if (s.eval == evalSine && !realsAbove0(nreals, reals, 2, 1)) {
      *ifail = FG_bad_numbers;
      return;
    }
    *evaluator = asAny(s.eval);
    *ifail = FG_ok;
    return;
  }
}

void fgcrsu(const char* key, const int* keylen, const int*, const int*, const int* nreals,
            const double* reals, const int*, FG_eval_any_f* evaluator, int* ifail) {
  if (!ifail) return;
  *ifail = FG_ok;
  if (!evaluator) {
    *ifail = FG_no_evaluator;
    return;
  }
  *evaluator = nullptr;
  *ifail = FG_unknown_key;
  if (!validKey(key, keylen)) return;
  for (const SurfaceShape& s : kSurfaces) {
    if (!keyMatches(key, *keylen, s.name)) continue;
    // Both range ends, reals[1] and reals[2], must be positive; the amplitude may have any sign.
    if (s.eval == evalCorrugated && !realsAbove0(nreals, reals, 3, 1)) {
      *ifail = FG_bad_numbers;
      return;
    }
    *evaluator = asAny(s.eval);
    *ifail = FG_ok;
    return;
  }
}

void fgevcu(const int* a, const double* reals, FG_eval_any_f* evaluator, const double* t,
            const int* nderiv, double* values, int* ifail) {
  if (!ifail) return;
  *ifail = FG_ok;
  FG_eval_curve_f eval = knownCurve(evaluator);
  if (!eval) {
    *ifail = FG_no_evaluator;
    return;
  }
  // The evaluator sets the final code. Asking for a third derivative gives FG_derivative_too_high,
  // yet the point and first two derivatives are filled.
  eval(a, reals, evaluator, t, nderiv, values, ifail);
}

void fgevsu(const int* a, const double* reals, FG_eval_any_f* evaluator, const double* u,
            const double* v, const int* nu, const int* nv, const int* layout, double* values,
            int* ifail) {
  if (!ifail) return;
  *ifail = FG_ok;
  FG_eval_surface_f eval = knownSurface(evaluator);
  if (!eval) {
    *ifail = FG_no_evaluator;
    return;
  }
  eval(a, reals, evaluator, u, v, nu, nv, layout, values, ifail);
}

// The refusal is set first, so the helix, an unknown pointer and a null output all get it; the
// sine alone has a range, 0 to reals[1].
void fgprcu(const int*, const double* reals, FG_eval_any_f* evaluator, double* range,
            int* flag, int* ifail) {
  if (!ifail) return;
  *ifail = FG_no_parameterisation;
  if (knownCurve(evaluator) != evalSine || !range || !flag) return;
  if (!reals) {
    *ifail = FG_bad_numbers;
    return;
  }
  range[0] = 0.0;
  range[1] = reals[1];
  *flag = 1;
  *ifail = FG_ok;
}

void fgprsu(const int*, const double* reals, FG_eval_any_f* evaluator, double* ranges,
            int* flags, int* ifail) {
  if (!ifail) return;
  *ifail = FG_no_parameterisation;
  if (knownSurface(evaluator) != evalCorrugated || !ranges || !flags) return;
  if (!reals) {
    *ifail = FG_bad_numbers;
    return;
  }
  // Pairs of start and end, u before v: reals {0.5, 4, 10} give ranges {0, 4, 0, 10}.
  ranges[0] = 0.0;
  ranges[1] = reals[1];
  ranges[2] = 0.0;
  ranges[3] = reals[2];
  flags[0] = flags[1] = 1;
  *ifail = FG_ok;
}

}  // extern "C"
