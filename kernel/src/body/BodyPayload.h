// A body (class 5006): one OCCT shape, its kind, and the tags of the
// sub-entities callers have asked for. Sub-entities (faces, loops, fins,
// edges, vertices, shells, regions) get a tag the first time a query names
// them; until then they exist only in the shape. Each is keyed by its
// sub-shape (kernel/src/topology/ShapeKey.h), looked up in O(1), and carries
// a per-body identifier that a copy of the body repeats.
#pragma once

#include <Standard_Transient.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Shape.hxx>
#include <map>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "kernel/src/core/Entity.h"
#include "kernel/src/topology/ShapeKey.h"
#include "kernel/src/topology/TopologyView.h"

namespace noxk {

struct SubRecord {
  int tag = 0;         // 0 while no query has named the entity
  int identifier = 0;  // given with the tag, or earlier when the body is copied
};

using RecordMap = std::unordered_map<SubKey, SubRecord, SubKeyHash, std::equal_to<SubKey>,
                                     FrustrumAllocator<std::pair<const SubKey, SubRecord>>>;
// Identifier -> the key of its record, pointing into the record map's node.
using IdentifierIndex =
    std::unordered_map<int, const SubKey*, std::hash<int>, std::equal_to<int>,
                       FrustrumAllocator<std::pair<const int, const SubKey*>>>;
// Entities made for the geometry of the body's topology (edge curves, vertex
// points), by the OCCT object they stand for and the location it is used at.
// The source is held so that its address cannot name anything else; so is
// the location, whose datums the key's hash is made from: a moved body's new
// placement must not find the entity of an old one whose datum's address
// was freed and used again.
struct GeometryTag {
  GeometryTag() = default;
  GeometryTag(const Handle(Standard_Transient) & s, int t,
              const TopLoc_Location& at = TopLoc_Location())
      : source(s), tag(t), where(at) {}
  Handle(Standard_Transient) source;
  int tag = 0;
  TopLoc_Location where;
};
using GeometryKey = std::pair<const void*, std::size_t>;
using GeometryTagMap = std::map<GeometryKey, GeometryTag, std::less<GeometryKey>,
                                FrustrumAllocator<std::pair<const GeometryKey, GeometryTag>>>;
using SeamSet =
    std::unordered_set<SubKey, SubKeyHash, std::equal_to<SubKey>, FrustrumAllocator<SubKey>>;

// The identifier of the body itself; its sub-entities count on from 2.
constexpr int kBodyIdentifier = 1;

struct BodyPayload final : Payload {
  TopoDS_Shape shape;
  int kind = 0;       // TOKEN_BODY_*
  int partState = 0;  // PART_STATE_*
  int nextIdentifier = kBodyIdentifier + 1;
  // The serial of the view each of whose entities has been given an
  // identifier (giveAllIdentifiers), 0 for none. Records lose an identifier
  // only with a new shape, which brings a new view.
  std::uint64_t identifiedView = 0;
  RecordMap records;  // sub-entities with a tag or an identifier
  SeamSet realSeams;           // seam edges a caller made on purpose (edge keys)
  std::vector<int, FrustrumAllocator<int>> attached;  // free geometry of the part
  GeometryTagMap geometryTags;  // those of attached that stand for the topology's geometry

  // The callers' topology of the current shape, worked out on first use.
  TopologyView& view() const;
  // A new shape: the view goes (records are the caller's to carry over).
  void setShape(const TopoDS_Shape& s);
  // Records a seam edge a caller made on purpose: it is an edge to callers
  // from now on (throws Aborted when memory is refused).
  void markRealSeam(const TopoDS_Shape& edge);
  // The view when one has been made for the current shape, else null.
  TopologyView* existingView() const { return view_.get(); }
  // Takes over a view already made for the current shape.
  void adoptView(std::unique_ptr<TopologyView> v) { view_ = std::move(v); }
  std::vector<TopoDS_Shape> realSeamEdges() const;

  // The key of the sub-entity that carries the identifier, null for none.
  // Few callers look sub-entities up by identifier, while every operation
  // gives or moves hundreds of them: the look-up is made from the records
  // when first asked for, not kept up on the way.
  const SubKey* keyOfIdentifier(int identifier) const;
  // A record took an identifier (the key is the record's own).
  void identifierGiven(int identifier, const SubKey& key) noexcept;
  // Records were moved, swapped or erased: the look-up goes.
  void recordsReplaced() noexcept;
  // True when the entity of `attached` stands for the geometry of the shape
  // itself (an edge's curve, a face's surface, a vertex's point), which a
  // query makes again whenever it is asked for.
  bool standsForShapeGeometry(int tag) const;

  void ownedTags(std::vector<int>& out) const override;
  void ownedTagsAnyOrder(std::vector<int>& out) const override;
  int copyEntity(Session& s, const Entity& self, int* newTag) const override;
  int negate(Session& s, Entity& self) override;
  int transform(Session& s, Entity& self, const gp_GTrsf& t) override;

 private:
  mutable std::unique_ptr<TopologyView> view_;
  mutable IdentifierIndex byIdentifier_;
  mutable bool indexed_ = false;  // byIdentifier_ holds every record's identifier
};

// A face, loop, fin, edge, vertex, shell or region of a body (its owner).
// Where the entity was last found in its body's view is kept in the entity
// table's quick slot (EntityQuick).
struct SubEntityPayload final : Payload {
  SubKey key;
  void onDelete(Session& s, int selfTag) override;
};

// The payload of an entity when it is a body or a sub-entity of one, else
// null (an exact type test: both classes are final).
inline BodyPayload* bodyPayloadOf(Entity* e) { return exactPayloadOf<BodyPayload>(e); }
inline SubEntityPayload* subPayloadOf(Entity* e) { return exactPayloadOf<SubEntityPayload>(e); }

// The body payload of a live body, or null with *code set (KERR_bad_tag,
// KERR_wrong_class).
BodyPayload* findBody(Session& s, int tag, int* code);

// A new body entity holding the shape. Throws Aborted when memory is refused
// (nothing is left behind).
int makeBody(Session& s, const TopoDS_Shape& shape, int kind);

// The identifier of a sub-entity, given now when it has none.
int identifierOf(BodyPayload& body, const SubKey& key);
// The tag of a sub-entity, made now when no query has named it before.
int subEntityTag(Session& s, int bodyTag, BodyPayload& body, const SubKey& key);
// The same for the i-th entity of a class in the body's view: the tag handed
// out last time is given again while it still stands for that entity.
int subEntityTagAt(Session& s, int bodyTag, BodyPayload& body, int cls, int i);

// Every sub-entity of the body gets an identifier (so that a copy can repeat
// them even for entities nobody has asked for yet).
void giveAllIdentifiers(BodyPayload& body);

// A sub-entity and its body, found from its tag.
struct SubRef {
  int tag = 0;
  Entity* entity = nullptr;
  int bodyTag = 0;
  BodyPayload* body = nullptr;
  const SubKey* key = nullptr;
  SubEntityPayload* sub = nullptr;
};
bool findSubEntity(Session& s, int tag, SubRef* out);
// The position of a found sub-entity in its body's view, -1 when the view no
// longer shows it; worked out once per view.
int viewIndexOf(const SubRef& ref);
// The quick way to both: true when the tag is a sub-entity of the class
// already found in its body's current view (*index may be -1: not shown).
bool findInView(Session& s, int tag, int cls, SubRef* out, int* index);

// The OCCT shape behind a body or one of its sub-entities, oriented as in
// the body (for a loop its wire, a fin its edge, a solid region its solid);
// null for anything else.
TopoDS_Shape shapeOfEntity(Session& s, int tag);

// Tags for the entities of a class in the body's order.
std::vector<int> tagsOf(Session& s, int bodyTag, BodyPayload& body, int cls);

}  // namespace noxk
