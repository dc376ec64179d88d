#include "kernel/src/core/Entity.h"

#include "kernel/api/nox_tokens.h"
#include "kernel/src/core/Session.h"

namespace noxk {

int Payload::copyEntity(Session&, const Entity&, int*) const { return KERR_wrong_class; }
int Payload::negate(Session&, Entity&) { return KERR_wrong_class; }
int Payload::transform(Session&, Entity&, const gp_GTrsf&) { return KERR_wrong_class; }
int Payload::sameGeometry(Session&, const Entity&, const Entity&, bool*) const {
  return KERR_wrong_class;
}

Entity& EntityTable::create(int cls, std::unique_ptr<Payload> data, int owner) {
  auto e = std::unique_ptr<Entity>(new Entity);
  e->tag = static_cast<int>(slots_.size());
  e->cls = cls;
  e->owner = owner;
  e->data = std::move(data);
  EntityQuick q;
  q.cls = cls;
  q.data = e->data.get();
  if (cls == PK_CLASS_body) {
    bodies_.reserve(bodies_.size() + 1);
    q.bodyIndex = static_cast<int>(bodies_.size());
  }
  quick_.reserve(slots_.capacity());
  quick_.push_back(q);
  try {
    slots_.push_back(std::move(e));
  } catch (...) {
    quick_.pop_back();
    throw;
  }
  if (q.bodyIndex >= 0) bodies_.push_back(slots_.back()->tag);  // reserved: cannot throw
  ++live_;
  return *slots_.back();
}

Entity* EntityTable::find(int tag) {
  if (tag <= 0 || tag >= static_cast<int>(slots_.size())) return nullptr;
  return slots_[static_cast<std::size_t>(tag)].get();
}

bool EntityTable::destroy(Session& s, int tag) {
  Entity* e = find(tag);
  if (!e) return false;
  std::vector<int> owned;
  if (e->data) e->data->ownedTags(owned);
  for (int t : owned)
    if (t != tag) destroy(s, t);
  // Attributes die with their owner; each one unlinks itself as it goes.
  while (!e->attribs.empty()) {
    int a = e->attribs.back();
    if (!destroy(s, a)) e->attribs.pop_back();
  }
  if (e->data) e->data->onDelete(s, tag);
  slots_[static_cast<std::size_t>(tag)].reset();
  const int place = quick_[static_cast<std::size_t>(tag)].bodyIndex;
  if (place >= 0) {
    const int moved = bodies_.back();
    bodies_[static_cast<std::size_t>(place)] = moved;
    quick_[static_cast<std::size_t>(moved)].bodyIndex = place;
    bodies_.pop_back();
  }
  quick_[static_cast<std::size_t>(tag)] = EntityQuick();
  --live_;
  return true;
}

void EntityTable::clear() {
  // Payloads may refer to each other; dropping them all without callbacks is
  // right only because the whole session goes.
  for (auto& slot : slots_) slot.reset();
  for (EntityQuick& q : quick_) q = EntityQuick();
  bodies_.clear();
  live_ = 0;
}

int typeChain(int cls, int out[4]) {
  int n = 0;
  if (cls >= 5001 && cls <= 5011) {
    out[n++] = PK_CLASS_topology;
  } else if (cls >= 3001 && cls <= 3009) {
    out[n++] = PK_CLASS_geometry;
    out[n++] = PK_CLASS_curve;
  } else if (cls >= 4001 && cls <= 4011) {
    out[n++] = PK_CLASS_geometry;
    out[n++] = PK_CLASS_surf;
  } else if (cls == PK_CLASS_point || cls == PK_CLASS_transf) {
    out[n++] = PK_CLASS_geometry;
  } else if ((cls >= 6001 && cls <= 6003) || cls == PK_CLASS_group) {
    out[n++] = PK_CLASS_assoc;
  }
  out[n++] = cls;
  return n;
}

bool isKindOf(int cls, int of) {
  int chain[4];
  int n = typeChain(cls, chain);
  for (int i = 0; i < n; ++i)
    if (chain[i] == of) return true;
  return false;
}

}  // namespace noxk
