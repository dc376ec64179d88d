// Curves, points and transforms.
//
// Curve kinds: line 3001, circle 3002, ellipse 3003, trimmed curve 3009 (and
// the kinds other areas add, which every reader and evaluator here takes).
// Parameters (one parametrisation serves the six-letter and the PK_ calls):
//   line     distance along its unit direction from the root point; range
//            +-KCURVE_line_half_range (the line itself is unbounded)
//   circle   angle in radians about the normal, counter-clockwise, from the
//            reference direction OUTCUR reports; range [0, 2 pi], periodic
//   ellipse  c + R cos t major + r sin t minor (minor = normal x major);
//            range [0, 2 pi], periodic
//   trimmed  the parameters of its base; range [t0, t1], t0 < t1, never
//            periodic (a piece across the seam of a periodic base has t1
//            beyond the base's range end)
// A trimmed curve's base is never trimmed. CRTRCU uses the curve it is given
// as the base (no copy), so several trimmed curves can share one base, and
// that base stays the caller's: deleting the trimmed curve leaves it alive.
// A base of the trimmed curve's own (a private copy the kernel made, or a
// curve the caller handed over with NOXK_trimmed_curve_take_base) goes with
// it under DELENT when it is free (not attached to topology) and nothing else
// uses it; DELSEN deletes the trimmed curve alone. A base deleted while
// trimmed curves use it leaves each of them a private copy, so OUTRCU always
// names a live base. NEGENT and APPTRA on a trimmed curve act on its base
// when that base is its own, free and used by it alone, else they move it
// onto a changed private copy (the caller's base never changes under it);
// NEGENT and APPTRA on a base carry its trimmed curves along (their point
// sets follow the base).
//
// Every call fails with KERR_null_argument for a missing pointer, KERR_bad_tag
// for a dead tag, KERR_wrong_class for an entity of another class, and then
// writes 0 to a tag output and leaves every other output untouched.
#pragma once

#include "kernel/api/nox_kernel.h"

extern "C" {

typedef int PK_CURVE_t;
typedef int PK_POINT_t;
typedef int PK_TRANSF_t;

typedef struct PK_INTERVAL_s {
  double value[2];
} PK_INTERVAL_t;

typedef struct PK_POINT_sf_s {
  double position[3];
} PK_POINT_sf_t;

// Row by row, acting on column vectors (x, y, z, 1): the image of p is
// (M[0..2][0..2] p + M[0..2][3]) / M[3][3]. M[3][0..2] must be 0.
typedef struct PK_TRANSF_sf_s {
  double matrix[4][4];
} PK_TRANSF_sf_t;

// ----------------------------------------------------------- curve makers
// Line through root[3] along direction[3] (any length, made unit); parameter 0
// at the root. KERR_bad_argument when |direction| < 1e-12 or a value is not finite.
NOXK_API void CRLICU(const double* root, const double* direction, PK_ENTITY_t* line,
                     int* ifail);
// Full circle about centre[3], normal[3] (made unit), *radius; reference
// direction as OUTCUR reports (normal +z gives +x). KERR_bad_argument when
// *radius <= 1e-7 or |normal| < 1e-12.
NOXK_API void CRCICU(const double* centre, const double* normal, const double* radius,
                     PK_ENTITY_t* circle, int* ifail);
// Full ellipse about centre[3], normal[3], major radius along major_dir[3] (its
// part normal to the normal, made unit; parameter 0 there), minor radius.
// KERR_bad_argument unless *major_radius >= *minor_radius > 1e-7 and major_dir
// is not parallel to the normal.
NOXK_API void CRELCU(const double* centre, const double* normal, const double* major_radius,
                     const double* major_dir, const double* minor_radius,
                     PK_ENTITY_t* ellipse, int* ifail);
// Trimmed curve from *t0 to *t1 on *curve (on its base when *curve is
// trimmed), which it shares. On a periodic base t0 > t1 runs forward across
// the seam: t1 is read as t1 + k period, the smallest above t0; t0 is kept as
// given. KERR_bad_argument when the piece is shorter than 1e-9, longer than a
// period, t0 > t1 on a non-periodic base, or outside a bounded base's range.
NOXK_API void CRTRCU(const PK_ENTITY_t* curve, const double* t0, const double* t1,
                     PK_ENTITY_t* trimmed, int* ifail);

// The trimmed curve takes its base as its own: a curve the caller made for
// this piece alone then goes with it (see above). KERR_wrong_class for a
// curve that is not trimmed.
NOXK_API PK_ERROR_code_t NOXK_trimmed_curve_take_base(PK_ENTITY_t trimmed);

// ---------------------------------------------------------- curve readers
// Range[2], the two form tokens forms[2] (TOKEN_FORM_periodic or
// TOKEN_FORM_not_periodic, then TOKEN_FORM_closed or TOKEN_FORM_open) and the
// list of further form tokens: *further receives 0, as no curve here has any
// (no list is made, so the caller has nothing to delete).
NOXK_API void ENCUPA(const PK_ENTITY_t* curve, double* range, int* forms, int* further,
                     int* ifail);
// *type = the curve's class; data[KCURVE_OUTCUR_SIZE] (zero beyond what the
// kind fills): line root[0..2], unit direction[3..5]; circle centre[0..2],
// unit normal[3..5], unit reference direction[6..8], radius[9]; ellipse
// centre[0..2], unit normal[3..5], unit major direction[6..8], unit minor
// direction[9..11], major radius[12], minor radius[13]; other kinds: nothing.
NOXK_API void OUTCUR(const PK_ENTITY_t* curve, int* type, double* data, int* ifail);
// Of a trimmed curve: its base (alive while the trimmed curve lives), start[3]
// and end[3] points and params[2] = (t0, t1) as its range. KERR_wrong_class
// for a curve that is not trimmed.
NOXK_API void OUTRCU(const PK_ENTITY_t* trimmed, PK_ENTITY_t* base, double* start,
                     double* end, double* params, int* ifail);
// Position and *nderiv (0..3) derivatives at *t into values[3 (nderiv + 1)];
// any t (a trimmed curve evaluates its base). KERR_bad_argument for another count.
NOXK_API void ENPOPC(const PK_ENTITY_t* curve, const double* t, const int* nderiv,
                     double* values, int* ifail);
// Parameter of the point of the curve nearest to point[3]: on a periodic
// curve in [start, end), on a trimmed curve within its range. KERR_geometry_failure
// when every point is equally near (a circle's axis).
NOXK_API void ENPAPC(const PK_ENTITY_t* curve, const double* point, double* t, int* ifail);
// *same = 1 when the two entities (curves or points) have the same kind,
// geometry and parametrisation within 1e-9, else 0 (different kinds give 0,
// not a failure). KERR_wrong_class for entities that are not geometry.
NOXK_API void ENEQGE(const PK_ENTITY_t* first, const PK_ENTITY_t* second, int* same,
                     int* ifail);
// Deletes one piece of geometry (curve, point, transform) alone: a trimmed
// curve's base stays. KERR_wrong_class for other entities.
NOXK_API void DELSEN(const PK_ENTITY_t* entity, int* ifail);

// --------------------------------------------------- PK_ curve interface
// Position and n_derivs (0..3) derivatives at the PK_ parameter t into
// p[3 (n_derivs + 1)]. KERR_bad_argument for another count.
NOXK_API PK_ERROR_code_t PK_CURVE_eval(PK_CURVE_t curve, double t, int n_derivs, double* p);
// The range in PK_ parameters (ENCUPA's range, converted).
NOXK_API PK_ERROR_code_t PK_CURVE_ask_interval(PK_CURVE_t curve, PK_INTERVAL_t* interval);
// The smallest radius of curvature of the curve over the interval (in its
// parameters): *n 1 with the radius, the point (3 reals) and the parameter
// where it is found, or *n 0 with nothing written for a curve straight there
// (a line). A circle answers its radius at the interval's start; other kinds
// are sampled and the largest curvature refined. KERR_bad_argument for an
// interval that is not finite or runs backwards.
NOXK_API PK_ERROR_code_t PK_CURVE_find_min_radius(PK_CURVE_t curve, const PK_INTERVAL_t* interval,
                                                  int* n, double* radius, double* point,
                                                  double* param);
// The places where the curve over its range meets itself (a closed curve's
// seam is none; a line never does): their number into *n and, when params
// is not null, a new array (the caller's, PK_MEMORY_free) of a parameter
// pair per place, the smaller first. Points within KCURVE_meet_tolerance
// meet. No place is no failure: *n = 0 and no array.
NOXK_API PK_ERROR_code_t PK_CURVE_find_self_int(PK_CURVE_t curve, int* n, double** params);
// Six-letter parameter to PK_ parameter and back (the identity here).
NOXK_API PK_ERROR_code_t PK_CURVE_convert_parm_to_pk(PK_CURVE_t curve, double ki_parm,
                                                     double* pk_parm);
NOXK_API PK_ERROR_code_t PK_CURVE_convert_parm_to_ki(PK_CURVE_t curve, double pk_parm,
                                                     double* ki_parm);
// *different = 1 when the two parametrisations run in opposite directions
// (never, here).
NOXK_API PK_ERROR_code_t PK_CURVE_ask_parm_different(PK_CURVE_t curve,
                                                     PK_LOGICAL_t* different);

// ----------------------------------------------------------------- points
// A point entity (class 2001) at the position; APPTRA moves it.
NOXK_API PK_ERROR_code_t PK_POINT_create(const PK_POINT_sf_t* sf, PK_POINT_t* point);
NOXK_API PK_ERROR_code_t PK_POINT_ask(PK_POINT_t point, PK_POINT_sf_t* sf);
// The same by six-letter calls: xyz[3].
NOXK_API void CRCAPO(const double* xyz, PK_ENTITY_t* point, int* ifail);
NOXK_API void OUTPOI(const PK_ENTITY_t* point, double* xyz, int* ifail);

// ------------------------------------------------------------- transforms
// Transform entity (class 2004) from matrix[16], row by row as PK_TRANSF_sf_t,
// kept verbatim (M[3][3] need not be 1: a homogeneous scale). Non-uniform
// scales and shears are taken. KERR_bad_argument when a value is not finite,
// M[3][0..2] is not 0, M[3][3] is 0 or the 3x3 part is singular.
NOXK_API void CRETFM(const double* matrix, PK_ENTITY_t* transf, int* ifail);
// matrix[16] of a transform, exactly as it was made.
NOXK_API void OUTRAN(const PK_ENTITY_t* transf, double* matrix, int* ifail);
// Rotation by *angle radians about the axis through point[3] along axis[3],
// right-handed. KERR_bad_argument when |axis| < 1e-12.
NOXK_API void CREROT(const double* point, const double* axis, const double* angle,
                     PK_ENTITY_t* transf, int* ifail);
// As CRETFM and OUTRAN.
NOXK_API PK_ERROR_code_t PK_TRANSF_create(const PK_TRANSF_sf_t* sf, PK_TRANSF_t* transf);
NOXK_API PK_ERROR_code_t PK_TRANSF_ask(PK_TRANSF_t transf, PK_TRANSF_sf_t* sf);
// A new transform: `first` applied, then `then` (the matrix then x first).
// Both inputs stay the caller's.
NOXK_API PK_ERROR_code_t PK_TRANSF_transform(PK_TRANSF_t first, PK_TRANSF_t then,
                                             PK_TRANSF_t* result);

}  // extern "C"
