// The entity table: every kernel entity is a record indexed by its tag.
#pragma once

#include "kernel/src/core/Memory.h"
#include "kernel/src/core/TagList.h"

#include <cstdint>
#include <memory>
#include <new>
#include <typeinfo>
#include <vector>

class gp_GTrsf;

namespace noxk {

class Session;
struct Entity;

// The class-specific part of an entity (a body's shape, a curve's geometry,
// a list's values, ...). Each subsystem of the kernel derives its own.
struct Payload : FrustrumAllocated {
  virtual ~Payload() = default;
  // Tags of the entities this one owns and that die with it (a body's faces,
  // edges, attached geometry). The table deletes them before this entity.
  virtual void ownedTags(std::vector<int>& out) const { (void)out; }
  // The same tags in whatever order is cheapest, for a walk that only counts.
  virtual void ownedTagsAnyOrder(std::vector<int>& out) const { ownedTags(out); }
  // Called once when the entity is deleted, before its record goes.
  virtual void onDelete(Session&, int selfTag) { (void)selfTag; }
  // COPYEN: a copy of the entity (with its attributes and identifiers), its
  // tag through newTag. Classes that cannot be copied say so.
  virtual int copyEntity(Session&, const Entity& self, int* newTag) const;
  // NEGENT: reverse the entity in place (curve direction, body orientation).
  virtual int negate(Session&, Entity& self);
  // APPTRA: transform the entity in place.
  virtual int transform(Session&, Entity& self, const gp_GTrsf& t);
  // ENEQGE: *same = whether `other` holds the same geometry as this entity.
  virtual int sameGeometry(Session&, const Entity& self, const Entity& other,
                           bool* same) const;
};

// An entity's record. Records live in the entity table's pages, one place
// per tag; a place whose tag is 0 holds no live entity.
struct Entity {
  Entity() = default;
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;

  int tag = 0;
  int cls = 0;         // class token
  int owner = 0;       // owning body (topology, attached geometry), else 0
  int identifier = 0;  // per body, stable under copy; 0 when not given
  TagList attribs;     // attributes attached here
  std::unique_ptr<Payload> data;

  template <class T>
  T* as() { return dynamic_cast<T*>(data.get()); }
};

// The payload of an entity when it is exactly a P, else null: for a final
// payload class this is what as<P>() answers, without the dynamic cast's
// walk of the class tree.
template <class P>
P* exactPayloadOf(Entity* e) {
  if (!e || !e->data) return nullptr;
  const Payload& p = *e->data;
  return typeid(p) == typeid(P) ? static_cast<P*>(e->data.get()) : nullptr;
}

// What a query needs of a live entity without touching its record, kept in
// one array by tag: its class and payload, and for a sub-entity where it was
// last found in a body's view (the body, the view's serial, the position).
// A walk over thousands of entities then reads one small slot per tag.
struct EntityQuick {
  int cls = 0;  // 0: no live entity
  int viewBody = 0;
  int viewIndex = -1;
  int bodyIndex = -1;  // a body's place in the table's list of live bodies
  std::uint64_t viewSerial = 0;  // 0: not found in any view yet
  Payload* data = nullptr;
};

// Tags are never reused, so the table is paged: a page holds the records of
// a run of consecutive tags and goes once every tag on it is dead, so that a
// long session that makes and deletes bodies does not keep a slot for every
// tag it ever gave. A record and its quick slot stay where they are while
// the entity lives. The records themselves are in the page, side by side in
// the order made: a new entity is no block of its own, and the entities an
// operation makes together share cache lines.
class EntityTable {
 public:
  EntityTable() = default;
  EntityTable(const EntityTable&) = delete;
  EntityTable& operator=(const EntityTable&) = delete;

  // A new live entity with a fresh tag; tags are never reused in a session.
  Entity& create(int cls, std::unique_ptr<Payload> data, int owner = 0);
  Entity* find(int tag) {
    Page* p = pageOf(tag);
    if (!p) return nullptr;
    Entity* e = &p->record(slotOf(tag));
    return e->tag != 0 ? e : nullptr;
  }  // null when the tag is not alive
  // The quick slot of a live entity, null when the tag is not alive.
  EntityQuick* quick(int tag) {
    Page* p = pageOf(tag);
    if (!p) return nullptr;
    EntityQuick* q = &p->quick(slotOf(tag));
    return q->cls != 0 ? q : nullptr;
  }
  bool alive(int tag) { return find(tag) != nullptr; }
  // Deletes the entity, what it owns, and its attributes. False when dead.
  bool destroy(Session& s, int tag);
  // Removes every entity (session stop).
  void clear();
  int liveCount() const { return live_; }
  // Tags of the live bodies, in no particular order: a question about every
  // body reads these rather than every tag the session has issued.
  const std::vector<int>& bodies() const { return bodies_; }
  int highestTag() const { return next_ - 1; }
  // The memory the table itself holds for its records' places, in bytes.
  std::size_t bytesHeld() const;

 private:
  static constexpr int kPageBits = 10;
  static constexpr int kPageSize = 1 << kPageBits;
  // A page's places are made as their tags are given, not when the page is:
  // empty records written for a whole page up front were a pass over fresh
  // memory that every create() then wrote again. Every place below `made`
  // is made; every tag a page holds below the next tag to give is below it.
  struct Page {
    Page() = default;
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;
    ~Page() {
      for (int i = 0; i < made; ++i) {
        record(static_cast<std::size_t>(i)).~Entity();
        quick(static_cast<std::size_t>(i)).~EntityQuick();
      }
    }
    Entity& record(std::size_t i) {
      return *std::launder(reinterpret_cast<Entity*>(records + i * sizeof(Entity)));
    }
    EntityQuick& quick(std::size_t i) {
      return *std::launder(reinterpret_cast<EntityQuick*>(quicks + i * sizeof(EntityQuick)));
    }
    // Makes the places up to and including i (those below it stay empty:
    // tags a cleared session gave before).
    void makeUpTo(std::size_t i) {
      while (static_cast<std::size_t>(made) <= i) {
        const std::size_t at = static_cast<std::size_t>(made);
        new (records + at * sizeof(Entity)) Entity;
        new (quicks + at * sizeof(EntityQuick)) EntityQuick;
        ++made;
      }
    }
    alignas(Entity) unsigned char records[kPageSize * sizeof(Entity)];
    alignas(EntityQuick) unsigned char quicks[kPageSize * sizeof(EntityQuick)];
    int live = 0;
    int made = 0;
  };
  static std::size_t slotOf(int tag) { return static_cast<std::size_t>(tag & (kPageSize - 1)); }
  Page* pageOf(int tag) const {
    if (tag <= 0 || tag >= next_) return nullptr;
    return pages_[static_cast<std::size_t>(tag >> kPageBits)].get();
  }

  std::vector<std::unique_ptr<Page>> pages_;  // null where every tag is dead
  std::vector<int> bodies_;
  int next_ = 1;  // the next tag to give; 0 is the null tag
  int live_ = 0;
};

// Class hierarchy: the type chain from the general to the specific.
int typeChain(int cls, int out[4]);
// True when cls is or derives from the class `of` (curve 2002 for line 3001).
bool isKindOf(int cls, int of);

}  // namespace noxk
