#include "kernel/src/core/Attrib.h"

#include "kernel/api/nox_tokens.h"
#include "kernel/src/core/Session.h"

#include <algorithm>
#include <unordered_set>

namespace noxk {

void AttribPayload::onDelete(Session& s, int selfTag) {
  if (AttDefPayload* def = definitionOf(s, definition))
    if (def->live > 0) --def->live;
  if (Entity* owner = s.entities().find(ownerTag)) {
    auto& a = owner->attribs;
    a.erase(std::remove(a.begin(), a.end(), selfTag), a.end());
  }
}

void AttDefPayload::onDelete(Session& s, int selfTag) {
  auto it = s.definitionsByName().find(name);
  if (it != s.definitionsByName().end() && it->second == selfTag) s.definitionsByName().erase(it);
  // An attribute must never outlive its definition: every reader of it (copy,
  // merge, transmit) needs the definition's class and layout.
  EntityTable& table = s.entities();
  for (int t = 1, last = table.highestTag(); t <= last; ++t) {
    Entity* e = table.find(t);
    auto* p = e ? e->as<AttribPayload>() : nullptr;
    if (p && p->definition == selfTag) table.destroy(s, t);
  }
}

int findDefinition(Session& s, const std::string& name) {
  auto it = s.definitionsByName().find(name);
  if (it == s.definitionsByName().end()) return 0;
  return definitionOf(s, it->second) ? it->second : 0;
}

int registerDefinition(Session& s, std::unique_ptr<AttDefPayload> def) {
  auto& names = s.definitionsByName();
  // The name's slot is made first, so that no definition exists unnamed.
  auto [slot, inserted] = names.emplace(def->name, 0);
  try {
    Entity& e = s.entities().create(PK_CLASS_attdef, std::move(def));
    // A second definition under a name takes the name over.
    slot->second = e.tag;
    return e.tag;
  } catch (...) {
    if (inserted) names.erase(slot);
    throw;
  }
}

AttDefPayload* definitionOf(Session& s, int defTag) {
  Entity* e = s.entities().find(defTag);
  return e && e->cls == PK_CLASS_attdef ? exactPayloadOf<AttDefPayload>(e) : nullptr;
}

bool ownerAllowed(const AttDefPayload& def, int cls) {
  for (int c : def.ownerClasses)
    if (c == cls || isKindOf(cls, c)) return true;
  return false;
}

int createAttribute(Session& s, int ownerTag, int defTag, int* code) {
  *code = KERR_ok;
  Entity* owner = s.entities().find(ownerTag);
  AttDefPayload* def = definitionOf(s, defTag);
  if (!owner || !def) {
    *code = KERR_bad_tag;
    return 0;
  }
  if (!ownerAllowed(*def, owner->cls)) {
    *code = KERR_bad_owner_class;
    return 0;
  }
  auto data = std::make_unique<AttribPayload>();
  data->definition = defTag;
  data->ownerTag = ownerTag;
  data->fields.reserve(def->fieldTypes.size());
  for (int type : def->fieldTypes) data->fields.push_back(AttribField(type));
  // Entity records never move, so `owner` stays valid across create().
  int tag = s.entities().create(PK_CLASS_attrib, std::move(data), owner->owner).tag;
  // Counted before anything can fail: a failure below deletes it again.
  ++def->live;
  try {
    owner->attribs.push_back(tag);
  } catch (...) {
    // No attribute may exist that its owner does not know of.
    s.entities().destroy(s, tag);
    throw;
  }
  return tag;
}

std::vector<int> attributesOn(Session& s, int ownerTag, int defTag) {
  std::vector<int> out;
  Entity* owner = s.entities().find(ownerTag);
  if (!owner) return out;
  for (int a : owner->attribs) {
    Entity* e = s.entities().find(a);
    auto* p = e ? e->as<AttribPayload>() : nullptr;
    if (p && (defTag == 0 || p->definition == defTag)) out.push_back(a);
  }
  return out;
}

namespace {

// A copy of one attribute on `to` (0 when its class does not admit it).
// The payload is made whole, values and all, before the attribute exists,
// so running out of memory leaves no attribute with half its values; the
// values are copied once, straight into it.
int copyAttribute(Session& s, const AttribPayload& p, Entity& to, int toTag) {
  AttDefPayload* def = definitionOf(s, p.definition);
  if (!def || !ownerAllowed(*def, to.cls)) return 0;
  auto data = std::make_unique<AttribPayload>();
  data->definition = p.definition;
  data->ownerTag = toTag;
  data->fields = p.fields;
  // Entity records never move, so `to` stays valid across create().
  const int tag = s.entities().create(PK_CLASS_attrib, std::move(data), to.owner).tag;
  ++def->live;
  try {
    to.attribs.push_back(tag);
  } catch (...) {
    // No attribute may exist that its owner does not know of.
    s.entities().destroy(s, tag);
    throw;
  }
  return tag;
}

int copyAttribute(Session& s, const AttribPayload& p, int toTag) {
  Entity* to = s.entities().find(toTag);
  return to ? copyAttribute(s, p, *to, toTag) : 0;
}

}  // namespace

void copyAttributes(Session& s, int fromTag, int toTag) {
  Entity* from = s.entities().find(fromTag);
  Entity* to = s.entities().find(toTag);
  if (!from || !to || fromTag == toTag || from->attribs.empty()) return;
  // Only `to`'s list grows, and entity records never move: `from`'s list
  // stays as it is while it is read.
  to->attribs.reserve(to->attribs.size() + from->attribs.size());
  for (std::size_t i = 0; i < from->attribs.size(); ++i) {
    if (AttribPayload* p = attribPayloadOf(s.entities().find(from->attribs[i])))
      copyAttribute(s, *p, *to, toTag);
  }
}

std::vector<int> entitiesOfPart(Session& s, int partTag) {
  std::vector<int> out;
  if (!s.entities().alive(partTag)) return out;
  std::unordered_set<int> seen;
  std::vector<int> stack{partTag};
  while (!stack.empty()) {
    int t = stack.back();
    stack.pop_back();
    Entity* e = s.entities().find(t);
    if (!e || !seen.insert(t).second) continue;
    out.push_back(t);
    if (!e->data) continue;
    std::vector<int> owned;
    e->data->ownedTags(owned);
    // Pushed in reverse so that they are visited in the payload's order.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) stack.push_back(*it);
  }
  return out;
}

namespace {

// A definition whose attributes are all gone: nothing of it in any part.
bool noneAlive(Session& s, int defTag) {
  if (defTag == 0) return false;
  const AttDefPayload* def = definitionOf(s, defTag);
  return !def || def->live == 0;
}

}  // namespace

std::vector<int> attributesInPart(Session& s, int partTag, int defTag) {
  std::vector<int> out;
  if (noneAlive(s, defTag)) return out;
  for (int t : entitiesOfPart(s, partTag)) {
    std::vector<int> here = attributesOn(s, t, defTag);
    out.insert(out.end(), here.begin(), here.end());
  }
  return out;
}

int countAttributesInPart(Session& s, int partTag, int defTag) {
  if (!s.entities().alive(partTag) || noneAlive(s, defTag)) return 0;
  int count = 0;
  std::unordered_set<int> seen;
  std::vector<int> stack{partTag};
  while (!stack.empty()) {
    const int t = stack.back();
    stack.pop_back();
    Entity* e = s.entities().find(t);
    if (!e || !seen.insert(t).second) continue;
    for (int a : e->attribs) {
      Entity* ae = s.entities().find(a);
      auto* p = ae ? ae->as<AttribPayload>() : nullptr;
      if (p && (defTag == 0 || p->definition == defTag)) ++count;
    }
    if (e->data) e->data->ownedTagsAnyOrder(stack);
  }
  return count;
}

void copyAttributesOrUndo(Session& s, int fromTag, int newTag) {
  try {
    copyAttributes(s, fromTag, newTag);
  } catch (...) {
    s.entities().destroy(s, newTag);
    throw;
  }
}

namespace {

bool carries(Session& s, const std::vector<int>& attribs, const AttribPayload& p) {
  for (int b : attribs) {
    Entity* e = s.entities().find(b);
    auto* q = e ? e->as<AttribPayload>() : nullptr;
    if (q && q->definition == p.definition && q->fields == p.fields) return true;
  }
  return false;
}

}  // namespace

std::vector<int> mergeAttributes(Session& s, const std::vector<int>& merged, int survivor) {
  std::vector<int> made;
  if (!s.entities().alive(survivor)) return made;
  try {
    for (int other : merged) {
      if (other == survivor) continue;
      for (int a : attributesOn(s, other, 0)) {
        auto* p = s.entities().find(a)->as<AttribPayload>();
        AttDefPayload* def = definitionOf(s, p->definition);
        if (!def || def->attClass != ATTCLASS_agreeing) continue;
        if (carries(s, attributesOn(s, survivor, p->definition), *p)) continue;
        made.reserve(made.size() + 1);
        int copy = copyAttribute(s, *p, survivor);
        if (copy != 0) made.push_back(copy);
      }
    }
  } catch (...) {
    for (int a : made) s.entities().destroy(s, a);
    throw;
  }
  return made;
}

}  // namespace noxk
