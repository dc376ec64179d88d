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
  // Everything that can fail is done before the table changes.
  const int tag = next_;
  const std::size_t page = static_cast<std::size_t>(tag >> kPageBits);
  if (page == pages_.size()) pages_.emplace_back();
  if (!pages_[page]) pages_[page].reset(new Page);
  if (cls == PK_CLASS_body) bodies_.reserve(bodies_.size() + 1);

  Page& p = *pages_[page];
  // A place is made once and used once (tags are never reused).
  p.makeUpTo(slotOf(tag));
  Entity& e = p.record(slotOf(tag));
  e.tag = tag;
  e.cls = cls;
  e.owner = owner;
  e.data = std::move(data);
  EntityQuick& q = p.quick(slotOf(tag));
  q.cls = cls;
  q.data = e.data.get();
  if (cls == PK_CLASS_body) {
    q.bodyIndex = static_cast<int>(bodies_.size());
    bodies_.push_back(tag);  // reserved: cannot throw
  }
  ++p.live;
  ++next_;
  ++live_;
  return e;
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
  // The entity's own page stays while it lives, whatever went above.
  const std::size_t page = static_cast<std::size_t>(tag >> kPageBits);
  Page& p = *pages_[page];
  // The place is never used again; what the record held goes now, the tag
  // first so that nothing finds the entity while its payload goes.
  e->tag = 0;
  e->data.reset();
  e->attribs.clear();
  const int place = p.quick(slotOf(tag)).bodyIndex;
  if (place >= 0) {
    const int moved = bodies_.back();
    bodies_[static_cast<std::size_t>(place)] = moved;
    pageOf(moved)->quick(slotOf(moved)).bodyIndex = place;
    bodies_.pop_back();
  }
  p.quick(slotOf(tag)) = EntityQuick();
  --live_;
  // A page of dead tags goes, but for the one new tags come from.
  if (--p.live == 0 && page != static_cast<std::size_t>(next_ >> kPageBits)) pages_[page].reset();
  return true;
}

std::size_t EntityTable::bytesHeld() const {
  std::size_t n = pages_.capacity() * sizeof(pages_[0]) + bodies_.capacity() * sizeof(int);
  for (const auto& page : pages_)
    if (page) n += sizeof(Page);
  return n;
}

void EntityTable::clear() {
  // Payloads may refer to each other; dropping them all without callbacks is
  // right only because the whole session goes. Tags go on from where they
  // were.
  for (auto& page : pages_) page.reset();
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
