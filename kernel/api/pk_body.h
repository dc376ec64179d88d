// Bodies: making them, asking for their topology, Booleans, checks, mass
// properties and part states.
//
// A body (5006) is solid (5601), sheet (5602), wire (5604), general (5605)
// or minimum (5606: one vertex, no geometry). Its faces, loops, fins, edges,
// vertices, shells and regions are entities too; they are listed in one
// stable order per body and keep their tags through operations that change
// the body in place. Callers see no seam edges that only close a periodic
// face and no degenerate edges: a full cylinder has 3 faces, 2 edges, 0
// vertices, and its side face two loops of one fin each. A closed edge whose
// vertex no other edge uses is a ring edge without vertices. Every body has
// one void region outside it; a solid adds one solid region per lump.
//
// Each sub-entity has an identifier within its body; a copy of the body gives
// its entities the same identifiers (PK_PART_find_entity_by_ident).
//
// Every call fails with KERR_null_argument for a missing pointer,
// KERR_bad_tag for a dead tag, KERR_wrong_class for an entity of another
// class, KERR_aborted when memory is refused, and then changes nothing and
// makes nothing. Arrays handed out are freed with PK_MEMORY_free; kernel
// lists handed out belong to the caller.
#pragma once

#include "kernel/api/nox_kernel.h"

extern "C" {

// ------------------------------------------------------------------ making
// A minimum body: one vertex at the origin, no geometry.
NOXK_API void CRMINO(PK_ENTITY_t* body, int* ifail);

// A box solid. point (3 reals) is the centre of the box's base face, axis
// (3 reals, any length but 0) the direction of its height; width runs along
// the x direction OCCT chooses for that axis (gp_Ax2), depth along y. Sides
// must be longer than 1e-7. KERR_bad_argument for a zero axis or a side too
// short.
NOXK_API void CRBXSO(const double* point, const double* axis, const double* width,
                     const double* depth, const double* height, PK_ENTITY_t* body, int* ifail);

// A cylinder solid standing on base (3 reals, the centre of its base face)
// along axis (3 reals), of the radius and height (both above 1e-7).
// KERR_bad_argument otherwise.
NOXK_API void CRCYSO(const double* base, const double* axis, const double* radius,
                     const double* height, PK_ENTITY_t* body, int* ifail);

// ---------------------------------------------------------------- queries
// The body's kind: 5601 solid, 5602 sheet, 5604 wire, 5605 general, 5606 minimum.
NOXK_API void ENBYTY(const PK_ENTITY_t* body, int* kind, int* ifail);

// An axis-aligned box round a body or one of its sub-entities: box[0..2] the
// low corner, box[3..5] the high corner, tight (no tolerance added). On
// failure the box is left as it was.
NOXK_API void ENBXEN(const PK_ENTITY_t* entity, double* box, int* ifail);

// Sub-entities of a body in the body's order: *n of them, and a kernel array
// into *array when array is not null (n 0 and a null array when none).
NOXK_API PK_ERROR_code_t PK_BODY_ask_faces(PK_ENTITY_t body, int* n, PK_ENTITY_t** faces);
NOXK_API PK_ERROR_code_t PK_BODY_ask_edges(PK_ENTITY_t body, int* n, PK_ENTITY_t** edges);
NOXK_API PK_ERROR_code_t PK_BODY_ask_vertices(PK_ENTITY_t body, int* n, PK_ENTITY_t** vertices);
// Fins: each edge's use by each face, loop by loop (pk_topol.h). An edge no
// face uses (a wire body's, or a free edge among a body's faces) has none;
// an edge lying inside a face has two, one each way.
NOXK_API PK_ERROR_code_t PK_BODY_ask_fins(PK_ENTITY_t body, int* n, PK_ENTITY_t** fins);
NOXK_API PK_ERROR_code_t PK_BODY_ask_shells(PK_ENTITY_t body, int* n, PK_ENTITY_t** shells);
// Regions: the void region outside the body first, then the solid regions.
NOXK_API PK_ERROR_code_t PK_BODY_ask_regions(PK_ENTITY_t body, int* n, PK_ENTITY_t** regions);
// The first face or edge in the body's order; 0 when there is none.
NOXK_API PK_ERROR_code_t PK_BODY_ask_first_face(PK_ENTITY_t body, PK_ENTITY_t* face);
NOXK_API PK_ERROR_code_t PK_BODY_ask_first_edge(PK_ENTITY_t body, PK_ENTITY_t* edge);

// The loops of a face, and the fins of a loop in loop order (a seam a caller
// made on purpose appears twice in its loop; edges lying inside the face
// form loops of their own that run each edge once each way).
NOXK_API PK_ERROR_code_t PK_FACE_ask_loops(PK_ENTITY_t face, int* n, PK_ENTITY_t** loops);
NOXK_API PK_ERROR_code_t PK_LOOP_ask_fins(PK_ENTITY_t loop, int* n, PK_ENTITY_t** fins);

// The body an edge belongs to.
NOXK_API PK_ERROR_code_t PK_EDGE_ask_body(PK_ENTITY_t edge, PK_ENTITY_t* body);

// The entity of the class (5006 for the body itself) with the identifier in
// the part (a body); *entity 0 when there is none (not a failure).
NOXK_API PK_ERROR_code_t PK_PART_find_entity_by_ident(PK_ENTITY_t part, PK_CLASS_t cls,
                                                      int identifier, PK_ENTITY_t* entity);

// The part state (5662 stored, 5663 private copy; bodies start as 5661 new
// and return to it when an operation changes them). KERR_state_unchanged
// (570) when the part has that state already; KERR_bad_argument for another
// token.
NOXK_API void SESTPA(const PK_ENTITY_t* body, const int* state, int* ifail);

// The part state (PART_STATE_*) into *state; key (maxkey bytes) gets the
// part's archive key, always empty here, and *keylen (may be null) its length.
NOXK_API void OUPART(const PK_ENTITY_t* part, const int* maxkey, char* key, int* keylen,
                     int* state, int* ifail);
// The memory the body takes, in bytes: grows with its topology and geometry.
NOXK_API PK_ERROR_code_t PK_BODY_ask_memory_usage(PK_ENTITY_t body, int* bytes);
// Merges redundant topology. Of a body: faces on one surface and edges on
// one curve that meet only where an operation left them become one (the
// first keeps its tag); wire and minimum bodies are left as they are. Of a
// vertex: the two edges meeting there become one when they lie on the same
// curve and run on from each other (the one a query named first, in body
// order, keeps its tag; the other and the vertex die). Of an edge: each of
// its vertices is tried. Of a face: its edges between it and faces on the
// same surface go, and its vertices between edges on one curve, the faces
// becoming one (the first in body order keeps its tag, attributes merge);
// nothing else in the body changes. A vertex that cannot go is left: no
// failure.
NOXK_API void MERGEN(const PK_ENTITY_t* entity, int* ifail);

// --------------------------------------------------------------- Booleans
// Combines the target body with the tools: one body, or a kernel tag list of
// bodies. Options (*nopts of them): exactly one of 15901 intersect, 15902
// subtract, 15903 unite; 15907 merges redundant faces and edges of the
// result. 15906 (with 15903) makes the unite local to face lists: target
// and tools may then be tag lists of faces, which stand for their bodies
// (the target's faces all of one body); the unite is of the whole bodies,
// since OCCT has no Boolean of face sets, and optdata[0] (a marker the
// caller merges afterwards) is not read. 15909 (alone, or with 15907)
// sections: the target is a body or a tag list of bodies, the one tool a
// sheet, and each target keeps the pieces in front of the sheet (where the
// normal of its faces points); the pieces behind die, and a target with
// nothing in front dies too. Any other option (15904, 15908) is refused with
// KERR_bad_argument and changes nothing. A sheet tool of a subtraction
// splits a solid target into its pieces, one result body each.
// On success *results is a new kernel tag list (the caller's) of the result
// bodies, *nresults their number: the target's tag is the first result (of
// a section, each target's tag comes first among its own pieces); the
// other lumps are new bodies. The tools are consumed: their surviving faces
// and edges move into the results with their tags and attributes, and the
// tool tags die. Nothing left (an empty intersection) gives 0 results and
// the target dies too. A subtraction that misses leaves the target as it was.
// Face and edge tags follow the history (kernel/README.md, History).
// Failures: KERR_bad_argument (bad options, a tool that is the target or
// repeats, a section tool that is not one sheet), KERR_boolean_arguments (1040: a body kind the operation cannot
// take, or a body whose topology is not sound: a face without surface, a
// loop that does not close), KERR_boolean_bad_body (1058), KERR_boolean_intersect (549),
// KERR_boolean_build (900), KERR_boolean_failed (547), and with interface
// parameter 7 on KERR_boolean_bad_result (1071) when a result is not a valid
// body. After a modelling failure the target is as it was and the tools are
// consumed all the same; after an argument failure nothing has changed.
NOXK_API void BOPBYS(const PK_ENTITY_t* target, const PK_ENTITY_t* tools, const int* nopts,
                     const int* opts, const int* optdata, PK_ENTITY_t* results, int* nresults,
                     int* ifail);

// Cuts the body by the surface, which stays the caller's: *front and *back
// get new tag lists of the pieces in front of the surface (where its normal
// points) and behind it, the body's tag among them; *newFaces a tag list of
// the faces the cut made, on every piece. *sides is the number of sides
// holding pieces: 2 for a body cut through, 1 for a surface that misses it
// (the body whole in one list). KERR_boolean_arguments for a body without
// faces, KERR_geometry_failure when no face can be made on the surface
// round the body, and the modelling failures of BOPBYS; after any failure
// the body is as it was.
NOXK_API void SECTBY(const PK_ENTITY_t* body, const PK_ENTITY_t* surface, PK_ENTITY_t* front,
                     PK_ENTITY_t* back, PK_ENTITY_t* newFaces, int* sides, int* ifail);

// ---------------------------------------------------------- simple sheets
// A frame: its origin, its axis (the normal of a sheet made in it) and a
// reference direction (made square to the axis).
typedef struct PK_AXIS2_sf_s {
  double location[3];
  double axis[3];
  double ref_direction[3];
} PK_AXIS2_sf_t;
// A sheet of one planar rectangle x by y centred on the basis origin, x
// along the reference direction, its normal the axis. KERR_bad_argument
// for sides below 1e-7, a null axis or a reference along the axis.
NOXK_API PK_ERROR_code_t PK_BODY_create_sheet_rectangle(double x, double y,
                                                        const PK_AXIS2_sf_t* basis,
                                                        PK_ENTITY_t* body);
// A sheet of one planar disc round the basis origin, its normal the axis
// (the reference direction may be anything). KERR_bad_argument for a
// radius below 1e-7 or a null axis.
NOXK_API PK_ERROR_code_t PK_BODY_create_sheet_circle(double radius, const PK_AXIS2_sf_t* basis,
                                                     PK_ENTITY_t* body);

// ---------------------------------------------------------------- sewing
enum {
  SEW_result_solids = 18070,   // close what sews shut into solids
  SEW_result_sheets = 18071,   // keep what sews together as sheets
  SEW_method_standard = 18076  // the one sewing method there is
};
typedef struct PK_BODY_sew_bodies_o_s {
  int o_t_version;  // 3
  int method;       // SEW_method_standard
  int flag_a;       // three further switches, accepted and not read
  int flag_b;
  int flag_c;
  int result;       // SEW_result_solids or SEW_result_sheets
} PK_BODY_sew_bodies_o_t;
// Sews the bodies (sheets or solids, each once) together wherever their free
// edges lie within gap_width of each other. Null options: solids wanted.
// The bodies are consumed: every result is a body of the kernel, in
// *sewn (solids closed by the sewing when solids are wanted; sheets joining
// faces of more than one body when sheets are wanted) or else in *unsewn
// (what sewed into nothing of that kind); the first body's tag goes to the
// result holding most of its faces, the others are new bodies. Faces,
// edges and vertices keep their tags and attributes through the history
// (edges sewn together: the first named keeps its tag). Both arrays are
// the caller's (PK_MEMORY_free); *problems is always empty. KERR_bad_argument
// for no bodies, a repeated body, a width not above 0 or bad options;
// KERR_wrong_class for a wire or minimum body; nothing changes then.
NOXK_API PK_ERROR_code_t PK_BODY_sew_bodies(int n_bodies, const PK_ENTITY_t* bodies,
                                            double gap_width,
                                            const PK_BODY_sew_bodies_o_t* options, int* n_sewn,
                                            PK_ENTITY_t** sewn, int* n_unsewn,
                                            PK_ENTITY_t** unsewn, int* n_problems,
                                            PK_ENTITY_t** problems);

// ------------------------------------------------------- face surfaces
enum {
  FASU_made = 13401,   // CRFASU: the face has its surface
  FASU_failed = 13403  // CRFASU: no surface fits the face's boundary
};
// Gives the face a surface: a face that has one keeps it; a face without
// one gets the plane its outer boundary lies in (within 1e-6), the face
// rebuilt on it with its tag, edges and attributes kept. *state FASU_made
// with *surfaceClass the surface's class token (4001 for a plane), or
// FASU_failed with the face unchanged when its boundary lies in no plane;
// *made a new tag list (the caller's) of entities made for the fit, empty
// here. KERR_wrong_class for an entity that is not a face.
NOXK_API void CRFASU(const PK_ENTITY_t* face, int* state, int* surfaceClass, PK_ENTITY_t* made,
                     int* ifail);

// --------------------------------------------------------------- face sets
enum { FSET_bounded = 15004 };  // IDFSEN: sets bounded by the given edges
// The faces of the body in sets that the edges of the tag list bound (a set
// grows across every other edge its faces share): *seedSets a new tag list
// of face lists, one per seed face (seeds in one set give it once), *extra
// a new empty tag list, *otherSets a new tag list of face lists of the
// faces left. Options: none or FSET_bounded. KERR_bad_argument for a seed
// or edge not of the body, or another option; nothing changes.
NOXK_API void IDFSEN(const PK_ENTITY_t* body, const int* nseeds, const PK_ENTITY_t* seeds,
                     const PK_ENTITY_t* edges, const int* nopts, const int* opts,
                     PK_ENTITY_t* seedSets, PK_ENTITY_t* extra, PK_ENTITY_t* otherSets,
                     int* ifail);

// ---------------------------------------------------------------- knitting
enum {
  KNIT_solid = 15201,   // KNITEN: close the sheets into a solid
  KNIT_sheet = 15202,   // KNITEN: join the sheets into one sheet
  KNIT_closed = 15701,  // KNITEN state: the result closes a volume
  KNIT_open = 15702     // KNITEN state: free edges are left
};
enum {
  KERR_knit_not_sheets = 1041,  // CRKNPA, KNITEN: a body that is not a sheet
  KERR_knit_no_pairs = 1048     // CRKNPA: no two sheets share an edge
};
// The knit pattern of a tag list of sheets (each once): *firstEdges and
// *secondEdges get new tag lists of paired free edges (pair i is entry i of
// each; the edges of two different sheets whose ends and middles coincide
// within their tolerances + 1e-6, each edge in one pair at most), *reverse
// a list of the sheets to reverse so that every pair's edges run opposite
// ways, *unpaired a list of the sheets without any pair and *nunpaired
// their number. Nothing changes. KERR_knit_no_pairs when no pair is found,
// KERR_knit_not_sheets for a body that is not a sheet.
NOXK_API void CRKNPA(const PK_ENTITY_t* sheets, PK_ENTITY_t* firstEdges,
                     PK_ENTITY_t* secondEdges, PK_ENTITY_t* reverse, PK_ENTITY_t* unpaired,
                     int* nunpaired, int* ifail);
// Joins the sheets of the edge pairs into the target (which keeps its tag):
// they are sewn at twice the widest gap between paired ends + 1e-6, so
// faces, edges and vertices keep their tags and attributes, and with
// KNIT_solid a closed result becomes a solid. *state KNIT_closed or
// KNIT_open, *count the free edges left on the target, *others a new tag
// list of the result bodies that did not join the target; the bodies
// joined die. *flag is not read.
NOXK_API void KNITEN(const int* option, const PK_ENTITY_t* target, const PK_ENTITY_t* firstEdges,
                     const PK_ENTITY_t* secondEdges, const int* flag, int* state,
                     PK_ENTITY_t* others, int* count, int* ifail);

// ------------------------------------------------- bodies round geometry
enum {
  BYGE_range = 15801,        // CRBYGE: a real list (t0, t1), or (u0, u1) of a surface
  BYGE_second_range = 15802  // CRBYGE: a real list (v0, v1) of a surface
};
// A body made round free geometry, which it takes over (no copy: the
// caller's entity becomes the body's, deleted with it, and is what the
// body's edge or face answers as its curve or surface): a curve gives a
// wire body of one edge over its range, or over (t0, t1) with BYGE_range
// (t1 below t0 on a periodic curve runs on past its end; t0 + period gives
// the whole closed curve, a ring edge); a surface gives a sheet body of one
// face over its parameter box, or over the ranges given (an unbounded
// direction's box is +-KSURF_half_range). values holds one list per option;
// a list (-1, -2) means the whole range. KERR_bad_argument for geometry that
// belongs to something already, an empty range or a bad option;
// KERR_wrong_class for an entity that is neither a curve nor a surface.
NOXK_API void CRBYGE(const PK_ENTITY_t* geometry, const int* nopts, const int* opts,
                     const PK_ENTITY_t* values, PK_ENTITY_t* body, int* ifail);

// Splits a body that falls apart into one body per connected lump (pieces
// sharing no edge or vertex): the body keeps the first lump with its tag,
// each other lump becomes a new body of its kind with the sub-entities it
// holds. *n_bodies gets their number in all (1: nothing to split) and
// *others a new tag list of the new bodies.
NOXK_API void SPLTEN(const PK_ENTITY_t* body, int* n_bodies, PK_ENTITY_t* others, int* ifail);

// ------------------------------------------------------------------ checks
// Checks a body or one of its faces, edges or vertices. Options (*nopts,
// 16601..16611, tokens_body.h) restrict the check; none means all of it.
// Faults come in order, at most *maxfaults: *faults gets a new integer list
// of fault tokens (138xx), *faulty a new tag list of the entity at fault for
// each (same positions), *extra a new tag list (empty here) of entities made
// for the faults; *nfaults their number, 0 for a sound entity. 13812 and
// 13829 mark harmless findings. A body beyond the size box is 13801 (and
// KERR_beyond_size_box when the options leave 13801 out); an interference
// analysis that runs past its time limit fails with KERR_work_limit.
NOXK_API void CHCKEN(const PK_ENTITY_t* entity, const int* maxfaults, const int* nopts,
                     const int* opts, int* faults, int* faulty, int* extra, int* nfaults,
                     int* ifail);

// -------------------------------------------------------- mass properties
// Mass properties of a body, face or edge, or of a kernel tag list of them
// (combined). Options: a level 14001..14004 (the last wins; none given means
// 14004) and 14005 / 14006; only what they ask is computed and returned.
// *accuracy (0 < a < 1; anything else means 0.995) is the relative accuracy
// asked for, honoured on every face and edge kind for every value asked,
// within a bounded amount of work (NOXK_last_mass_error says what was
// reached). Outputs are new real lists, each made only when asked (its
// address given and, for the centre and inertia, the level reaching it; the
// periphery unless 14005 is given): periphery (a solid's surface area, a
// sheet's or face's boundary length; 0 for an edge), amount (a solid's
// volume, a sheet's or face's area, a wire's or edge's length), mass (amount
// times the density in "SDL/TYSA_DENSITY" on the body, 1 without), centre (3
// reals, level 14003 or 14004), inertia (9 reals, row-major, about the
// centre, times the density; level 14004). A solid turned inside out
// (NEGENT) bounds its material from outside: its volume, mass and inertia
// are negative, its centre that of the space it leaves out.
// KERR_no_measure (82) for an entity with nothing to measure (a minimum
// body, an empty list); no list is made then.
NOXK_API void MASSPR(const PK_ENTITY_t* entity, const int* nopts, const int* opts,
                     const double* accuracy, int* periphery, int* amount, int* mass, int* centre,
                     int* inertia, int* ifail);

// The estimated relative error of the last MASSPR that succeeded (of the
// amount, centre or inertia, as asked; the centre's relative to the
// entity's size); *budget_spent (may be null) is 1 when its work bound
// stopped the refinement before the accuracy asked was reached.
NOXK_API double NOXK_last_mass_error(int* budget_spent);

}  // extern "C"
