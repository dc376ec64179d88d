// Attribute definitions: made from integer lists (CRATDF) or a record
// (PK_ATTDEF_create), found by name, read back.
#include "kernel/src/attrib/AttribAccess.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/lists/ListPayload.h"

#include <cstring>
#include <string>
#include <vector>

using noxk::Session;

namespace {

// Class tokens an attribute may name as owners: every class the type chain
// knows, the abstract ones included (1002 admits all topology).
bool validOwnerClass(int c) {
  // The gaps are deliberate refusals: 3007, 3008 and 5009 lie between accepted tokens but are not
  // accepted themselves. A new class must be added here before a definition can name it as an
  // owner.
  return (c >= 1001 && c <= 1003) || (c >= 2001 && c <= 2004) || (c >= 3001 && c <= 3006) ||
         c == 3009 || (c >= 4001 && c <= 4011) || (c >= 5001 && c <= 5008) || c == 5010 ||
         c == 5011 || (c >= 6001 && c <= 6003);
}

bool validFieldType(int t) {
  return t == ATTDEF_FIELD_int || t == ATTDEF_FIELD_real || t == ATTDEF_FIELD_string;
}

// Checks every part of a definition, then makes it; nothing is made on a
// failure.
int makeDefinition(Session& s, const char* name, std::size_t nameLength, int attClass,
                   const int* owners, int nOwners, const int* fields, int nFields, int* out) {
  // The length is explicit, so a name could hold a zero byte. It is refused because names are
  // looked up and handed back as C strings, which would end at that byte.
  if (nameLength == 0 || std::memchr(name, '\0', nameLength)) return KERR_bad_argument;
  if (attClass != ATTDEF_CLASS_plain && attClass != ATTDEF_CLASS_agreeing)
    return KERR_bad_argument;
  // At least one owner class is required, while a definition without fields is fine. The counts
  // are checked before the pointers, so the loops below run only over arrays that exist.
  if (nOwners < 1 || nFields < 0) return KERR_bad_argument;
  if (!owners || (nFields > 0 && !fields)) return KERR_null_argument;
  for (int i = 0; i < nOwners; ++i)
    if (!validOwnerClass(owners[i])) return KERR_bad_argument;
  for (int i = 0; i < nFields; ++i)
    if (!validFieldType(fields[i])) return KERR_bad_argument;
  auto def = std::make_unique<noxk::AttDefPayload>();
  def->name.assign(name, nameLength);
  def->attClass = attClass;
  def->ownerClasses.assign(owners, owners + nOwners);
  def->fieldTypes.assign(fields, fields + nFields);
  *out = noxk::registerDefinition(s, std::move(def));
  return KERR_ok;
}

// The kernel's own definitions, made the first time they are looked for.
struct SystemDefinition {
  const char* name;
  std::vector<int> owners;
  std::vector<int> fields;
};

const std::vector<SystemDefinition>& systemDefinitions() {
  // Built once, on the first call, and shared by all sessions; the definitions themselves are
  // still registered in each session separately.
  static const std::vector<SystemDefinition> defs = {
      // Density of a body or of a part of it: one real.
      {"SDL/TYSA_DENSITY",
       {PK_CLASS_body, PK_CLASS_region, PK_CLASS_face, PK_CLASS_edge, PK_CLASS_vertex},
       {ATTDEF_FIELD_real}},
      // Planar hatch: normal x, y, z, spacing, start x, y, z in one field.
      {"SDL/TYSA_PLANAR_HATCH", {PK_CLASS_body, PK_CLASS_face}, {ATTDEF_FIELD_real}},
  };
  return defs;
}

int findOrMakeSystemDefinition(Session& s, const std::string& name) {
  // Looking first keeps one definition per name: the second request finds the tag that the first
  // one made. A name that is neither registered nor in the system table ends as 0.
  int tag = noxk::findDefinition(s, name);
  if (tag != 0) return tag;
  for (const SystemDefinition& d : systemDefinitions()) {
    if (name != d.name) continue;
    int made = 0;
    makeDefinition(s, d.name, std::strlen(d.name), ATTDEF_CLASS_plain, d.owners.data(),
                   static_cast<int>(d.owners.size()), d.fields.data(),
                   static_cast<int>(d.fields.size()), &made);
    return made;
  }
  return 0;
}

}  // namespace

extern "C" {

void CRATDF(const int* namelen, const char* name, const int* npairs, const int* keys,
            const int* values, PK_ATTDEF_t* attdef, int* ifail) {
  NOXK_KI_ENTRY("CRATDF", ifail, true, [&]() -> int {
    if (!attdef) return KERR_null_argument;
    *attdef = 0;
    if (!namelen || !name || !npairs || !keys || !values) return KERR_null_argument;
    // There are three known keys and none may repeat, so more than three pairs can't be valid.
    if (*namelen <= 0 || *npairs < 1 || *npairs > 3) return KERR_bad_argument;
    Session& s = Session::get();
    const noxk::ListPayload* owners = nullptr;
    const noxk::ListPayload* fields = nullptr;
    const noxk::ListPayload* cls = nullptr;
    for (int i = 0; i < *npairs; ++i) {
      // Each key selects the pointer that its list goes into, so pairs may come in any order. With
      // the keys for class and owner classes, cls and owners are filled and fields stays null,
      // which means a definition without fields.
      const noxk::ListPayload** slot = keys[i] == ATTDEF_KEY_owner_classes ? &owners
                                       : keys[i] == ATTDEF_KEY_field_types ? &fields
                                       : keys[i] == ATTDEF_KEY_class       ? &cls
                                                                           : nullptr;
      if (!slot || *slot) return KERR_bad_argument;  // unknown or repeated key
      int code = KERR_ok;
      *slot = noxk::findList(s, values[i], LIST_TYPE_int, &code);
      if (!*slot) return code;
    }
    // The owner list is the one that can't be left out. If it is given but empty, makeDefinition
    // refuses it through the count.
    if (!owners) return KERR_bad_argument;
    // The class travels as a list like the others, so it must hold exactly one integer. Without
    // the key the class is ATTDEF_CLASS_plain.
    if (cls && cls->ints.size() != 1) return KERR_bad_argument;
    int attClass = cls ? cls->ints[0] : ATTDEF_CLASS_plain;
    static const int kNone = 0;
    // Gives makeDefinition a valid pointer when the field list is missing or empty. The count is
    // then 0, so kNone itself is not read.
    const int* fieldData = fields && !fields->ints.empty() ? fields->ints.data() : &kNone;
    int nFields = fields ? fields->size() : 0;
    return makeDefinition(s, name, static_cast<std::size_t>(*namelen), attClass,
                          owners->ints.data(), owners->size(), fieldData, nFields, attdef);
  });
}

PK_ERROR_code_t PK_ATTDEF_create(const PK_ATTDEF_sf_t* sf, PK_ATTDEF_t* attdef) {
  NOXK_PK_ENTRY("PK_ATTDEF_create", true, [&]() -> int {
    if (!attdef) return KERR_null_argument;
    *attdef = 0;
    if (!sf || !sf->name) return KERR_null_argument;
    // The name length comes from strlen, so an empty name reaches makeDefinition as 0 and is
    // refused there, as are null arrays and bad counts.
    return makeDefinition(Session::get(), sf->name, std::strlen(sf->name), sf->attdef_class,
                          sf->owner_types, sf->n_owner_types, sf->field_types,
                          sf->n_field_types, attdef);
  });
}

// An unknown name is not an error: the call returns KERR_ok with attdef 0, so callers must test
// the tag. Asking for one of the system names may create a definition as a side effect.
PK_ERROR_code_t PK_ATTDEF_find(const char* name, PK_ATTDEF_t* attdef) {
  NOXK_PK_ENTRY("PK_ATTDEF_find", true, [&]() -> int {
    if (!attdef) return KERR_null_argument;
    *attdef = 0;
    if (!name) return KERR_null_argument;
    *attdef = findOrMakeSystemDefinition(Session::get(), name);
    return KERR_ok;
  });
}

// The name and both arrays are caller arrays, which the caller gives back through PK_MEMORY_free.
// A definition without fields has a null field_types and a count of 0. On failure the record stays
// cleared, with no pointer to free.
PK_ERROR_code_t PK_ATTDEF_ask(PK_ATTDEF_t attdef, PK_ATTDEF_sf_t* sf) {
  NOXK_PK_ENTRY("PK_ATTDEF_ask", true, [&]() -> int {
    if (!sf) return KERR_null_argument;
    *sf = PK_ATTDEF_sf_t{};
    int code = KERR_ok;
    noxk::AttDefPayload* def = noxk::findDefinitionEntity(Session::get(), attdef, &code);
    if (!def) return code;
    // Built completely before anything is handed out, so a refused
    // allocation leaks none of the three arrays.
    char* name = nullptr;
    int* owners = nullptr;
    int* fields = nullptr;
    try {
      // One more than the length, for the closing zero: the 16 characters of SDL/TYSA_DENSITY take
      // 17 bytes.
      name = noxk::newCallerArray<char>(def->name.size() + 1);
      std::memcpy(name, def->name.c_str(), def->name.size() + 1);
      owners = noxk::toCallerArray<int>(def->ownerClasses);
      fields = noxk::toCallerArray<int>(def->fieldTypes);
    } catch (...) {
      // Only name and owners can be held here. The fields array is allocated last, so if that
      // allocation throws there is nothing in it to release.
      noxk::releaseCallerArray(name);
      noxk::releaseCallerArray(owners);
      throw;
    }
    sf->name = name;
    sf->attdef_class = def->attClass;
    sf->n_owner_types = static_cast<int>(def->ownerClasses.size());
    sf->owner_types = owners;
    sf->n_field_types = static_cast<int>(def->fieldTypes.size());
    sf->field_types = fields;
    return KERR_ok;
  });
}

}  // extern "C"
