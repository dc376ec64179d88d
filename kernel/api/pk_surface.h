// Surfaces.
//
// Surface kinds: plane 4001, cylinder 4002, cone 4003, sphere 4004, torus
// 4005, B-surface 4006, offset 4008, extruded 4009, revolved 4010.
// Parameters (u first, v second; one parametrisation serves both interfaces):
//   plane     root + u x + v y, (x, y, normal) right-handed when made;
//             u, v in +-KSURF_half_range
//   cylinder  point + R (cos u x + sin u y) + v axis; u in [0, 2 pi] periodic
//   cone      origin + (R + v sin a)(cos u x + sin u y) + v cos a axis; the
//             radius R is measured at the origin and grows along +axis; v
//             runs from the apex (-R / sin a) to KSURF_half_range
//   sphere    centre + R cos v (cos u x + sin u y) + R sin v axis;
//             u in [0, 2 pi] periodic, v in [-pi/2, pi/2]
//   torus     centre + (R + r cos v)(cos u x + sin u y) + r sin v axis; both
//             periodic over [0, 2 pi]
//   extruded  profile(u) + v dir (dir unit); u the profile's, v unbounded
//   revolved  profile(v) turned by u about the axis; u in [0, 2 pi] periodic,
//             or the range it was made with (not periodic)
//   offset    base(u, v) + d N(u, v), the base's parameters
// Frames x, y come from the axis alone (as gp_Ax3 chooses them). The normal
// is Su x Sv: outward on cylinders, cones, spheres and tori as made. NEGENT
// reverses u (a plane then reports sense 0); APPTRA takes similarities only
// (rotation, reflection, uniform scale, translation) and refuses any other
// map with KERR_geometry_failure, leaving the surface as it was, so that no
// surface changes its kind. Surfaces attached to other entities (an offset's
// base) are changed only with their owner.
//
// Every call fails with KERR_null_argument for a missing pointer, KERR_bad_tag
// for a dead tag, KERR_wrong_class for an entity of another class, and then
// writes 0 to a tag output and leaves every other output untouched.
#pragma once

#include "kernel/api/nox_kernel.h"

extern "C" {

typedef int PK_SURF_t;

// ------------------------------------------------------------- makers
// Values must be finite and directions longer than 1e-12 (made unit), radii
// above 1e-7, else KERR_bad_argument.
// Plane through root[3] with normal[3]; sense 1.
NOXK_API void CRPLSU(const double* root, const double* normal, PK_SURF_t* plane, int* ifail);
// Cylinder about the axis through point[3] along axis[3], *radius.
NOXK_API void CRCYSU(const double* point, const double* axis, const double* radius,
                     PK_SURF_t* cylinder, int* ifail);
// Cone of *radius at point[3] growing along axis[3] with *half_angle in
// (0, pi/2) radians (exclusive, by 1e-9).
NOXK_API void CRCOSU(const double* point, const double* axis, const double* radius,
                     const double* half_angle, PK_SURF_t* cone, int* ifail);
// Sphere about centre[3], *radius; axis +z.
NOXK_API void CRSPSU(const double* centre, const double* radius, PK_SURF_t* sphere, int* ifail);
// Torus about centre[3] and axis[3]; *major > 0, *minor > 0 (a minor radius
// up to the major one is taken; the surface then touches or crosses the axis).
NOXK_API void CRTOSU(const double* centre, const double* axis, const double* major,
                     const double* minor, PK_SURF_t* torus, int* ifail);
// Extrusion of a copy of *profile (a curve) along dir[3] (made unit); *flag
// must be 0 and is reported back by OUEXSU.
NOXK_API void CREXSU(const PK_ENTITY_t* profile, const double* dir, const int* flag,
                     PK_SURF_t* surface, int* ifail);
// Offset of a copy of *base by *distance along its normal (the base's own
// base when it is an offset, the distances added). KERR_geometry_failure
// when the base has no continuous normal.
NOXK_API void CROFSU(const PK_SURF_t* base, const double* distance, PK_SURF_t* offset,
                     int* ifail);
// Revolution of a copy of *profile about the axis through point[3] along
// dir[3]. The *nopts option tokens (KSURF_REV_*) with the real list *list
// (tag of a real list; 0 for an empty one) say how far: KSURF_REV_full, or KSURF_REV_range with
// two values in the list. KERR_bad_argument for an unknown token, a range
// that is empty or longer than a turn, or a list of another length.
NOXK_API void CRRVSU(const PK_ENTITY_t* profile, const double* point, const double* dir,
                     const int* nopts, const int* tokens, const PK_ENTITY_t* list,
                     PK_SURF_t* surface, int* ifail);

// ------------------------------------------------------------ readers
// *type = the class; plane: root, unit normal; cylinder: axis point, unit
// axis, radius in *r1; cone: origin, unit axis, radius at the origin *r1,
// half angle *r2 > 0; sphere: centre, axis, radius *r1; torus: centre, axis,
// major *r1, minor *r2. *sense = 1 when the frame is right-handed (the
// surface normal is as made), 0 when reversed (a reversed plane's normal is
// then -direction). Other kinds: their class, sense 1, nothing else written.
NOXK_API void OUTSUR(const PK_SURF_t* surface, int* type, double* point, double* direction,
                     double* r1, double* r2, int* sense, int* ifail);
// Of an extruded surface: the profile (an entity the surface owns; it goes
// with the surface, and when the surface is transformed or reversed, and
// may not be changed on its own), unit direction[3], the flag it was made
// with. The same holds for the profile and base below.
NOXK_API void OUEXSU(const PK_SURF_t* surface, PK_ENTITY_t* profile, double* direction,
                     int* flag, int* ifail);
// Of an offset surface: the base (owned by the offset surface), the
// distance and a flag (always 0).
NOXK_API void OUOFSU(const PK_SURF_t* surface, PK_SURF_t* base, double* distance, int* flag,
                     int* ifail);
// Of a revolved surface: the profile (owned by the surface), axis point[3],
// unit dir[3], *flag (always 0), *nrange = 2 with *range a new real list
// (start, end) that the caller deletes, or 0 and *range = 0 for a full turn.
NOXK_API void OURVSU(const PK_SURF_t* surface, PK_ENTITY_t* profile, double* point,
                     double* dir, int* flag, int* nrange, PK_ENTITY_t* range, int* ifail);
// Parameter box urange[2], vrange[2]; forms[2] (TOKEN_FORM_periodic or
// TOKEN_FORM_not_periodic per parameter); for u and for v a new integer list
// (the caller deletes it) with its length, holding in this order:
//   1. TOKEN_FORM_periodic or TOKEN_FORM_not_periodic, as in forms;
//   2. TOKEN_FORM_closed when the iso-curves across the parameter close up
//      (the surface meets itself at the two ends of the range; every
//      periodic parameter), else TOKEN_FORM_open;
//   3., 4. the forms of the low and the high end: TOKEN_END_singular when
//      the whole iso-curve there is one point (a sphere's poles, v low and
//      high; a cone's apex; a revolved profile ending on the axis; a
//      B-surface whose first or last row of poles is one point), else
//      TOKEN_END_boundary (also both ends of a periodic parameter);
//   5. TOKEN_FORM_angle when the parameter is an angle round an axis
//      (cylinder, cone and sphere u; torus u and v; revolved u, and v of a
//      circle or ellipse profile; extruded u of a circle or ellipse), absent
//      otherwise.
NOXK_API void ENSUPA(const PK_SURF_t* surface, double* urange, double* vrange, int* forms,
                     PK_ENTITY_t* ulist, int* nulist, PK_ENTITY_t* vlist, int* nvlist,
                     int* ifail);

// --------------------------------------------------------- evaluation
// Position and derivatives up to *nu in u and *nv in v at (*u, *v) into
// values[3 (nu + 1)(nv + 1)]: the vector d^(i+j) S / du^i dv^j at index
// i + j (nu + 1), so a first-order call gives P, Su, Sv, Suv. With
// *want_normal set, normal[3] = the unit normal Su x Sv (at a pole the limit
// normal). Any (u, v) in or near the box. KERR_bad_argument when nu or nv is
// negative or (nu + 1)(nv + 1) > KSURF_max_eval_vectors; KERR_geometry_failure
// when the normal is asked where it is undefined.
NOXK_API void ENPOPS(const PK_SURF_t* surface, const double* u, const double* v, const int* nu,
                     const int* nv, const int* want_normal, double* values, double* normal,
                     int* ifail);
// uv[2] of the surface point nearest to point[3]; periodic parameters in
// [start, end), the seam at the start. KERR_geometry_failure when none.
NOXK_API void ENPAPS(const PK_SURF_t* surface, const double* point, double* uv, int* ifail);
// At uv[2]: the point[3], unit normal[3], first u-derivative du[3], and the
// greatest and least principal curvatures *k1 >= *k2, negative where the
// surface bends away from its normal (a sphere: -1/R).
NOXK_API void ENPOGS(const PK_SURF_t* surface, const double* uv, double* point, double* normal,
                     double* du, double* k1, double* k2, int* ifail);

// ------------------------------------------------------- PK_ interface
typedef struct PK_SURF_params_s {
  double range[2][2];  // per parameter (u, v): low, high as ENSUPA gives
  int periodic[2];     // PK_PARAM_periodic_no_c or PK_PARAM_periodic_yes_c
} PK_SURF_params_t;
NOXK_API PK_ERROR_code_t PK_SURF_ask_params(PK_SURF_t surface, PK_SURF_params_t* params);
// Principal curvatures at uv[2] (k1 >= k2, as ENPOGS), with the unit
// normal[3] and the principal directions dir1[3], dir2[3] (each may be null).
NOXK_API PK_ERROR_code_t PK_SURF_eval_curvature(PK_SURF_t surface, const double* uv,
                                                double* normal, double* dir1, double* dir2,
                                                double* k1, double* k2);
// The parameters uv[2] of the surface point nearest to point[3], as ENPAPS
// gives them. KERR_geometry_failure when there is none.
NOXK_API PK_ERROR_code_t PK_SURF_parameterise_vector(PK_SURF_t surface, const double* point,
                                                     double* uv);
// Position and derivatives at uv[2], up to n_u_derivs in u and n_v_derivs in
// v (each 0 or 1), into p[3 (n_u_derivs + 1)(n_v_derivs + 1)] in ENPOPS's
// order (P, Su, Sv, Suv), and the unit normal Su x Sv into normal[3].
// triangular is not read. KERR_bad_argument for other counts,
// KERR_geometry_failure where the normal is undefined.
NOXK_API PK_ERROR_code_t PK_SURF_eval_with_normal(PK_SURF_t surface, const double* uv,
                                                  int n_u_derivs, int n_v_derivs,
                                                  PK_LOGICAL_t triangular, double* p,
                                                  double* normal);
// A new sheet body of one face on a copy of the surface over uvbox[4] (u
// low, v low, u high, v high); the surface is left as it was, so it may
// belong to a face. KERR_bad_argument for a box that is empty, not finite
// or longer than the period of a periodic direction.
NOXK_API PK_ERROR_code_t PK_SURF_make_sheet_body(PK_SURF_t surface, const double* uvbox,
                                                 PK_ENTITY_t* body);
// A new free B-surface (class 4006, the caller's) of the surface over
// uvbox[4] (as above), on the box's own parameters: exact where the surface
// has an exact B-spline form (planes, cylinders, cones, spheres, tori,
// extrusions and revolutions of such curves), otherwise approximated within
// tolerance. KERR_bad_argument for a box as refused above or a tolerance not
// above 0; KERR_geometry_failure when no approximation meets the tolerance.
NOXK_API PK_ERROR_code_t PK_SURF_make_bsurf(PK_SURF_t surface, double tolerance,
                                            const double* uvbox, PK_ENTITY_t* bsurf);

// --------------------------------------------------- derived geometry
// The iso-parameter curve of *surface (a new free curve): *token
// TOKEN_ISO_const_u gives the curve u = *value, running in v with v as its
// parameter; TOKEN_ISO_const_v the curve v = *value, running in u. The
// curve is the surface's own: lines of planes, cylinders, cones and
// extrusions unbounded, circles whole, a B-surface's a B-curve whose
// control point j blends row j (column j for constant v). A non-periodic
// value may lie up to 1e-6 of its range outside the box and is then taken
// at the end. KERR_bad_argument for another token or a value beyond the
// box; KERR_geometry_failure where the iso-curve is one point (a pole, an
// apex, a collapsed row of poles).
NOXK_API void CRCPCU(const PK_SURF_t* surface, const int* token, const double* value,
                     PK_ENTITY_t* curve, int* ifail);
// A B-surface of the region urange[2] x vrange[2] of *surface, within
// *tolerance of it: the exact form where one exists (planes, quadrics,
// tori, B-surfaces, extrusions and revolutions of curves with an exact
// B-curve form), otherwise an approximation whose error is checked against
// the tolerance. The *ntokens option tokens (TOKEN_BSSU_*) keep a periodic
// direction periodic. The record as OUBSPS gives it: new lists *coords,
// *knotsU, *knotsV, *props (TOKEN_BSURF_periodic_u / _v, *nprops of them).
// KERR_bad_argument for an empty or non-finite range, a range outside the
// box, a tolerance not above 0 or an unknown token; KERR_geometry_failure
// when no B-surface within the tolerance is found.
NOXK_API void OUBSSU(const PK_SURF_t* surface, const double* urange, const double* vrange,
                     const double* tolerance, const int* ntokens, const int* tokens,
                     PK_ENTITY_t* coords, int* dim, int* orderU, int* orderV, int* nU, int* nV,
                     PK_ENTITY_t* knotsU, PK_ENTITY_t* knotsV, PK_ENTITY_t* props, int* nprops,
                     int* ifail);

// The rolling-ball blend of radius1 on surf1 and radius2 on surf2 near
// point1[3] and point2[3], with options (the optional c[3] and d[6] are
// hints of the blend's course). This kernel has no such surface and
// answers KERR_unsupported, *blend = 0, for every valid request.
typedef struct PK_SURF_create_blend_o_s {
  int o_t_version;  // 1
  int have_c;
  double c[3];
  int have_d;
  double d[6];
} PK_SURF_create_blend_o_t;
NOXK_API PK_ERROR_code_t PK_SURF_create_blend(PK_SURF_t surf1, double radius1, PK_SURF_t surf2,
                                              double radius2, const double* point1,
                                              const double* point2,
                                              const PK_SURF_create_blend_o_t* options,
                                              PK_SURF_t* blend);

// The session's continuity checking (on at the start of a session). No
// call of this kernel refuses geometry for its continuity yet; the switch
// is kept so that callers can save and restore it round their work.
NOXK_API PK_ERROR_code_t PK_SESSION_set_check_continuity(PK_LOGICAL_t on);
NOXK_API PK_ERROR_code_t PK_SESSION_ask_check_continuity(PK_LOGICAL_t* on);

// A B-surface lofted through the *nsections section curves (B-curves, or
// curves with an exact B-curve form, which stay the caller's): u along the
// sections on [0, 1] (the sections are made compatible first), v across
// them. Options (tokens with a parallel array of values, 0 where none):
// TOKEN_LOFT_parameters gives the v of every row (sections plus apex rows,
// one more value for a periodic loft: the period's end), else rows are
// spaced evenly over [0, 1]; TOKEN_LOFT_start_apex / _end_apex add a first
// / last row at the point of the apex list (whose first three reals are
// the apex); TOKEN_LOFT_start_derivs / _end_derivs make dS/dv along the
// first / last row at the knot points of the first / last section (one
// vector per point, the seam of a periodic section once) exactly the given
// vectors, on an apex row too; TOKEN_LOFT_periodic closes the
// loft periodically. The v degree is the lowest of 3 and the number of
// conditions less one, raised to 3 (exactly) with TOKEN_LOFT_cubic. Every row lies exactly on the surface at its
// parameter. KERR_bad_argument for an unknown token, a list of the wrong
// length, parameters that do not increase, or periodic with an apex;
// KERR_unsupported for end derivatives on a periodic loft;
// KERR_geometry_failure when the sections cannot be made
// compatible or the conditions cannot be met exactly.
NOXK_API void CRLFPS(const int* nsections, const PK_ENTITY_t* sections, const int* nopts,
                     const int* tokens, const PK_ENTITY_t* values, PK_SURF_t* surface,
                     int* ifail);

}  // extern "C"
