#include "kernel/src/body/BodyPayload.h"

#include <algorithm>
#include <climits>

#include "kernel/api/nox_tokens.h"
#include "kernel/src/core/Session.h"

namespace noxk {

namespace {

// The order in which a body lists what it owns: faces first, then what
// bounds them, then the containers, then anything else.
int classRank(int cls) {
  const int slot = classSlot(cls);
  return slot < 0 ? 7 : slot;
}

constexpr int kSubClasses[] = {PK_CLASS_face,   PK_CLASS_loop,  PK_CLASS_fin,   PK_CLASS_edge,
                               PK_CLASS_vertex, PK_CLASS_shell, PK_CLASS_region};

}  // namespace

TopologyView& BodyPayload::view() const {
  if (!view_) view_.reset(new TopologyView(shape, realSeamEdges()));
  return *view_;
}

void BodyPayload::setShape(const TopoDS_Shape& s) {
  shape = s;
  view_.reset();
}

void BodyPayload::markRealSeam(const TopoDS_Shape& edge) {
  if (realSeams.insert(shapeKey(PK_CLASS_edge, edge)).second) view_.reset();
}

std::vector<TopoDS_Shape> BodyPayload::realSeamEdges() const {
  std::vector<TopoDS_Shape> out;
  out.reserve(realSeams.size());
  for (const SubKey& k : realSeams) out.push_back(k.shape);
  return out;
}

void BodyPayload::ownedTags(std::vector<int>& out) const {
  struct Owned {
    int rank, pos, tag;
  };
  std::vector<Owned> owned;
  for (const auto& kv : records)
    if (kv.second.tag != 0) owned.push_back({classRank(kv.first.cls), 0, kv.second.tag});
  if (!owned.empty()) {
    // Only a body whose entities were asked for needs its view here.
    TopologyView& v = view();
    std::size_t i = 0;
    for (const auto& kv : records) {
      if (kv.second.tag == 0) continue;
      int pos = v.indexOf(kv.first);
      owned[i++].pos = pos < 0 ? INT_MAX : pos;
    }
    std::sort(owned.begin(), owned.end(), [](const Owned& a, const Owned& b) {
      if (a.rank != b.rank) return a.rank < b.rank;
      if (a.pos != b.pos) return a.pos < b.pos;
      return a.tag < b.tag;
    });
  }
  for (const Owned& o : owned) out.push_back(o.tag);
  out.insert(out.end(), attached.begin(), attached.end());
}

void BodyPayload::ownedTagsAnyOrder(std::vector<int>& out) const {
  // Neither the view nor a sort: the records as the map holds them.
  out.reserve(out.size() + records.size() + attached.size());
  for (const auto& kv : records)
    if (kv.second.tag != 0) out.push_back(kv.second.tag);
  out.insert(out.end(), attached.begin(), attached.end());
}

bool BodyPayload::standsForShapeGeometry(int tag) const {
  for (const auto& kv : geometryTags)
    if (kv.second.tag == tag) return true;
  return false;
}

void SubEntityPayload::onDelete(Session& s, int selfTag) {
  Entity* self = s.entities().find(selfTag);
  Entity* owner = self ? s.entities().find(self->owner) : nullptr;
  auto* body = bodyPayloadOf(owner);
  if (!body) return;
  auto it = body->records.find(key);
  // The record may already name another entity (one that took this key over
  // in an operation); only this entity's own tag is cleared.
  if (it != body->records.end() && it->second.tag == selfTag) it->second.tag = 0;
  // Nor may the view hand the tag out again.
  TopologyView* v = body->existingView();
  const EntityQuick* q = s.entities().quick(selfTag);
  if (v && q && q->viewSerial == v->serial() && q->viewIndex >= 0) {
    int& slot = v->tagSlot(key.cls, q->viewIndex);
    if (slot == selfTag) slot = 0;
  }
}

const SubKey* BodyPayload::keyOfIdentifier(int identifier) const {
  // Not indexed, the index is empty: it is cleared whenever it goes.
  if (!indexed_) {
    try {
      byIdentifier_.reserve(records.size());
      for (const auto& kv : records)
        if (kv.second.identifier != 0) byIdentifier_.emplace(kv.second.identifier, &kv.first);
    } catch (...) {
      byIdentifier_.clear();
      throw;
    }
    indexed_ = true;
  }
  auto it = byIdentifier_.find(identifier);
  return it == byIdentifier_.end() ? nullptr : it->second;
}

void BodyPayload::identifierGiven(int identifier, const SubKey& key) noexcept {
  if (!indexed_) return;
  try {
    byIdentifier_.emplace(identifier, &key);
  } catch (...) {
    // Made again in full when next asked for.
    recordsReplaced();
  }
}

void BodyPayload::recordsReplaced() noexcept {
  byIdentifier_.clear();
  indexed_ = false;
}

BodyPayload* findBody(Session& s, int tag, int* code) {
  Entity* e = s.entities().find(tag);
  if (!e) {
    *code = KERR_bad_tag;
    return nullptr;
  }
  auto* b = e->cls == PK_CLASS_body ? bodyPayloadOf(e) : nullptr;
  *code = b ? KERR_ok : KERR_wrong_class;
  return b;
}

int makeBody(Session& s, const TopoDS_Shape& shape, int kind) {
  std::unique_ptr<BodyPayload> p(new BodyPayload);
  p->setShape(shape);
  p->kind = kind;
  p->partState = PART_STATE_new;
  Entity& e = s.entities().create(PK_CLASS_body, std::move(p));
  e.identifier = kBodyIdentifier;
  return e.tag;
}

int identifierOf(BodyPayload& body, const SubKey& key) {
  auto placed = body.records.try_emplace(key);
  SubRecord& rec = placed.first->second;
  if (rec.identifier != 0) return rec.identifier;
  rec.identifier = body.nextIdentifier++;
  body.identifierGiven(rec.identifier, placed.first->first);
  return rec.identifier;
}

int subEntityTag(Session& s, int bodyTag, BodyPayload& body, const SubKey& key) {
  // One look-up: the record is found or made in place (a reference into the
  // map stays valid while it grows).
  auto placed = body.records.try_emplace(key);
  SubRecord& rec = placed.first->second;
  if (rec.tag != 0) return rec.tag;
  if (rec.identifier == 0) {
    rec.identifier = body.nextIdentifier++;
    body.identifierGiven(rec.identifier, placed.first->first);
  }
  std::unique_ptr<SubEntityPayload> p(new SubEntityPayload);
  p->key = key;
  Entity& e = s.entities().create(key.cls, std::move(p), bodyTag);
  e.identifier = rec.identifier;
  rec.tag = e.tag;
  return e.tag;
}

int subEntityTagAt(Session& s, int bodyTag, BodyPayload& body, int cls, int i) {
  TopologyView& v = body.view();
  // A slot holds a live entity of this view: a sub-entity clears its slot
  // when it dies, and a new shape brings a new view.
  int& slot = v.tagSlot(cls, i);
  if (slot != 0) return slot;
  const int tag = subEntityTag(s, bodyTag, body, v.key(cls, i));
  if (EntityQuick* q = s.entities().quick(tag)) {
    q->viewBody = bodyTag;
    q->viewSerial = v.serial();
    q->viewIndex = i;
  }
  slot = tag;
  return tag;
}

void giveAllIdentifiers(BodyPayload& body) {
  TopologyView& v = body.view();
  // Every save gives them: once given, the look-ups of every entity's
  // record (a tenth of a save) are not made again.
  if (body.identifiedView == v.serial()) return;
  for (int cls : kSubClasses) {
    int n = v.count(cls);
    for (int i = 0; i < n; ++i) identifierOf(body, v.key(cls, i));
  }
  body.identifiedView = v.serial();
}

bool findSubEntity(Session& s, int tag, SubRef* out) {
  Entity* e = s.entities().find(tag);
  SubEntityPayload* p = subPayloadOf(e);
  if (!p) return false;
  BodyPayload* body = bodyPayloadOf(s.entities().find(e->owner));
  if (!body) return false;
  out->tag = tag;
  out->entity = e;
  out->bodyTag = e->owner;
  out->body = body;
  out->key = &p->key;
  out->sub = p;
  return true;
}

int viewIndexOf(const SubRef& ref) {
  TopologyView& v = ref.body->view();
  EntityQuick* q = Session::get().entities().quick(ref.tag);
  if (!q) return v.indexOf(*ref.key);
  if (q->viewSerial != v.serial() || q->viewBody != ref.bodyTag) {
    q->viewIndex = v.indexOf(*ref.key);
    q->viewSerial = v.serial();
    q->viewBody = ref.bodyTag;
  }
  return q->viewIndex;
}

bool findInView(Session& s, int tag, int cls, SubRef* out, int* index) {
  // Only a sub-entity's slot ever carries a view serial, and a sub-entity
  // moves to another body only together with a new view for both bodies,
  // so a serial that is still its body's view's holds for the entity now.
  const EntityQuick* q = s.entities().quick(tag);
  if (!q || q->cls != cls || q->viewSerial == 0) return false;
  BodyPayload* body = bodyPayloadOf(s.entities().find(q->viewBody));
  const TopologyView* v = body ? body->existingView() : nullptr;
  if (!v || q->viewSerial != v->serial()) return false;
  out->tag = tag;
  out->entity = s.entities().find(tag);
  out->bodyTag = q->viewBody;
  out->body = body;
  out->sub = static_cast<SubEntityPayload*>(q->data);
  out->key = &out->sub->key;
  *index = q->viewIndex;
  return true;
}

TopoDS_Shape shapeOfEntity(Session& s, int tag) {
  int code = 0;
  if (BodyPayload* b = findBody(s, tag, &code)) return b->shape;
  SubRef ref;
  if (!findSubEntity(s, tag, &ref)) return TopoDS_Shape();
  return ref.body->view().shapeOf(*ref.key);
}

std::vector<int> tagsOf(Session& s, int bodyTag, BodyPayload& body, int cls) {
  TopologyView& v = body.view();
  int n = v.count(cls);
  std::vector<int> out;
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out.push_back(subEntityTagAt(s, bodyTag, body, cls, i));
  return out;
}

}  // namespace noxk
