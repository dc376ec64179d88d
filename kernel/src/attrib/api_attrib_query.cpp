// Attributes found by owner and by part, and deleted by owner.
#include "kernel/src/attrib/AttribAccess.h"
#include "kernel/src/core/Entry.h"

#include <vector>

using noxk::Session;

namespace {

// The owner or part is live and the definition is live or 0.
int checkOwnerAndDefinition(Session& s, int owner, int attdef) {
  // The owner is tested first, so a dead owner gives KERR_bad_tag whatever attdef holds.
  if (!s.entities().alive(owner)) return KERR_bad_tag;
  int code = KERR_ok;
  // Only the code matters here: the definition that the look-up returns is dropped, and each query
  // passes attdef on as the caller gave it.
  noxk::definitionOrAny(s, attdef, &code);
  return code;
}

// A part is an entity no body owns: a body, or free geometry, a list, ...;
// never an attribute.
int checkPart(Session& s, int part, int attdef) {
  int code = checkOwnerAndDefinition(s, part, attdef);
  if (code != KERR_ok) return code;
  // The check above has shown the part to be live, so the entity is used without a null test.
  const noxk::Entity* e = s.entities().find(part);
  // A face of a body has that body as its owner and gives KERR_wrong_class. An attribute is turned
  // away by its class, even where its owner is 0.
  return e->owner == 0 && e->cls != PK_CLASS_attrib ? KERR_ok : KERR_wrong_class;
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_ENTITY_ask_attribs(PK_ENTITY_t owner, PK_ATTDEF_t attdef, int* n,
                                      PK_ATTRIB_t** attribs) {
  NOXK_PK_ENTRY("PK_ENTITY_ask_attribs", true, [&]() -> int {
    // Both outputs are needed, and they are cleared before the tags are checked, so a bad tag
    // leaves a count of 0 and a null array.
    if (!n || !attribs) return KERR_null_argument;
    *n = 0;
    *attribs = nullptr;
    Session& s = Session::get();
    int code = checkOwnerAndDefinition(s, owner, attdef);
    if (code != KERR_ok) return code;
    std::vector<int> found = noxk::attributesOn(s, owner, attdef);
    *attribs = noxk::toCallerArray<PK_ATTRIB_t>(found);
    *n = static_cast<int>(found.size());
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_ENTITY_ask_first_attrib(PK_ENTITY_t owner, PK_ATTDEF_t attdef,
                                           PK_ATTRIB_t* attrib) {
  NOXK_PK_ENTRY("PK_ENTITY_ask_first_attrib", true, [&]() -> int {
    if (!attrib) return KERR_null_argument;
    *attrib = 0;
    Session& s = Session::get();
    int code = checkOwnerAndDefinition(s, owner, attdef);
    if (code != KERR_ok) return code;
    // The whole list is gathered and its front taken, so this agrees with the first entry of
    // PK_ENTITY_ask_attribs. Finding none is no error: the caller gets 0 with KERR_ok.
    std::vector<int> found = noxk::attributesOn(s, owner, attdef);
    *attrib = found.empty() ? 0 : found.front();
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_ENTITY_delete_attribs(PK_ENTITY_t owner, PK_ATTDEF_t attdef,
                                         int* n_deleted) {
  NOXK_PK_ENTRY("PK_ENTITY_delete_attribs", true, [&]() -> int {
    if (!n_deleted) return KERR_null_argument;
    *n_deleted = 0;
    Session& s = Session::get();
    int code = checkOwnerAndDefinition(s, owner, attdef);
    if (code != KERR_ok) return code;
    int count = 0;
    // Only attributes that destroy reports as gone are counted: with three found and one refused,
    // the caller gets 2 and still KERR_ok.
    for (int a : noxk::attributesOn(s, owner, attdef))
      if (s.entities().destroy(s, a)) ++count;
    *n_deleted = count;
    return KERR_ok;
  });
}

// Fills arrays that the caller owns, at most max entries in each, and takes no definition to
// narrow the search.
PK_ERROR_code_t PK_ENTITY_ask_attribs_and_attdefs(PK_ENTITY_t owner, int max, int* n,
                                                  PK_ATTRIB_t* attribs, PK_ATTDEF_t* attdefs) {
  NOXK_PK_ENTRY("PK_ENTITY_ask_attribs_and_attdefs", true, [&]() -> int {
    if (!n) return KERR_null_argument;
    *n = 0;
    if (max < 0) return KERR_bad_argument;
    // With max 0 nothing is written, so both arrays may be null and the call only counts.
    if (max > 0 && (!attribs || !attdefs)) return KERR_null_argument;
    Session& s = Session::get();
    const noxk::Entity* e = s.entities().find(owner);
    if (!e) return KERR_bad_tag;
    int count = 0;
    for (int a : e->attribs) {
      const noxk::AttribPayload* p = noxk::attribPayloadOf(s.entities().find(a));
      // A tag without an attribute payload is neither written nor counted, so the two arrays stay
      // in step.
      if (!p) continue;
      if (count < max) {
        attribs[count] = a;
        attdefs[count] = p->definition;
      }
      // Counting goes on past max: with 5 attributes and max 2, two pairs are written and *n
      // becomes 5, which tells the caller how much room a second call needs.
      ++count;
    }
    *n = count;
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_PART_ask_all_attribs(PK_PART_t part, PK_ATTDEF_t attdef, int* n,
                                        PK_ATTRIB_t** attribs) {
  NOXK_PK_ENTRY("PK_PART_ask_all_attribs", true, [&]() -> int {
    // Unlike n, attribs may be null, which asks for the count alone.
    if (!n) return KERR_null_argument;
    *n = 0;
    if (attribs) *attribs = nullptr;
    Session& s = Session::get();
    int code = checkPart(s, part, attdef);
    if (code != KERR_ok) return code;
    // The count alone (no array asked for): the part's entities need no
    // order, and a body's no view.
    if (!attribs) {
      *n = noxk::countAttributesInPart(s, part, attdef);
      return KERR_ok;
    }
    std::vector<int> found = noxk::attributesInPart(s, part, attdef);
    *attribs = noxk::toCallerArray<PK_ATTRIB_t>(found);
    *n = static_cast<int>(found.size());
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_PART_ask_attrib_owners(PK_PART_t part, PK_ATTDEF_t attdef, int use_filter,
                                          const int* reserved_a, const int* reserved_b,
                                          int reserved_c, PK_ATTRIB_filter_f filter,
                                          void* context, int* n_owners,
                                          PK_ENTITY_t** owners) {
  NOXK_PK_ENTRY("PK_PART_ask_attrib_owners", true, [&]() -> int {
    if (!n_owners || !owners) return KERR_null_argument;
    *n_owners = 0;
    *owners = nullptr;
    Session& s = Session::get();
    int code = checkPart(s, part, attdef);
    if (code != KERR_ok) return code;
    std::vector<int> kept;
    for (int a : noxk::attributesInPart(s, part, attdef)) {
      // Looked up afresh each time: an earlier filter call may have changed
      // the session.
      noxk::AttribPayload* p = noxk::findAttribute(s, a, &code);
      // An attribute deleted by an earlier filter call is skipped. The code set by its look-up is
      // not returned, so the query still ends in KERR_ok.
      if (!p) continue;
      // Without use_filter, or with a null filter, every attribute found is kept.
      if (use_filter && filter) {
        std::vector<PK_INT64_t> field0;
        if (!p->fields.empty())
          field0.assign(p->fields[0].ints().begin(), p->fields[0].ints().end());
        // The filter gets a copy of the first field's integers with two zeros after them: a field
        // of 7 arrives as 7, 0, 0, and an attribute with no fields as 0, 0. The pointer is
        // therefore never to an empty buffer, and writing through it leaves the attribute as it
        // was.
        field0.push_back(0);
        field0.push_back(0);
        // Read before the filter runs, since the call may delete the attribute and leave p
        // dangling.
        int owner = p->ownerTag;
        if (!filter(field0.data(), context)) continue;
        kept.push_back(owner);
      } else {
        // One entry for each attribute kept, so an entity with two matching attributes is listed
        // twice.
        kept.push_back(p->ownerTag);
      }
    }
    *owners = noxk::toCallerArray<PK_ENTITY_t>(kept);
    *n_owners = static_cast<int>(kept.size());
    return KERR_ok;
  });
}

}  // extern "C"
