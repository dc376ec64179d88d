#include "kernel/src/body/History.h"

#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <algorithm>
#include <climits>
#include <memory>
#include <utility>

#include "kernel/api/nox_tokens.h"
#include "kernel/src/body/BodyShape.h"
#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/SeamSplits.h"
#include "kernel/src/core/Attrib.h"

namespace noxk {

namespace {

// A sub-entity of a result piece.
struct Image {
  int piece = 0;
  // Orders as positions among the piece's entities of its class (result
  // order); for fins and loops a rank from the view that orders the same.
  long long pos = 0;
  SubKey key;
};

// A sub-entity of an input body that carries a tag or an identifier.
struct Source {
  int input = 0;
  const SubKey* key = nullptr;  // the record's own, in its body's map until commit
  RecordMap::iterator record;   // that record
  SubRecord rec;
  int order = INT_MAX;  // position in its body before the operation
  // Its images: a run of the remodeller's one list of them.
  std::size_t firstImage = 0, imageCount = 0;
  int primary = -1;  // index into its images of the one this source holds
};

// Where a source stands in its body before the operation, INT_MAX where
// the view does not show it. A tagged entity found in the view since it
// last changed remembers its place there; the rest are looked up.
int orderIn(Session& s, TopologyView& view, int bodyTag, const SubKey& key, int tag) {
  int pos = -1;
  const EntityQuick* q = tag != 0 ? s.entities().quick(tag) : nullptr;
  if (q && q->viewSerial == view.serial() && q->viewBody == bodyTag)
    pos = q->viewIndex;
  else
    pos = view.indexOf(key);
  return pos < 0 ? INT_MAX : pos;
}

// The sub-entities of the inputs that carry a tag or an identifier, in the
// order they claim result entities: entities callers hold, then the kept
// body's before the consumed ones', then body order.
std::vector<Source> readSources(Session& s, const std::vector<BodyPayload*>& bodies,
                                const std::vector<int>& inputs) {
  std::vector<Source> read;
  std::size_t total = 0;
  for (BodyPayload* b : bodies) total += b->records.size();
  read.reserve(total);
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    BodyPayload* b = bodies[i];
    TopologyView& view = b->view();
    for (auto it = b->records.begin(); it != b->records.end(); ++it) {
      Source src;
      src.input = static_cast<int>(i);
      src.key = &it->first;
      src.record = it;
      src.rec = it->second;
      src.order = orderIn(s, view, inputs[i], it->first, it->second.tag);
      read.push_back(src);
    }
  }
  // Sorted through their positions: a source moves once, not at every
  // swap of the sort.
  std::vector<std::size_t> rank(read.size());
  for (std::size_t i = 0; i < rank.size(); ++i) rank[i] = i;
  std::sort(rank.begin(), rank.end(), [&read](std::size_t i, std::size_t j) {
    const Source& a = read[i];
    const Source& b = read[j];
    bool ta = a.rec.tag != 0, tb = b.rec.tag != 0;
    if (ta != tb) return ta;
    if (a.input != b.input) return a.input < b.input;
    if (a.key->cls != b.key->cls) return a.key->cls < b.key->cls;
    if (a.order != b.order) return a.order < b.order;
    return a.rec.identifier < b.rec.identifier;
  });
  std::vector<Source> sorted;
  sorted.reserve(read.size());
  for (std::size_t i : rank) sorted.push_back(read[i]);
  return sorted;
}

// What an input's records and view were when its sources were read: while
// they stay so, no record was made, moved or dropped, and the sources'
// places in the records and the view still hold.
struct InputStamp {
  const BodyPayload* body = nullptr;
  std::size_t records = 0, buckets = 0;
  std::uint64_t view = 0;
  int nextIdentifier = 0;
  bool operator==(const InputStamp& o) const {
    return body == o.body && records == o.records && buckets == o.buckets && view == o.view &&
           nextIdentifier == o.nextIdentifier;
  }
};

InputStamp stampOf(const BodyPayload& b) {
  const TopologyView* v = b.existingView();
  return {&b, b.records.size(), b.records.bucket_count(), v ? v->serial() : 0, b.nextIdentifier};
}

}  // namespace

struct SourcesAhead::Read {
  std::vector<int> inputs;
  std::vector<InputStamp> stamps;
  std::vector<Source> sources;
};

namespace {

// The key points at its image's: the images outlive the holders.
struct PieceKey {
  int piece;
  const SubKey* key;
  bool operator==(const PieceKey& o) const { return piece == o.piece && *key == *o.key; }
};
struct PieceKeyHash {
  std::size_t operator()(const PieceKey& k) const {
    return SubKeyHash()(*k.key) * 7 + static_cast<std::size_t>(k.piece);
  }
};

// Who holds a result entity: a source that moves there, or a new entity split
// off a source.
struct Holder {
  int source = -1;
  int split = -1;
  std::vector<int> merged;  // further sources that ended in this entity
  int identifier = 0;       // of the entity in its piece
  // Where a source's record goes over to the piece as it is, re-keyed
  // (commit draws no memory for it).
  bool movesRecord = false;
};

struct Split {
  int source = 0;
  Image image;
  int tag = 0;
  int identifier = 0;
};

// What one piece's body will hold once the operation is committed.
struct PieceState {
  std::unique_ptr<TopologyView> view;
  std::vector<TopoDS_Shape> realSeams;
  int bodyTag = 0;
  int kind = 0;  // TOKEN_BODY_* of the piece
  int nextIdentifier = 0;
  RecordMap records;
  SeamSet seams;
  TopTools_IndexedDataMapOfShapeListOfShape faceShells;  // made when shells need it
};

class Remodeller {
 public:
  Remodeller(Session& s, const Remodel& r)
      : s_(s), r_(r), history_(r.history), moves_(r.history.IsNull() ? r.moves : nullptr) {}
  void run(std::vector<int>* results);

 private:
  void collectSeams();
  void gatherSources();
  void moveRecord(const Source& src, const PieceKey& to, const Holder& h, PieceState& ps);
  const Image* imagesOf(const Source& src) const { return images_.data() + src.firstImage; }
  bool aheadFits(const SourcesAhead::Read& ahead) const;
  void findImages(Source& src);
  std::vector<TopoDS_Shape> rawImages(const TopoDS_Shape& shape) const;
  void shapeImages(int cls, const TopoDS_Shape& shape, std::vector<Image>& out);
  void finImages(const Source& src, std::vector<Image>& out);
  void loopImages(const Source& src, std::vector<Image>& out);
  void shellImages(const Source& src, std::vector<Image>& out);
  void assignHolders();
  void claimPrimaries(std::size_t begin, std::size_t end);
  void claimSplits(std::size_t begin, std::size_t end);
  void allocate();
  std::vector<int> mergedTags(const Holder& h) const;
  void commit(std::vector<int>* results);
  int newIdentifier(int piece) { return pieces_[static_cast<std::size_t>(piece)].nextIdentifier++; }

  Session& s_;
  const Remodel& r_;
  // The operation's history: the one given, or made from its moves where
  // the seam mend extends it; with neither, moves_ (when given) says what
  // moved.
  Handle(BRepTools_History) history_;
  const ShapeMoves* moves_ = nullptr;
  std::vector<BodyPayload*> bodies_;
  std::vector<TopoDS_Shape> shapes_;  // the pieces, seams mended
  std::vector<PieceState> pieces_;
  std::vector<Source> sources_;
  std::vector<Image> images_;  // every source's images, in runs
  std::unordered_map<PieceKey, Holder, PieceKeyHash> holders_;
  std::vector<Split> splits_;
  std::vector<int> createdBodies_;
  std::vector<int> mergedCopies_;  // attributes copied onto merged entities
};

std::vector<TopoDS_Shape> Remodeller::rawImages(const TopoDS_Shape& shape) const {
  if (history_.IsNull()) {
    const TopoDS_Shape* moved = moves_ ? moves_->find(shape) : nullptr;
    return {moved ? *moved : shape};
  }
  if (history_->IsRemoved(shape)) return {};
  const TopTools_ListOfShape& mods = history_->Modified(shape);
  if (mods.IsEmpty()) return {shape};
  std::vector<TopoDS_Shape> out;
  for (TopTools_ListIteratorOfListOfShape it(mods); it.More(); it.Next()) out.push_back(it.Value());
  return out;
}

void Remodeller::shapeImages(int cls, const TopoDS_Shape& shape, std::vector<Image>& out) {
  auto place = [&](const TopoDS_Shape& img) {
    SubKey k = shapeKey(cls, img);
    for (std::size_t p = 0; p < pieces_.size(); ++p) {
      int pos = pieces_[p].view->indexOf(k);
      if (pos >= 0) out.push_back({static_cast<int>(p), pos, k});
    }
  };
  // Without a history each shape has one image: no list of them is made.
  if (history_.IsNull()) {
    const TopoDS_Shape* moved = moves_ ? moves_->find(shape) : nullptr;
    place(moved ? *moved : shape);
    return;
  }
  for (const TopoDS_Shape& img : rawImages(shape)) place(img);
}

// A fin follows its edge into the images of its face.
void Remodeller::finImages(const Source& src, std::vector<Image>& out) {
  std::vector<Image> edges, faces;
  shapeImages(PK_CLASS_edge, src.key->shape, edges);
  if (src.key->other.IsNull()) {
    for (const Image& e : edges) {
      SubKey k = finKey(e.key.shape, TopoDS_Shape(), true);
      int pos = pieces_[static_cast<std::size_t>(e.piece)].view->indexOf(k);
      if (pos >= 0) out.push_back({e.piece, pos, k});
    }
    return;
  }
  shapeImages(PK_CLASS_face, src.key->other, faces);
  for (const Image& e : edges)
    for (const Image& f : faces) {
      if (e.piece != f.piece) continue;
      TopologyView& v = *pieces_[static_cast<std::size_t>(e.piece)].view;
      SubKey same = finKey(e.key.shape, f.key.shape, src.key->sense != 0);
      SubKey flipped = finKey(e.key.shape, f.key.shape, src.key->sense == 0);
      // Found with the loops of that face alone ordered.
      long long pos = v.finRank(same);
      if (pos >= 0) {
        out.push_back({e.piece, pos, same});
      } else if ((pos = v.finRank(flipped)) >= 0) {
        out.push_back({e.piece, pos, flipped});
      }
    }
}

// A loop goes to the loops of its face's images that hold an image of one of
// its edges.
void Remodeller::loopImages(const Source& src, std::vector<Image>& out) {
  TopologyView& old = bodies_[static_cast<std::size_t>(src.input)]->view();
  int li = old.indexOf(*src.key);
  if (li < 0) return;
  const LoopView& loop = old.loops()[static_cast<std::size_t>(li)];
  std::vector<Image> faces;
  shapeImages(PK_CLASS_face, old.faces()[static_cast<std::size_t>(loop.face)], faces);
  if (faces.empty()) return;
  for (int fin : loop.fins) {
    std::vector<Image> edges;
    shapeImages(PK_CLASS_edge, old.fins()[static_cast<std::size_t>(fin)].edge, edges);
    for (const Image& e : edges)
      for (const Image& f : faces) {
        if (e.piece != f.piece) continue;
        TopologyView& v = *pieces_[static_cast<std::size_t>(e.piece)].view;
        for (bool sense : {true, false}) {
          SubKey loopKey;
          const long long l = v.loopRankOfFin(finKey(e.key.shape, f.key.shape, sense), &loopKey);
          if (l >= 0) out.push_back({e.piece, l, loopKey});
        }
      }
  }
}

// A shell goes to the shells that hold images of its faces.
void Remodeller::shellImages(const Source& src, std::vector<Image>& out) {
  for (TopExp_Explorer ex(src.key->shape, TopAbs_FACE); ex.More(); ex.Next()) {
    std::vector<Image> faces;
    shapeImages(PK_CLASS_face, ex.Current(), faces);
    for (const Image& f : faces) {
      PieceState& p = pieces_[static_cast<std::size_t>(f.piece)];
      if (p.faceShells.IsEmpty())
        TopExp::MapShapesAndAncestors(p.view->shape(), TopAbs_FACE, TopAbs_SHELL, p.faceShells);
      const TopTools_ListOfShape* shells = p.faceShells.Seek(f.key.shape);
      if (!shells) continue;
      for (TopTools_ListIteratorOfListOfShape it(*shells); it.More(); it.Next()) {
        SubKey k = shapeKey(PK_CLASS_shell, it.Value());
        int pos = p.view->indexOf(k);
        if (pos >= 0) out.push_back({f.piece, pos, k});
      }
    }
  }
}

void Remodeller::findImages(Source& src) {
  // Every source's images go to the end of the one list, its run sorted
  // there: no list of its own to allocate per source.
  std::vector<Image>& out = images_;
  src.firstImage = out.size();
  switch (src.key->cls) {
    case PK_CLASS_face:
    case PK_CLASS_edge:
    case PK_CLASS_vertex:
      shapeImages(src.key->cls, src.key->shape, out);
      break;
    case PK_CLASS_region:
      if (!src.key->shape.IsNull()) {
        shapeImages(PK_CLASS_region, src.key->shape, out);
      } else if (src.input == 0 && !pieces_.empty()) {
        out.push_back({r_.keep, 0, voidRegionKey()});  // the kept body's outside stays its own
      }
      break;
    case PK_CLASS_fin:
      finImages(src, out);
      break;
    case PK_CLASS_loop:
      loopImages(src, out);
      break;
    case PK_CLASS_shell:
      shellImages(src, out);
      break;
    default:
      break;
  }
  const auto first = out.begin() + static_cast<std::ptrdiff_t>(src.firstImage);
  std::sort(first, out.end(), [](const Image& a, const Image& b) {
    return a.piece != b.piece ? a.piece < b.piece : a.pos < b.pos;
  });
  out.erase(std::unique(first, out.end(),
                        [](const Image& a, const Image& b) {
                          return a.piece == b.piece && a.key == b.key;
                        }),
            out.end());
  src.imageCount = out.size() - src.firstImage;
}

void Remodeller::collectSeams() {
  bool any = false;
  for (BodyPayload* b : bodies_) any = any || !b->realSeams.empty();
  if (!any) return;
  std::vector<TopTools_IndexedMapOfShape> edgeMaps(pieces_.size());
  for (std::size_t p = 0; p < pieces_.size(); ++p)
    TopExp::MapShapes(shapes_[p], TopAbs_EDGE, edgeMaps[p]);
  for (BodyPayload* b : bodies_)
    for (const SubKey& k : b->realSeams)
      for (const TopoDS_Shape& img : rawImages(k.shape))
        for (std::size_t p = 0; p < pieces_.size(); ++p)
          if (edgeMaps[p].Contains(img)) pieces_[p].realSeams.push_back(img);
}

bool Remodeller::aheadFits(const SourcesAhead::Read& ahead) const {
  if (ahead.inputs != r_.inputs) return false;
  for (std::size_t i = 0; i < bodies_.size(); ++i)
    if (!(ahead.stamps[i] == stampOf(*bodies_[i]))) return false;
  return true;
}

void Remodeller::gatherSources() {
  const SourcesAhead::Read* ahead = r_.ahead ? r_.ahead->read() : nullptr;
  if (ahead && aheadFits(*ahead))
    sources_ = ahead->sources;
  else
    sources_ = readSources(s_, bodies_, r_.inputs);
  images_.reserve(sources_.size());
  for (Source& src : sources_) findImages(src);
}

// Sources claim in groups: tagged entities of the kept body, then those of
// each consumed body, then the untagged ones likewise. Within a group every
// source first claims its first free image, then its further images as
// split pieces; only then does the next group claim. So a piece that
// belongs to the kept body as well as to a tool (coincident faces of a
// unite) stays the kept body's, and the tool's entity merges into it.
void Remodeller::assignHolders() {
  holders_.reserve(sources_.size());
  auto group = [](const Source& x) { return std::make_pair(x.rec.tag == 0, x.input); };
  for (std::size_t begin = 0, end = 0; begin < sources_.size(); begin = end) {
    end = begin;
    while (end < sources_.size() && group(sources_[end]) == group(sources_[begin])) ++end;
    claimPrimaries(begin, end);
    claimSplits(begin, end);
  }
}

void Remodeller::claimPrimaries(std::size_t begin, std::size_t end) {
  for (std::size_t i = begin; i < end; ++i) {
    Source& src = sources_[i];
    const Image* images = imagesOf(src);
    for (std::size_t j = 0; j < src.imageCount; ++j) {
      auto placed = holders_.try_emplace(PieceKey{images[j].piece, &images[j].key});
      if (!placed.second) continue;
      placed.first->second.source = static_cast<int>(i);
      src.primary = static_cast<int>(j);
      break;
    }
    if (src.primary < 0 && src.imageCount != 0) {
      // Everything it became is held already: it merged into the first.
      holders_[{images[0].piece, &images[0].key}].merged.push_back(static_cast<int>(i));
    }
  }
}

void Remodeller::claimSplits(std::size_t begin, std::size_t end) {
  for (std::size_t i = begin; i < end; ++i) {
    Source& src = sources_[i];
    if (src.primary < 0) continue;
    const Image* images = imagesOf(src);
    for (std::size_t j = 0; j < src.imageCount; ++j) {
      if (static_cast<int>(j) == src.primary) continue;
      PieceKey pk{images[j].piece, &images[j].key};
      auto it = holders_.find(pk);
      if (it == holders_.end()) {
        Split sp;
        sp.source = static_cast<int>(i);
        sp.image = images[j];
        holders_[pk].split = static_cast<int>(splits_.size());
        splits_.push_back(sp);
      } else {
        it->second.merged.push_back(static_cast<int>(i));
      }
    }
  }
}

// The tags of the entities that end in one result entity, its holder's
// first; empty when the holder has no tag.
std::vector<int> Remodeller::mergedTags(const Holder& h) const {
  int survivor = h.source >= 0 ? sources_[static_cast<std::size_t>(h.source)].rec.tag
                               : splits_[static_cast<std::size_t>(h.split)].tag;
  if (survivor == 0 || h.merged.empty()) return {};
  std::vector<int> tags{survivor};
  for (int m : h.merged) {
    int t = sources_[static_cast<std::size_t>(m)].rec.tag;
    if (t != 0) tags.push_back(t);
  }
  return tags;
}

// Everything that draws memory happens here, before anything changes: new
// bodies, split entities with their attribute copies, the new record maps.
void Remodeller::allocate() {
  try {
    for (std::size_t p = 0; p < pieces_.size(); ++p) {
      PieceState& ps = pieces_[p];
      if (static_cast<int>(p) == r_.keep) {
        ps.bodyTag = r_.inputs[0];
      } else {
        ps.bodyTag = makeBody(s_, shapes_[p], ps.kind);
        createdBodies_.push_back(ps.bodyTag);
      }
      for (const TopoDS_Shape& e : ps.realSeams) ps.seams.insert(shapeKey(PK_CLASS_edge, e));
    }
    // Each holder makes one record in its piece: room for all of them in
    // the one piece most operations have, rather than a rehash on the way.
    // There, a source's own record goes over to the piece at commit: the
    // room is made here, so moving it draws no memory.
    const bool oneRoom = pieces_.size() == 1;
    if (oneRoom) pieces_[0].records.reserve(holders_.size());
    for (auto& kv : holders_) {
      PieceState& ps = pieces_[static_cast<std::size_t>(kv.first.piece)];
      Holder& h = kv.second;
      SubRecord rec;
      if (h.source >= 0) {
        const Source& src = sources_[static_cast<std::size_t>(h.source)];
        rec.tag = src.rec.tag;
        // The kept body's entities keep their identifiers wherever they go;
        // what comes from a consumed body is new to its new body.
        rec.identifier = src.input == 0 ? src.rec.identifier : newIdentifier(kv.first.piece);
        h.identifier = rec.identifier;
        if (oneRoom) {
          h.movesRecord = true;
          continue;
        }
      } else {
        Split& sp = splits_[static_cast<std::size_t>(kv.second.split)];
        const Source& src = sources_[static_cast<std::size_t>(sp.source)];
        sp.identifier = newIdentifier(kv.first.piece);
        rec.identifier = sp.identifier;
        if (src.rec.tag != 0) {
          std::unique_ptr<SubEntityPayload> payload(new SubEntityPayload);
          payload->key = *kv.first.key;
          Entity& e = s_.entities().create(kv.first.key->cls, std::move(payload), ps.bodyTag);
          e.identifier = sp.identifier;
          sp.tag = e.tag;
          copyAttributes(s_, src.rec.tag, e.tag);
        }
        rec.tag = sp.tag;
        h.identifier = rec.identifier;
      }
      ps.records.emplace(*kv.first.key, rec);
    }
    // An entity several ended in takes the identities of all of them.
    for (auto& kv : holders_) {
      std::vector<int> merged = mergedTags(kv.second);
      if (merged.size() < 2) continue;
      std::vector<int> made = mergeAttributes(s_, merged, merged[0]);
      try {
        mergedCopies_.insert(mergedCopies_.end(), made.begin(), made.end());
      } catch (...) {
        for (int a : made) s_.entities().destroy(s_, a);
        throw;
      }
    }
  } catch (...) {
    for (int a : mergedCopies_) s_.entities().destroy(s_, a);
    for (Split& sp : splits_)
      if (sp.tag != 0) s_.entities().destroy(s_, sp.tag);
    for (int b : createdBodies_) s_.entities().destroy(s_, b);
    throw;
  }
}

// A source's record leaves its body's map for the piece's under the key and
// identifier the holder gives (the room for it was made in allocate).
void Remodeller::moveRecord(const Source& src, const PieceKey& to, const Holder& h,
                            PieceState& ps) {
  BodyPayload& from = *bodies_[static_cast<std::size_t>(src.input)];
  RecordMap::node_type record = from.records.extract(src.record);
  record.key() = *to.key;
  record.mapped().identifier = h.identifier;
  ps.records.insert(std::move(record));
}

// From here on nothing draws memory from the frustrum; the operation cannot
// stop half-way.
void Remodeller::commit(std::vector<int>* results) {
  // Records leave the inputs and the pieces' maps take their place: every
  // look-up by identifier into them goes (a body made for a piece has
  // none yet).
  for (BodyPayload* b : bodies_) b->recordsReplaced();
  // Sub-entities that hold a result entity move there.
  for (auto& kv : holders_) {
    Holder& h = kv.second;
    if (h.source < 0) continue;
    const Source& src = sources_[static_cast<std::size_t>(h.source)];
    PieceState& ps = pieces_[static_cast<std::size_t>(kv.first.piece)];
    if (h.movesRecord) moveRecord(src, kv.first, h, ps);
    if (src.rec.tag == 0) continue;
    Entity* e = s_.entities().find(src.rec.tag);
    if (!e) continue;
    e->identifier = h.identifier;
    if (auto* p = e->as<SubEntityPayload>()) p->key = *kv.first.key;
    if (e->owner == ps.bodyTag) continue;
    // Its attributes belong to the body it belongs to: only an entity that
    // changes body takes them along (most stay in the kept body).
    e->owner = ps.bodyTag;
    for (int a : e->attribs)
      if (Entity* ae = s_.entities().find(a)) ae->owner = ps.bodyTag;
  }
  // The rest die: deleted, or merged into another.
  for (const Source& src : sources_)
    if (src.primary < 0 && src.rec.tag != 0) s_.entities().destroy(s_, src.rec.tag);

  for (std::size_t p = 0; p < pieces_.size(); ++p) {
    PieceState& ps = pieces_[p];
    Entity* e = s_.entities().find(ps.bodyTag);
    auto* b = e->as<BodyPayload>();
    b->records.swap(ps.records);
    b->realSeams.swap(ps.seams);
    b->setShape(shapes_[p]);
    b->adoptView(std::move(ps.view));
    b->kind = ps.kind;
    b->partState = PART_STATE_new;
    b->nextIdentifier = ps.nextIdentifier;
    if (results) results->push_back(ps.bodyTag);
  }
  // Consumed bodies go, and so does the kept body when nothing is left of it.
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    if (i == 0 && !pieces_.empty()) continue;
    RecordMap none;
    bodies_[i]->records.swap(none);
    s_.entities().destroy(s_, r_.inputs[i]);
  }
}

void Remodeller::run(std::vector<int>* results) {
  for (int tag : r_.inputs) {
    int code = 0;
    BodyPayload* b = findBody(s_, tag, &code);
    if (!b) throw Standard_Failure("remodel: input is not a body");
    bodies_.push_back(b);
  }
  int firstIdentifier = bodies_.empty() ? kBodyIdentifier + 1 : bodies_[0]->nextIdentifier;
  // Every operation's pieces get their seams mended the same way before
  // anything is planned on them. Without seams callers made, a piece's own
  // view tells whether the mend has anything to do (most pieces: it has
  // not), and stays the piece's view when the mend leaves the piece alone.
  shapes_ = r_.pieces;
  pieces_.resize(r_.pieces.size());
  bool realSeams = false;
  for (BodyPayload* b : bodies_) realSeams = realSeams || !b->realSeams.empty();
  for (std::size_t p = 0; p < shapes_.size(); ++p) {
    if (!realSeams) {
      std::unique_ptr<TopologyView> handed;
      if (p < r_.views.size()) handed = std::move(r_.views[p]);
      if (handed && handed->shape().IsEqual(shapes_[p]))
        pieces_[p].view = std::move(handed);
      else
        pieces_[p].view.reset(new TopologyView(shapes_[p], {}));
      if ((history_.IsNull() && !moves_) || pieces_[p].view->seamsEndOnlyOnRings())
        continue;
    }
    // The mend adds its step to the history: moves become one first.
    if (history_.IsNull() && moves_) {
      history_ = moves_->history();
      moves_ = nullptr;
    }
    const TopoDS_Shape mended = mendSeamVertices(bodies_, shapes_[p], history_);
    if (!mended.IsEqual(shapes_[p])) pieces_[p].view.reset();
    shapes_[p] = mended;
  }
  if (results) results->reserve(r_.pieces.size());
  for (PieceState& p : pieces_) p.nextIdentifier = firstIdentifier;
  collectSeams();
  for (std::size_t p = 0; p < pieces_.size(); ++p)
    if (!pieces_[p].view) pieces_[p].view.reset(new TopologyView(shapes_[p], pieces_[p].realSeams));
  for (std::size_t p = 0; p < pieces_.size(); ++p) pieces_[p].kind = classifyBody(*pieces_[p].view);
  gatherSources();
  assignHolders();
  allocate();
  commit(results);
}

}  // namespace

SourcesAhead::SourcesAhead(Session& s, const std::vector<int>& inputs) {
  std::vector<BodyPayload*> bodies;
  for (int tag : inputs) {
    int code = 0;
    BodyPayload* b = findBody(s, tag, &code);
    if (!b) return;
    bodies.push_back(b);
  }
  std::unique_ptr<Read> read(new Read);
  read->inputs = inputs;
  read->sources = readSources(s, bodies, inputs);
  for (BodyPayload* b : bodies) read->stamps.push_back(stampOf(*b));
  read_ = std::move(read);
}

SourcesAhead::~SourcesAhead() = default;

void remodel(Session& s, const Remodel& r, std::vector<int>* results) {
  Remodeller(s, r).run(results);
}

}  // namespace noxk
