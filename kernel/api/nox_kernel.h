// The modelling kernel's interface: integer tags, PK_ calls with options
// records and six-letter calls with every argument by address and a failure
// code last. No OCCT type appears here; this is all the library sees.
#pragma once

#ifdef NOXK_BUILDING
#define NOXK_API __attribute__((visibility("default")))
#else
#define NOXK_API
#endif

#include "kernel/api/nox_tokens.h"

#include <cstddef>

extern "C" {

typedef int PK_ENTITY_t;      // 0 is the null tag
typedef int PK_LOGICAL_t;     // 0 false, 1 true
typedef int PK_ERROR_code_t;  // 0 success; codes in nox_tokens.h
typedef int PK_CLASS_t;       // class tokens (5006 body, 3001 line, ...)

// ---------------------------------------------------------------- frustrum
// Every argument by address; the failure code is always last.
typedef void (*FR_status_f)(int* ifail);
typedef void (*FR_memory_f)(int* nbytes, char** memory, int* ifail);
typedef void (*FR_segment_f)(const int* segtyp, const int* ntags, const int* tags,
                             const int* ngeom, const double* geom, const int* nlntp,
                             const int* lntp, int* ifail);
typedef void (*FR_pixels_f)(const int* a, const int* b, const int* c, const double* d,
                            int* ifail);
typedef void (*FR_open_read_f)(const int* guise, const int* format, const char* key,
                               const int* keylen, const int* skiphd, int* strid,
                               int* ifail);
typedef void (*FR_open_write_f)(const int* guise, const int* format, const char* key,
                                const int* keylen, const char* pd2hdr, const int* pd2len,
                                int* strid, int* ifail);
typedef void (*FR_close_f)(const int* guise, const int* strid, const int* action,
                           int* ifail);
typedef void (*FR_read_f)(const int* guise, const int* strid, const int* nmax,
                          char* buffer, int* nactual, int* ifail);
typedef void (*FR_write_f)(const int* guise, const int* strid, const int* nchars,
                           const char* buffer, int* ifail);
typedef void (*FR_open_rollback_f)(const int* guise, const int* minsiz, const int* maxsiz,
                                   int* actsiz, int* strid, int* ifail);
typedef void (*FR_seek_f)(const int* guise, const int* strid, const int* position,
                          int* ifail);
typedef void (*FR_tell_f)(const int* guise, const int* strid, int* position, int* ifail);

// Foreign geometry: an evaluator is an opaque function address that the
// kernel keeps and hands back.
typedef void (*FG_eval_any_f)();
typedef void (*FG_create_f)(const char* key, const int* keylen, const int* a, const int* b,
                            const int* nreals, const double* reals, const int* c,
                            FG_eval_any_f* evaluator, int* ifail);
typedef void (*FG_eval_curve_f)(const int* a, const double* reals, FG_eval_any_f* evaluator,
                                const double* t, const int* nderiv, double* values,
                                int* ifail);
typedef void (*FG_eval_surface_f)(const int* a, const double* reals,
                                  FG_eval_any_f* evaluator, const double* u,
                                  const double* v, const int* nu, const int* nv,
                                  const int* layout, double* values, int* ifail);
typedef void (*FG_prop_curve_f)(const int* a, const double* reals, FG_eval_any_f* evaluator,
                                double* range, int* flag, int* ifail);
typedef void (*FG_prop_surface_f)(const int* a, const double* reals,
                                  FG_eval_any_f* evaluator, double* ranges, int* flags,
                                  int* ifail);

// The 25 callbacks in the kernel's order.
typedef struct PK_SESSION_frustrum_s {
  FR_status_f fstart, fabort, fstop;
  FR_memory_f fmallo, fmfree;
  FR_segment_f gosgmt, goopsg, goclsg;
  FR_pixels_f gopixl, goopix, goclpx;
  FR_open_read_f ffoprd;
  FR_open_write_f ffopwr;
  FR_close_f ffclos;
  FR_read_f ffread;
  FR_write_f ffwrit;
  FR_open_rollback_f ffoprb;
  FR_seek_f ffseek;
  FR_tell_f fftell;
  FG_create_f fgcrcu, fgcrsu;
  FG_eval_curve_f fgevcu;
  FG_eval_surface_f fgevsu;
  FG_prop_curve_f fgprcu;
  FG_prop_surface_f fgprsu;
} PK_SESSION_frustrum_t;

// ----------------------------------------------------------------- session
typedef struct PK_SESSION_start_o_s {
  int o_t_version;           // 1
  const char* journal_file;  // key of the journal (kind 3, text); null for none
  int user_field_size;       // 0: parts carry no user field
  int check_arguments;       // 1: arguments are checked (always, here)
} PK_SESSION_start_o_t;

typedef struct PK_SESSION_kernel_version_s {
  int major, minor, build;   // version
  int year, month, day;      // date of that version
} PK_SESSION_kernel_version_t;

NOXK_API PK_ERROR_code_t PK_SESSION_register_frustrum(const PK_SESSION_frustrum_t* frustrum);
NOXK_API PK_ERROR_code_t PK_SESSION_start(const PK_SESSION_start_o_t* options);
NOXK_API PK_ERROR_code_t PK_SESSION_ask_kernel_version(PK_SESSION_kernel_version_t* version);
NOXK_API void STOMOD(int* ifail);
// Interface parameters (see kernel/README.md for their numbers).
NOXK_API void SEINTP(const int* param, const int* ival, const double* rval, int* ifail);
NOXK_API void OUINTP(const int* param, int* ival, double* rval, int* ifail);
// Statistics: values[0] bytes, values[1] blocks.
NOXK_API void OUSTAT(const int* stat, int* values, int* ifail);
// Abandon the current operation; it returns KERR_ABORTED.
NOXK_API void KABORT(const int* code, int* ifail);

// ------------------------------------------------------------------ memory
// Frees an array a PK_ call returned (or PK_MEMORY_alloc gave); a pointer
// the kernel did not hand out is refused with KERR_bad_argument.
NOXK_API PK_ERROR_code_t PK_MEMORY_free(void* memory);
// An array of nbytes from the kernel's allocator, freed by PK_MEMORY_free.
NOXK_API PK_ERROR_code_t PK_MEMORY_alloc(int nbytes, void** memory);

// ---------------------------------------------------------------- entities
NOXK_API PK_ERROR_code_t PK_ENTITY_is(PK_ENTITY_t entity, PK_LOGICAL_t* is_entity);
NOXK_API PK_ERROR_code_t PK_ENTITY_ask_class(PK_ENTITY_t entity, PK_CLASS_t* cls);
// Type chain from the general to the specific: at most *maxcodes codes into
// codes[0..*n-1] (a chain has at most 4).
NOXK_API void ENENTY(const PK_ENTITY_t* entity, const int* maxcodes, int* codes, int* n,
                     int* ifail);
NOXK_API PK_ERROR_code_t PK_ENTITY_ask_identifier(PK_ENTITY_t entity, int* identifier);
// Deletes the entity; a body takes everything it owns with it.
NOXK_API void DELENT(const PK_ENTITY_t* entity, int* ifail);
// Deletes n entities as DELENT does; nothing is deleted when one of them is
// dead (KERR_bad_tag) or may not be deleted on its own (KERR_wrong_class).
NOXK_API PK_ERROR_code_t PK_ENTITY_delete(int n_entities, const PK_ENTITY_t* entities);
// A copy of a body, curve, surface or transform, with attributes and
// identifiers.
NOXK_API void COPYEN(const PK_ENTITY_t* entity, PK_ENTITY_t* copy, int* ifail);
// Reverses a curve or a body in place, every tag kept. A body's faces all
// turn: a sheet's normals flip; a solid turns inside out (still a solid, its
// shells' signs and its measures negated; see MASSPR).
NOXK_API void NEGENT(const PK_ENTITY_t* entity, int* ifail);
// Applies a transform entity to a body, curve, surface or point in place.
NOXK_API void APPTRA(const PK_ENTITY_t* entity, const PK_ENTITY_t* transform, int* ifail);

}  // extern "C"

// The kernel's further areas, each with its own header.
#include "kernel/api/pk_list.h"
#include "kernel/api/pk_attrib.h"
#include "kernel/api/pk_body.h"
#include "kernel/api/pk_face.h"
#include "kernel/api/pk_face_query.h"
#include "kernel/api/pk_curve.h"
#include "kernel/api/pk_curve_query.h"
#include "kernel/api/pk_bcurve.h"
#include "kernel/api/pk_bcurve_edit.h"
#include "kernel/api/pk_bcurve_conv.h"
#include "kernel/api/pk_curve_conv.h"
#include "kernel/api/pk_surface.h"
#include "kernel/api/pk_bsurface.h"
#include "kernel/api/pk_transmit.h"
#include "kernel/api/pk_topol.h"
#include "kernel/api/pk_query.h"
#include "kernel/api/pk_edge_query.h"
#include "kernel/api/pk_edge_edit.h"
#include "kernel/api/pk_surface_intersect.h"
#include "kernel/api/pk_shell.h"
#include "kernel/api/pk_part.h"
#include "kernel/api/pk_boolean.h"
#include "kernel/api/pk_render.h"
#include "kernel/api/pk_pick.h"
#include "kernel/api/pk_scribe.h"
#include "kernel/api/pk_project.h"
#include "kernel/api/pk_face_intersect.h"
#include "kernel/api/pk_sweep.h"
#include "kernel/api/pk_body_local.h"
#include "kernel/api/pk_spcurve.h"
#include "kernel/api/pk_body_simplify.h"
#include "kernel/api/pk_surface_radii.h"
