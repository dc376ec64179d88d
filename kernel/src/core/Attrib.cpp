#include "kernel/src/core/Attrib.h"

#include "kernel/api/nox_tokens.h"
#include "kernel/src/core/Session.h"

#include <algorithm>

namespace noxk {

void AttribPayload::onDelete(Session& s, int selfTag) {
  if (Entity* owner = s.entities().find(ownerTag)) {
    auto& a = owner->attribs;
    a.erase(std::remove(a.begin(), a.end(), selfTag), a.end());
  }
}

int findDefinition(Session& s, const std::string& name) {
  auto it = s.definitionsByName().find(name);
  if (it == s.definitionsByName().end()) return 0;
  return definitionOf(s, it->second) ? it->second : 0;
}

int registerDefinition(Session& s, std::unique_ptr<AttDefPayload> def) {
  std::string name = def->name;
  Entity& e = s.entities().create(PK_CLASS_attdef, std::move(def));
  // A second definition under a name takes the name over.
  s.definitionsByName()[name] = e.tag;
  return e.tag;
}

AttDefPayload* definitionOf(Session& s, int defTag) {
  Entity* e = s.entities().find(defTag);
  return (e && e->cls == PK_CLASS_attdef) ? e->as<AttDefPayload>() : nullptr;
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
  for (int t : def->fieldTypes) {
    AttribField f;
    f.type = t;
    data->fields.push_back(f);
  }
  // Entity records never move, so `owner` stays valid across create().
  Entity& a = s.entities().create(PK_CLASS_attrib, std::move(data), owner->owner);
  owner->attribs.push_back(a.tag);
  return a.tag;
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

void copyAttributes(Session& s, int fromTag, int toTag) {
  Entity* from = s.entities().find(fromTag);
  if (!from || fromTag == toTag) return;
  std::vector<int> sources(from->attribs.begin(), from->attribs.end());
  for (int a : sources) {
    Entity* src = s.entities().find(a);
    auto* p = src ? src->as<AttribPayload>() : nullptr;
    if (!p) continue;
    int code = 0;
    int copy = createAttribute(s, toTag, p->definition, &code);
    if (copy == 0) continue;  // the target's class does not admit it
    s.entities().find(copy)->as<AttribPayload>()->fields = p->fields;
  }
}

void mergeAttributes(Session& s, const std::vector<int>& merged, int survivor) {
  std::vector<int> own = attributesOn(s, survivor, 0);
  for (int a : own) {
    auto* p = s.entities().find(a)->as<AttribPayload>();
    AttDefPayload* def = definitionOf(s, p->definition);
    if (!def || def->attClass != ATTCLASS_agreeing) continue;
    bool agree = true;
    for (int other : merged) {
      if (other == survivor) continue;
      bool found = false;
      for (int b : attributesOn(s, other, p->definition))
        if (s.entities().find(b)->as<AttribPayload>()->fields == p->fields) found = true;
      if (!found) {
        agree = false;
        break;
      }
    }
    if (!agree) s.entities().destroy(s, a);
  }
}

}  // namespace noxk
