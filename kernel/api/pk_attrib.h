// Attribute definitions (class 6003) and attributes (class 6001).
// A definition has a name, a class (5801, 5806: what that means on copy,
// split, merge and transform is in kernel/README.md), the owner classes it
// admits and a list of typed fields. An attribute sits on one owner; an owner
// may carry several of one definition, listed in the order they were made.
// Deleting an owner deletes its attributes; deleting a definition deletes
// every attribute of it. Field indices count from 0.
// Every call fails with KERR_null_argument for a missing pointer, KERR_bad_tag
// for a dead tag, KERR_wrong_class for an entity of another class, and
// changes nothing then. Tag, count and array outputs are set to 0 or null
// before anything else is checked; value outputs (ask_nth_*) are written only
// on success. Arrays handed out are freed with PK_MEMORY_free.
#pragma once

#include "kernel/api/nox_kernel.h"

extern "C" {

typedef int PK_ATTDEF_t;    // attribute definition tag
typedef int PK_ATTRIB_t;    // attribute tag
typedef int PK_PART_t;      // a body, or a free entity standing alone
typedef long long PK_INT64_t;  // integer field values: a host pointer fits

// A definition as PK_ATTDEF_create takes it.
typedef struct PK_ATTDEF_sf_s {
  const char* name;              // non-empty, null-terminated; copied
  int attdef_class;              // 5801 or 5806
  int n_owner_types;             // >= 1
  const PK_CLASS_t* owner_types; // class tokens (2002 admits every curve kind)
  int n_field_types;             // >= 0
  const int* field_types;        // 5901 int, 5902 real, 5903 string
} PK_ATTDEF_sf_t;

// ------------------------------------------------------------- definitions
// A definition from integer lists: *namelen chars of name (no terminator, no
// NUL inside), *npairs (1..3) keys among 14201 owner classes, 14202 field
// types, 14203 class, each with the tag of an integer list; 14201 is
// required, 14203 defaults to 5801, 14202 to no fields. *attdef gets the new
// definition, which takes the name over from an older one of that name.
// KERR_bad_argument for a bad name, key, repeated key, class, owner class or
// field type; KERR_wrong_list_type for a list that is not of integers.
NOXK_API void CRATDF(const int* namelen, const char* name, const int* npairs, const int* keys,
                     const int* values, PK_ATTDEF_t* attdef, int* ifail);
// The same from a record; the rules of CRATDF apply.
NOXK_API PK_ERROR_code_t PK_ATTDEF_create(const PK_ATTDEF_sf_t* sf, PK_ATTDEF_t* attdef);
// The session's definition of that name into *attdef, 0 when none (not a
// failure). The system definitions "SDL/TYSA_DENSITY" (one real field, on
// bodies, regions, faces, edges, vertices) and "SDL/TYSA_PLANAR_HATCH" (one
// real field of seven values, on bodies and faces) always exist.
NOXK_API PK_ERROR_code_t PK_ATTDEF_find(const char* name, PK_ATTDEF_t* attdef);
// The definition's record: name and arrays are kernel arrays (PK_MEMORY_free
// each of name, owner_types, field_types).
NOXK_API PK_ERROR_code_t PK_ATTDEF_ask(PK_ATTDEF_t attdef, PK_ATTDEF_sf_t* sf);

// --------------------------------------------------------------- attributes
// A new attribute of the definition on the owner, every field empty, listed
// after the owner's older ones. KERR_bad_owner_class when the definition does
// not admit the owner's class; KERR_aborted when memory is refused (nothing
// made).
NOXK_API PK_ERROR_code_t PK_ATTRIB_create_empty(PK_ENTITY_t owner, PK_ATTDEF_t attdef,
                                                PK_ATTRIB_t* attrib);
NOXK_API PK_ERROR_code_t PK_ATTRIB_ask_owner(PK_ATTRIB_t attrib, PK_ENTITY_t* owner);
NOXK_API PK_ERROR_code_t PK_ATTRIB_ask_attdef(PK_ATTRIB_t attrib, PK_ATTDEF_t* attdef);

// Field values. A set replaces the field's values by n >= 0 new ones (any n,
// whatever the definition says); an ask gives all of them (n 0 and a null
// array when empty) or the one at index (0-based). KERR_bad_field for a field
// index the definition lacks, KERR_wrong_field_type for a field of another
// type, KERR_bad_argument for a negative n or an index out of range.
NOXK_API PK_ERROR_code_t PK_ATTRIB_set_ints(PK_ATTRIB_t attrib, int field, int n,
                                            const PK_INT64_t* values);
NOXK_API PK_ERROR_code_t PK_ATTRIB_ask_ints(PK_ATTRIB_t attrib, int field, int* n,
                                            PK_INT64_t** values);
NOXK_API PK_ERROR_code_t PK_ATTRIB_ask_nth_int(PK_ATTRIB_t attrib, int field, int index,
                                               PK_INT64_t* value);
NOXK_API PK_ERROR_code_t PK_ATTRIB_set_doubles(PK_ATTRIB_t attrib, int field, int n,
                                               const double* values);
NOXK_API PK_ERROR_code_t PK_ATTRIB_ask_doubles(PK_ATTRIB_t attrib, int field, int* n,
                                               double** values);
NOXK_API PK_ERROR_code_t PK_ATTRIB_ask_nth_double(PK_ATTRIB_t attrib, int field, int index,
                                                  double* value);
// A string field holds one text of any length; it reads as "" until set.
NOXK_API PK_ERROR_code_t PK_ATTRIB_set_string(PK_ATTRIB_t attrib, int field,
                                              const char* text);
// A null-terminated kernel copy of the text into *text.
NOXK_API PK_ERROR_code_t PK_ATTRIB_ask_string(PK_ATTRIB_t attrib, int field, char** text);

// ------------------------------------------------------ attributes by owner
// Attributes of the definition (0: of every definition) on the owner, in the
// order they were made: all of them (n 0 and a null array when none), the
// first (0 when none), or deleted (how many into *n_deleted; 0 is no failure).
NOXK_API PK_ERROR_code_t PK_ENTITY_ask_attribs(PK_ENTITY_t owner, PK_ATTDEF_t attdef, int* n,
                                               PK_ATTRIB_t** attribs);
NOXK_API PK_ERROR_code_t PK_ENTITY_ask_first_attrib(PK_ENTITY_t owner, PK_ATTDEF_t attdef,
                                                    PK_ATTRIB_t* attrib);
NOXK_API PK_ERROR_code_t PK_ENTITY_delete_attribs(PK_ENTITY_t owner, PK_ATTDEF_t attdef,
                                                  int* n_deleted);
// Every attribute on the owner, in the order they were made, with the
// definition of each: *n gets their number and the first min(*n, max) go
// into the caller's attribs[i] and attdefs[i] (the definition of attribs[i]);
// a caller that finds *n > max asks again with room for *n. One read, and no
// kernel array to free, for a caller that would otherwise ask definition by
// definition. KERR_bad_argument for a negative max; the arrays may be null
// when max is 0.
NOXK_API PK_ERROR_code_t PK_ENTITY_ask_attribs_and_attdefs(PK_ENTITY_t owner, int max, int* n,
                                                           PK_ATTRIB_t* attribs,
                                                           PK_ATTDEF_t* attdefs);
// Attributes repeated from owner to owner for n pairs at once: for each i
// in order and each of the n_defs definition pairs in order, every attribute
// of from_defs[d] on from[i] (in the order they were made) gets a new
// attribute of to_defs[d] on to[i] whose field 0 holds the source's field-0
// integers: all of them where whole[d] is non-zero, else the first alone (0
// when the source has none, or no integer field 0). A pair with a 0
// definition is passed by, an owner to_defs[d] does not admit gets none, and
// a target without an integer field 0 gets its attribute with empty fields.
// *n_made (may be null) gets how many were made. Every tag is checked before
// anything is made (KERR_bad_tag for an owner that is not alive, a
// definition's own failure for a definition); a failure part way (memory
// refused) deletes every attribute the call made. One call where a caller
// would read and make attribute by attribute, as a sweep passing its edges'
// identities onto their side faces does.
NOXK_API PK_ERROR_code_t PK_ENTITY_copy_attribs_array(int n, const PK_ENTITY_t* from,
                                                      const PK_ENTITY_t* to, int n_defs,
                                                      const PK_ATTDEF_t* from_defs,
                                                      const PK_ATTDEF_t* to_defs,
                                                      const int* whole, int* n_made);

// ------------------------------------------------------- attributes by part
// Attributes of the definition (0: of every definition) on the part and on
// every entity it owns (faces, edges, attached geometry, ...): the part's
// own first, then per owned entity in the body's order. A part is a body or
// an entity that no body owns; KERR_wrong_class for a body's sub-entity or
// an attribute. A null attribs gives the count alone.
NOXK_API PK_ERROR_code_t PK_PART_ask_all_attribs(PK_PART_t part, PK_ATTDEF_t attdef, int* n,
                                                 PK_ATTRIB_t** attribs);

// Decides on one attribute from its field-0 integers and the caller's
// context; non-zero keeps its owner. `field0` points at a copy of field 0's
// values followed by two zeros, so a filter that reads past a short field
// reads zeros. The filter may call the kernel; an attribute deleted by then
// is passed over.
typedef unsigned char (*PK_ATTRIB_filter_f)(PK_INT64_t* field0, void* context);
// Owners of the attributes of the definition in the part that the filter
// keeps (every owner when the filter is null), one entry per kept attribute
// in PK_PART_ask_all_attribs order, so owners may repeat. `use_filter` 0
// ignores the filter; `reserved_*` are not read. n 0 and a null array when
// none.
NOXK_API PK_ERROR_code_t PK_PART_ask_attrib_owners(PK_PART_t part, PK_ATTDEF_t attdef,
                                                   int use_filter, const int* reserved_a,
                                                   const int* reserved_b, int reserved_c,
                                                   PK_ATTRIB_filter_f filter, void* context,
                                                   int* n_owners, PK_ENTITY_t** owners);

}  // extern "C"
