// Attribute definitions and attributes as the rest of the kernel sees them:
// the data, and the rules by which attributes follow their owners through
// copy, split, merge and transform (the attribute calls themselves live in
// kernel/src/attrib/).
#pragma once

#include "kernel/api/nox_tokens.h"
#include "kernel/src/core/Entity.h"
#include "kernel/src/core/InlineVector.h"

#include <string>
#include <variant>
#include <vector>

namespace noxk {

// 5806 was named for agreeing values; on merge it now gathers all of them.
enum { ATTCLASS_plain = 5801, ATTCLASS_agreeing = 5806 };
enum { FIELD_int = 5901, FIELD_real = 5902, FIELD_string = 5903 };

struct AttDefPayload final : Payload {
  std::string name;
  int attClass = ATTCLASS_plain;
  std::vector<int> ownerClasses;  // class tokens an attribute of this kind may sit on
  std::vector<int> fieldTypes;    // FIELD_int / FIELD_real / FIELD_string per field
  // Its attributes now alive, so that a part query of a definition nothing
  // carries (match data, mostly) answers without walking the part. Every
  // attribute is made by createAttribute or a copy of one, which count it,
  // and goes through AttribPayload::onDelete.
  long long live = 0;
  // Its attributes go with it, and its name becomes free again.
  void onDelete(Session& s, int selfTag) override;
};

// An attribute's fields and values are held in its payload while they are
// few (two fields of two numbers each, texts of up to 16 characters: every
// identity the modelling operations copy by the hundred), so that making or
// copying one is a single block; longer ones take frustrum blocks.
using AttribInts = InlineVector<long long, 2>;
using AttribReals = InlineVector<double, 2>;
using AttribText = InlineVector<char, 16>;  // the characters, no terminator

// One field's values: integers, reals or a text, as its type says. A field
// holds one kind only, so only that kind takes room (a field is 32 bytes,
// and a copy reads and writes nothing of the other kinds). Integer fields
// hold 64-bit values so that host pointers fit without truncation.
struct AttribField {
  // Set by giving the field a new container of its kind:
  // `f.values = AttribInts(first, last)`; a refused block then leaves the
  // old values.
  std::variant<AttribInts, AttribReals, AttribText> values;

  AttribField() = default;  // an integer field
  explicit AttribField(int type) {
    if (type == FIELD_real) values.emplace<AttribReals>();
    if (type == FIELD_string) values.emplace<AttribText>();
  }
  int type() const { return FIELD_int + static_cast<int>(values.index()); }
  // The values of the field's kind; none of any other kind.
  const AttribInts& ints() const { return valuesOf<AttribInts>(); }
  const AttribReals& reals() const { return valuesOf<AttribReals>(); }
  const AttribText& text() const { return valuesOf<AttribText>(); }
  bool operator==(const AttribField& o) const { return values == o.values; }

 private:
  template <class V>
  const V& valuesOf() const {
    static const V none;
    const V* v = std::get_if<V>(&values);
    return v ? *v : none;
  }
};
static_assert(sizeof(AttribField) <= 32, "a field's room is what an attribute copy reads");
using AttribFields = InlineVector<AttribField, 2>;

struct AttribPayload final : Payload {
  // Provided, so that make_unique's value-initialisation does not first
  // clear the room for fields the attribute does not have.
  AttribPayload() noexcept {}
  int definition = 0;  // attdef tag
  int ownerTag = 0;
  AttribFields fields;
  void onDelete(Session& s, int selfTag) override;  // unlinks from the owner
};

// The payload of an attribute entity, null for any other entity. The test
// is of the exact type (the class is final), cheaper than a dynamic cast
// where every attribute of a body is copied.
inline AttribPayload* attribPayloadOf(Entity* e) {
  return e && e->cls == PK_CLASS_attrib ? exactPayloadOf<AttribPayload>(e) : nullptr;
}

// Definition tag by name, 0 when the session has none.
int findDefinition(Session& s, const std::string& name);
// Makes the definition an entity and gives it its name in the session.
int registerDefinition(Session& s, std::unique_ptr<AttDefPayload> def);
// Definition tag of an attribute, and its payload (null when not a definition).
AttDefPayload* definitionOf(Session& s, int defTag);

// True when an attribute of the definition may sit on an entity of class cls
// (a definition naming 2002 curve admits every curve kind).
bool ownerAllowed(const AttDefPayload& def, int cls);

// A new attribute of the definition on the owner, fields empty but typed.
// Returns its tag, or 0 with *code set (KERR_bad_owner_class, KERR_bad_tag).
int createAttribute(Session& s, int ownerTag, int defTag, int* code);

// Attributes of the definition on the owner, in the order they were attached
// (defTag 0: of every definition).
std::vector<int> attributesOn(Session& s, int ownerTag, int defTag);

// The entity and everything it owns, itself first, then depth first in the
// order its payload lists them; each entity once.
std::vector<int> entitiesOfPart(Session& s, int partTag);

// Attributes of the definition (0: any) on the part and every entity it
// owns, in the order of entitiesOfPart and, per entity, of attachment.
std::vector<int> attributesInPart(Session& s, int partTag, int defTag);
// How many attributesInPart would list, without ordering the part's entities.
int countAttributesInPart(Session& s, int partTag, int defTag);

// Copy: every attribute of `from` is repeated on `to` (fresh tags, same
// definitions and values). Used for copies and for every piece of a split.
void copyAttributes(Session& s, int fromTag, int toTag);

// The attribute step of making a copy: copies what `fromTag` carries onto
// the new entity; when that cannot be done (memory refused) the new entity
// is deleted again and the failure goes on, so no half-made copy is left.
void copyAttributesOrUndo(Session& s, int fromTag, int newTag);

// Merge: `survivor` keeps its own attributes. Of class 5806 it also gets,
// in the order of `merged` and then of attachment, a copy of every attribute
// of the others that it does not carry already (same definition, equal
// values): an entity made of several keeps every identity it came from. The
// others keep theirs (their class-5801 ones die with them when the caller
// deletes them). Returns the copies made; when memory is refused it deletes
// them again and the failure goes on.
std::vector<int> mergeAttributes(Session& s, const std::vector<int>& merged, int survivor);

}  // namespace noxk
