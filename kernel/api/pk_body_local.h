// Local edits of bodies: cones, thickening and offsetting, imprinting curves
// and planes, deleting faces with healing, widening a sheet to its surface,
// combining bodies, general transforms and neutral sheets.
//
// Each changes the body in place: the body keeps its tag, and faces and
// edges keep theirs through OCCT's history (kernel/README.md, History). A
// call that fails changes nothing unless it says otherwise. Bad tags give
// KERR_bad_tag, entities of another class KERR_wrong_class, missing
// pointers KERR_null_argument.
#pragma once

#include "kernel/api/nox_kernel.h"

extern "C" {

// ------------------------------------------------------------------ making
// A cone solid (a frustum, or a cone to its apex when topRadius is 0)
// standing on base (3 reals, the centre of its base face) along axis (3
// reals): radius at the base, radius at the top, height. The radii are 0 or
// more, not both 0; the height above 1e-7. KERR_bad_argument otherwise.
NOXK_API void CRCOSO(const double* base, const double* axis, const double* radius,
                     const double* topRadius, const double* height, PK_ENTITY_t* body,
                     int* ifail);

// Bodies made of copies of faces (a kernel tag list of faces of any
// bodies; the faces themselves stay where they are): the copies are sewn
// along edges that meet within 1e-6, and each connected piece becomes a
// body. With FACES_solid (the only option) a closed piece becomes a solid;
// a piece that does not close stays a sheet and is marked failed; without
// it every piece is a sheet. The copies carry the faces' attributes. Out: a
// new kernel tag list of the bodies (the caller's), their number, and a new
// integer list of their states (BODY_state_*).
NOXK_API void CRSOFA(const PK_ENTITY_t* faces, const int* nopts, const int* opts,
                     PK_ENTITY_t* bodies, int* nbodies, PK_ENTITY_t* states, int* ifail);

// A general body of copies of the faces, as they are: no sewing, no
// attributes. KERR_bad_argument for no faces.
NOXK_API PK_ERROR_code_t PK_TOPOL_make_general_body(int n_faces, const PK_ENTITY_t* faces,
                                                    PK_ENTITY_t* body);

// -------------------------------------------------- thickening and offsets
// Thickens a sheet body into a solid in place: front along the faces'
// normals, back against them (each 0 or more, not both 0). tolerance must be
// above 0; OCCT's simple offset is exact, so it is not otherwise read, nor
// are option and limit. The sheet's faces and edges stay where they lie,
// with their tags (thickened both ways: the faces become the front caps and
// the edges those of the back caps). Out: three new kernel tag lists (the
// caller's): the sheet's boundary edges then its faces; in parallel the side
// face made from each edge and the cap opposite each face; the caps (those
// carrying the sheet's faces, then the opposite ones). The state is
// LOCAL_state_ok, or LOCAL_state_failed (no lists, the body as it was) when
// OCCT makes no solid. KERR_wrong_class for a body that is not a sheet.
NOXK_API void THIKEN(const PK_ENTITY_t* body, const double* front, const double* back,
                     const int* option, const double* tolerance, const int* limit,
                     PK_ENTITY_t* edges, PK_ENTITY_t* sideFaces, PK_ENTITY_t* caps, int* state,
                     int* ifail);

// Offsets a solid or sheet body in place by the distance (outwards along
// the face normals when positive): every face moves, the faces round it are
// grown or trimmed to meet it, faces keep their tags. The nfaces faces
// (of the body; faces may be null when nfaces is 0) are the exceptions:
// each is held where it lies, or with offsets given moves by offsets[i]
// instead. An offset of at most 1e-7 moves nothing; when nothing moves the
// body is its own offset (state LOCAL_state_ok, the body untouched).
// KERR_bad_argument for a count without faces, a repeated face, a face of
// another body or an offset that is not finite. Out: the state
// LOCAL_state_ok, or LOCAL_state_failed with the body as it was when OCCT
// makes no sound result (an inward offset that swallows a face).
NOXK_API void OFFABY(const PK_ENTITY_t* body, const double* offset, const int* nfaces,
                     const PK_ENTITY_t* faces, const double* offsets, const double* tolerance,
                     int* state, int* ifail);

// -------------------------------------------------------------- imprints
// Imprints the plane (a plane surface entity) on the body: where it cuts the
// body's faces, the faces are split along the section; the body stays one
// body (a solid is not cut in two). tolerance (above 0, at most 1e-3) is
// the section's fuzzy value. Out: the new edges as a kernel array (n 0 and
// no array when none is wanted). KERR_nothing_imprinted when the plane
// misses the body; the body is then as it was.
NOXK_API PK_ERROR_code_t PK_BODY_imprint_plane(PK_ENTITY_t body, PK_ENTITY_t plane,
                                               double tolerance, int* n_edges,
                                               PK_ENTITY_t** edges);

// Imprints the piece of the curve over the interval on the body: where it
// lies on the body's faces (within 1e-6) it splits them or runs inside
// them as new edges. Out: the new edges and the new faces (pieces split
// off faces that were there; the first piece of a split face keeps its
// tag) as kernel arrays (each may be null when not wanted).
// KERR_nothing_imprinted when the curve lies on no face of the body;
// KERR_bad_argument for an interval that is empty or off the curve.
NOXK_API PK_ERROR_code_t PK_BODY_imprint_curve(PK_ENTITY_t body, PK_ENTITY_t curve,
                                               PK_INTERVAL_t interval, int* n_edges,
                                               PK_ENTITY_t** edges, int* n_faces,
                                               PK_ENTITY_t** faces);

// Imprints the curves (each over its whole interval, which must be
// bounded) projected along the direction onto the body: every face the
// projection meets, front or back, is split along the projected curve.
// tolerance (above 0, at most 1e-3) is the fuzzy value of the split. Out:
// the new edges as a kernel array (may be null when not wanted).
// KERR_nothing_imprinted when the projection misses the body.
NOXK_API PK_ERROR_code_t PK_BODY_imprint_curves_vector(PK_ENTITY_t body, int n_curves,
                                                       const PK_ENTITY_t* curves,
                                                       const double* direction, double tolerance,
                                                       int* n_edges, PK_ENTITY_t** edges);

// Imprints the isocline (parting) lines of the faces (of one body) for a
// pull direction (3 reals) and an angle in radians: the curves where the
// face normal n meets n . unit(direction) = sin(angle). They are found
// exactly on cylindrical and conical faces (lines along the axis) and on
// spherical faces (circles about the direction); planar faces have none and
// faces of other surfaces are left as they are. tolerance (above 0, at most
// 1e-3) is the split's fuzzy value. Out: the faces the given faces became,
// each with a value, 1 when its normal leans towards the direction (n . d
// above sin(angle)) and -1 when not, and the new edges, as kernel arrays
// (each may be null when not wanted). No line on any face: n 0 for both,
// not a failure.
NOXK_API PK_ERROR_code_t PK_FACE_imprint_curves_isocline(
    int n_faces, const PK_ENTITY_t* faces, const double* direction, double angle,
    double tolerance, int* n_new_faces, PK_ENTITY_t** new_faces, int** values, int* n_new_edges,
    PK_ENTITY_t** new_edges);

// Imprints two entities on each other: the curves where they meet split the
// faces of both. Each entity is a body, a face, or a kernel tag list of
// faces of one body (then only those faces are imprinted); the two belong
// to different bodies. opts: none, or one of IMPRINT_on_face, IMPRINT_tool,
// IMPRINT_both (all imprint both entities). Out: two new kernel tag lists
// (the caller's), the new edges on the first entity's body and, position
// by position, the edge lying along it on the second's; *count the number of
// such pairs (an edge of one side without partner ends its list); a third
// new list of the vertices the imprint put on edges that were there before,
// which MERGEN can take away again. No meeting gives empty lists and count
// 0, not a failure.
NOXK_API void IMPRNT(const PK_ENTITY_t* first, const PK_ENTITY_t* second, const int* nopts,
                     const int* opts, PK_ENTITY_t* firstEdges, PK_ENTITY_t* secondEdges,
                     int* count, PK_ENTITY_t* vertices, int* ifail);

// ---------------------------------------------------------------- trimming
// Cuts the body (a sheet, or a solid, which then becomes a sheet) back in
// place to the part that the edges (of the body) fence off round the faces
// to keep: the faces reachable from those without crossing an edge stay,
// with their tags, and every other face, and the edges and vertices only
// they had, die. option must be BODY_trim_keep. KERR_bad_argument for no
// edges or faces, another option, or an edge or face of another body;
// KERR_nothing_trimmed when the edges fence nothing off (the body is left
// as it was).
NOXK_API PK_ERROR_code_t PK_BODY_trim(PK_ENTITY_t body, int n_edges, const PK_ENTITY_t* edges,
                                      int n_faces, const PK_ENTITY_t* faces, int option);

// --------------------------------------------------------- face deletion
// Deletes the faces (a kernel tag list of faces of one body) from their
// body, with the options (DELFAS_*): the heal options grow the faces round
// each wound until they close it (OCCT's defeaturing); DELFAS_leave_open
// leaves the body a sheet with open wounds; DELFAS_pieces hands each
// connected piece of the result out as a body of its own (the body keeps
// the first). Out: a new kernel tag list of the bodies (the body first),
// their number, and a new integer list of their states (BODY_state_*).
// KERR_geometry_failure when the wounds cannot be healed (and
// DELFAS_heal_or_open is not given); the body is then as it was.
NOXK_API void DELFAS(const PK_ENTITY_t* faces, const int* nopts, const int* opts,
                     PK_ENTITY_t* bodies, int* nbodies, PK_ENTITY_t* states, int* ifail);

typedef struct {
  int heal;                  // FACE_heal_grow or FACE_heal_loops
  PK_LOGICAL_t allow_pieces; // with FACE_heal_loops: the body may fall apart into bodies
} PK_FACE_delete_o_t;

// Deletes faces of one body and heals the wounds by growing the faces round
// them. Out: the bodies the result falls into beyond the first (only with
// allow_pieces; none otherwise) and the faces that grew, as kernel arrays
// (each may be null when not wanted). KERR_geometry_failure when the wounds
// cannot be healed, or the result would fall apart without allow_pieces;
// the body is then as it was. KERR_bad_argument for another heal token.
NOXK_API PK_ERROR_code_t PK_FACE_delete(int n_faces, const PK_ENTITY_t* faces,
                                        const PK_FACE_delete_o_t* options, int* n_bodies,
                                        PK_ENTITY_t** bodies, int* n_grown,
                                        PK_ENTITY_t** grown);

// Mends the body in place: gaps, tolerances, orientation and small faults
// of its faces and edges repaired (OCCT's shape fixing); tags follow the
// repair. option is not read. KERR_geometry_failure when the mended body
// is still not sound; the body is then as it was.
NOXK_API void MENDEN(const PK_ENTITY_t* body, const int* option, int* ifail);

// The body's open (laminar) edges, those only one face uses, in groups of
// edges joined at their vertices: *n_groups, and kernel arrays of each
// group's number of edges and of the edges group after group (none when
// there are none; either may be null when not wanted).
NOXK_API PK_ERROR_code_t PK_BODY_find_laminar_edges(PK_ENTITY_t body, int* n_groups,
                                                    int** counts, PK_ENTITY_t** edges);

// Removes holes from the faces of a sheet body: loops (a kernel tag list of
// inner loops of the body's faces) go, with their edges, and each face
// keeps its tag. KERR_bad_argument for an outer loop, a loop of another
// body or an empty list; KERR_wrong_class for a body that is not a sheet
// (a solid's hole has walls, which would be left hanging).
NOXK_API void DEHOSH(const PK_ENTITY_t* body, const PK_ENTITY_t* loops, int* ifail);

// ------------------------------------------------------------ re-edging
// Re-edges a sheet of one face to a parameter box of the face's surface:
// uv holds u low, u high, v low, v high. A range beyond the surface's own is
// cut back to it; where the surface is unbounded (a plane, a cylinder along
// its axis, a cone) the range is cut back to where the surface stays within
// reach of the model cube ([-500, 500] on each axis, kernel/README.md).
// The face keeps its tag; its boundary edges are new. KERR_bad_argument for
// an empty box and a sheet of more than one face.
NOXK_API void REEDSH(const PK_ENTITY_t* sheet, const double* uv, int* ifail);

// ---------------------------------------------------------- combining
// Combines the bodies into the region's body: their faces, edges and
// vertices move with their tags and attributes, the bodies' tags die. The
// region must be a void region (the outer one); KERR_region_solid for a
// solid region. The body kind becomes what the combined content makes
// (solids together a solid of several lumps, sheets a sheet, else general).
NOXK_API PK_ERROR_code_t PK_REGION_combine_bodies(PK_ENTITY_t region, int n_bodies,
                                                  const PK_ENTITY_t* bodies);

// --------------------------------------------------------- transforms
// The body transformed in place by the transform entity, as APPTRA does it
// (a non-uniform map turns the geometry into B-splines). tolerance is not
// read: the rebuilt geometry is as exact as OCCT makes it.
NOXK_API PK_ERROR_code_t PK_BODY_transform(PK_ENTITY_t body, PK_ENTITY_t transf,
                                           double tolerance);

// ------------------------------------------------------ neutral sheets
// The neutral sheet between two faces, as a new sheet body of one face (the
// caller's): for two parallel planar faces the mid plane, for two coaxial
// cylindrical faces the cylinder of the mean radius, for two coaxial
// conical faces of one half angle the cone halfway between them; the sheet
// spans the two faces' common extent (their boxes projected onto it). value
// is not read. KERR_no_neutral_sheet for any other pair (OCCT has no
// counterpart for a general pair that would be faithful).
NOXK_API PK_ERROR_code_t PK_FACE_create_neutral_sheet(PK_ENTITY_t face, PK_ENTITY_t other,
                                                      double value, PK_ENTITY_t* sheet);

}  // extern "C"
