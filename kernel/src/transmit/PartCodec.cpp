#include "kernel/src/transmit/PartCodec.h"

#include "kernel/api/nox_tokens.h"
#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/ShapeCrossing.h"
#include "kernel/src/body/ShapeFit.h"
#include "kernel/src/body/ShellClosure.h"
#include "kernel/src/body/ShapeSoundness.h"
#include "kernel/src/core/Attrib.h"
#include "kernel/src/core/Session.h"
#include "kernel/src/transmit/Encoding.h"
#include "kernel/src/transmit/GeomCodec.h"
#include "kernel/src/transmit/ShapeCodec.h"
#include "kernel/src/transmit/SubShapes.h"

#include <Standard_Failure.hxx>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace noxk {

namespace {

using xmt::CorruptData;
using xmt::Reader;
using xmt::Writer;

const char kMagicPrefix[] = "NOXK-PART ";
// The text trailer is "end " and 16 hex digits on a line of its own; the
// binary one "END!" and 8 bytes.
constexpr std::size_t kTextTrailer = 21;
constexpr std::size_t kBinaryTrailer = 12;
constexpr std::size_t kMaxNameLength = 1 << 16;
constexpr int kMaxParts = 1 << 16;
constexpr int kMaxDefinitions = 1 << 20;
constexpr int kMaxOwnerClasses = 64;
constexpr int kMaxFields = 1 << 16;

// Owners of attributes in the file: the body, an entity of its table, or an
// attribute listed earlier.
enum { OWNER_body = 0, OWNER_entity = 1, OWNER_attribute = 2 };

struct DefinitionClash {};

std::string magicLine(bool text, int version = kPartFileVersion) {
  return std::string(kMagicPrefix) + (text ? "text" : "binary") + " " + std::to_string(version) +
         "\n";
}

bool validKind(int k) {
  return k == TOKEN_BODY_solid || k == TOKEN_BODY_sheet || k == TOKEN_BODY_wire ||
         k == TOKEN_BODY_general || k == TOKEN_BODY_minimum;
}

// ================================================================= writing

struct RecordOut {
  const SubKey* key;
  int shapeIndex, otherIndex, identifier, tag;
};

struct AttribOut {
  int ownerKind, ownerIndex, tag;
};

class BodyWriter {
 public:
  BodyWriter(Session& s, BodyPayload& body, int bodyTag) : s_(s), body_(body), tag_(bodyTag) {}
  void write(Writer& w);

 private:
  void collectAttributes(int ownerKind, int ownerIndex, int ownerTag);
  void writeAttributes(Writer& w);

  Session& s_;
  BodyPayload& body_;
  int tag_;
  std::vector<AttribOut> attribs_;
  std::vector<int> definitions_;
  std::unordered_map<int, int> definitionIndex_;
};

void BodyWriter::collectAttributes(int ownerKind, int ownerIndex, int ownerTag) {
  for (int a : attributesOn(s_, ownerTag, 0)) {
    auto* p = s_.entities().find(a)->as<AttribPayload>();
    if (definitionIndex_.emplace(p->definition, static_cast<int>(definitions_.size()) + 1).second)
      definitions_.push_back(p->definition);
    attribs_.push_back({ownerKind, ownerIndex, a});
    collectAttributes(OWNER_attribute, static_cast<int>(attribs_.size()), a);
  }
}

void BodyWriter::writeAttributes(Writer& w) {
  // The reader's bounds (far beyond any real session's definitions).
  if (definitions_.size() > static_cast<std::size_t>(kMaxDefinitions)) throw xmt::Unsupported();
  w.word("definitions");
  w.integer(static_cast<int>(definitions_.size()));
  w.endLine();
  for (int d : definitions_) {
    const AttDefPayload* def = definitionOf(s_, d);
    if (def->name.empty() || def->name.size() > kMaxNameLength || def->ownerClasses.empty() ||
        def->ownerClasses.size() > static_cast<std::size_t>(kMaxOwnerClasses) ||
        def->fieldTypes.size() > static_cast<std::size_t>(kMaxFields))
      throw xmt::Unsupported();
    w.bytes(def->name);
    w.integer(def->attClass);
    w.integer(static_cast<int>(def->ownerClasses.size()));
    for (int c : def->ownerClasses) w.integer(c);
    w.integer(static_cast<int>(def->fieldTypes.size()));
    for (int t : def->fieldTypes) w.integer(t);
    w.endLine();
  }
  w.word("attributes");
  w.integer(static_cast<int>(attribs_.size()));
  w.endLine();
  for (const AttribOut& a : attribs_) {
    auto* p = s_.entities().find(a.tag)->as<AttribPayload>();
    w.integer(a.ownerKind);
    w.integer(a.ownerIndex);
    w.integer(definitionIndex_.at(p->definition));
    w.integer(static_cast<int>(p->fields.size()));
    for (const AttribField& f : p->fields) {
      w.integer(f.type());
      if (f.type() == FIELD_int) {
        w.integer(static_cast<int>(f.ints().size()));
        for (long long v : f.ints()) w.wide(v);
      } else if (f.type() == FIELD_real) {
        w.integer(static_cast<int>(f.reals().size()));
        for (double v : f.reals()) w.real(v);
      } else {
        w.bytes(f.text().data(), f.text().size());
      }
    }
    w.endLine();
  }
}

void BodyWriter::write(Writer& w) {
  // Free geometry of the part has no record in this format yet, nor has an
  // attribute on an entity of the body's geometry (the geometry itself is
  // in the shape): refusing is better than a file that silently lacks them.
  // Entities that only stand for the shape's geometry are made again on
  // demand after receiving, so they need no record.
  std::unordered_set<int> standsForGeometry;
  if (!body_.attached.empty())
    for (const auto& kv : body_.geometryTags) standsForGeometry.insert(kv.second.tag);
  for (int g : body_.attached) {
    Entity* e = s_.entities().find(g);
    if (!e) continue;
    if (!standsForGeometry.count(g) || !e->attribs.empty()) throw xmt::Unsupported();
  }
  // What the reader would refuse is not written: a file that cannot be read
  // back is worse than a save that fails.
  if (!isSoundShape(body_.shape)) throw xmt::Unsupported();
  // The fit check is the reader's alone: the kernel's makers give bodies
  // that fit, and a file of one that does not is refused whole on restore,
  // so checking here would only double the cost of every save.
  if (body_.kind == TOKEN_BODY_solid && !solidShellsClose(body_.shape)) throw xmt::Unsupported();
  // Entities owned in turn by that geometry (only the attached can own any).
  if (!body_.attached.empty())
    for (int t : entitiesOfPart(s_, tag_)) {
      Entity* e = s_.entities().find(t);
      if (t != tag_ && !e->as<SubEntityPayload>() && !e->attribs.empty())
        throw xmt::Unsupported();
    }
  giveAllIdentifiers(body_);

  w.word("part");
  w.integer(body_.kind);
  w.integer(body_.nextIdentifier);
  w.endLine();
  int objects = 0;
  xmt::writeShape(w, body_.shape, &objects);

  const xmt::SubShapes map(body_.shape, objects);
  w.word("subshapes");
  w.integer(map.size());
  w.endLine();

  std::vector<int> seams;
  for (const SubKey& k : body_.realSeams) {
    int i = map.find(k.shape);
    if (i > 0 && k.shape.ShapeType() == TopAbs_EDGE) seams.push_back(i);
  }
  std::sort(seams.begin(), seams.end());
  w.word("seams");
  w.integer(static_cast<int>(seams.size()));
  for (int i : seams) w.integer(i);
  w.endLine();

  std::vector<RecordOut> records;
  for (const auto& kv : body_.records) {
    const SubKey& k = kv.first;
    int si = map.find(k.shape);
    int oi = map.find(k.other);
    // A record of something no longer in the shape describes nothing.
    if ((!k.shape.IsNull() && si == 0) || (!k.other.IsNull() && oi == 0)) continue;
    if (kv.second.identifier == 0) continue;
    records.push_back({&k, si, oi, kv.second.identifier, kv.second.tag});
  }
  std::sort(records.begin(), records.end(),
            [](const RecordOut& a, const RecordOut& b) { return a.identifier < b.identifier; });
  w.word("entities");
  w.integer(static_cast<int>(records.size()));
  w.endLine();
  for (const RecordOut& r : records) {
    w.integer(r.key->cls);
    w.integer(r.shapeIndex);
    w.integer(r.otherIndex);
    w.integer(r.key->sense);
    w.integer(r.identifier);
    w.endLine();
  }

  collectAttributes(OWNER_body, 0, tag_);
  for (std::size_t i = 0; i < records.size(); ++i)
    if (records[i].tag != 0) collectAttributes(OWNER_entity, static_cast<int>(i) + 1, records[i].tag);
  writeAttributes(w);
}

// ================================================================= reading

struct FieldIn {
  int type = FIELD_int;
  std::vector<long long> ints;
  std::vector<double> reals;
  std::string text;
};

struct AttribIn {
  int ownerKind = 0, ownerIndex = 0, definition = 0;
  std::vector<FieldIn> fields;
};

struct DefinitionIn {
  std::string name;
  int attClass = ATTCLASS_plain;
  std::vector<int> owners, types;
};

struct PartIn {
  int kind = 0, nextIdentifier = 0;
  TopoDS_Shape shape;
  std::vector<TopoDS_Shape> seams;
  std::vector<SubKey> keys;
  std::vector<int> identifiers;
  std::vector<DefinitionIn> definitions;
  std::vector<AttribIn> attribs;
};

bool validOwnerClass(int c) {
  return (c >= 1001 && c <= 1003) || (c >= 2001 && c <= 2004) || (c >= 3001 && c <= 3009) ||
         (c >= 4001 && c <= 4011) || (c >= 5001 && c <= 5011) || (c >= 6001 && c <= 6003);
}

// The sub-shape a record names must be of the type its class stands for.
bool fits(const TopoDS_Shape& s, TopAbs_ShapeEnum type, bool mayBeNull) {
  return s.IsNull() ? mayBeNull : s.ShapeType() == type;
}

bool keyFits(const SubKey& k) {
  switch (k.cls) {
    case PK_CLASS_face: return fits(k.shape, TopAbs_FACE, false) && k.other.IsNull() && !k.sense;
    case PK_CLASS_loop: return fits(k.shape, TopAbs_WIRE, false) && fits(k.other, TopAbs_EDGE, false);
    case PK_CLASS_fin: return fits(k.shape, TopAbs_EDGE, false) && fits(k.other, TopAbs_FACE, true);
    case PK_CLASS_edge: return fits(k.shape, TopAbs_EDGE, false) && k.other.IsNull() && !k.sense;
    case PK_CLASS_vertex:
      return fits(k.shape, TopAbs_VERTEX, false) && k.other.IsNull() && !k.sense;
    case PK_CLASS_shell: return fits(k.shape, TopAbs_SHELL, false) && k.other.IsNull() && !k.sense;
    case PK_CLASS_region: return fits(k.shape, TopAbs_SOLID, true) && k.other.IsNull() && !k.sense;
    default: return false;
  }
}

const TopoDS_Shape& subShape(Reader& r, const xmt::SubShapes& map, int* index = nullptr) {
  static const TopoDS_Shape kNone;
  int i = r.integer(0, map.size());
  if (index) *index = i;
  return i == 0 ? kNone : map(i);
}

void readAttributes(Reader& r, PartIn& p) {
  r.word("definitions");
  int n = r.count(4, kMaxDefinitions);
  std::unordered_set<std::string> names;
  for (int i = 0; i < n; ++i) {
    DefinitionIn d;
    d.name = r.bytes(kMaxNameLength);
    if (d.name.empty() || !names.insert(d.name).second) throw CorruptData();
    d.attClass = r.integer(ATTCLASS_plain, ATTCLASS_agreeing);
    if (d.attClass != ATTCLASS_plain && d.attClass != ATTCLASS_agreeing) throw CorruptData();
    int owners = r.count(1, kMaxOwnerClasses);
    for (int k = 0; k < owners; ++k) {
      d.owners.push_back(r.integer(1001, 6003));
      if (!validOwnerClass(d.owners.back())) throw CorruptData();
    }
    if (d.owners.empty()) throw CorruptData();
    int fields = r.count(1, kMaxFields);
    for (int k = 0; k < fields; ++k) {
      d.types.push_back(r.integer(FIELD_int, FIELD_string));
    }
    p.definitions.push_back(std::move(d));
  }

  r.word("attributes");
  n = r.count(4);
  for (int i = 0; i < n; ++i) {
    AttribIn a;
    a.ownerKind = r.integer(OWNER_body, OWNER_attribute);
    switch (a.ownerKind) {
      case OWNER_body: a.ownerIndex = r.integer(0, 0); break;
      case OWNER_entity: a.ownerIndex = r.integer(1, static_cast<int>(p.keys.size())); break;
      default: a.ownerIndex = r.integer(1, i); break;  // an attribute listed before
    }
    a.definition = r.integer(1, static_cast<int>(p.definitions.size()));
    const DefinitionIn& d = p.definitions[static_cast<std::size_t>(a.definition - 1)];
    int fields = r.integer(0, INT_MAX);
    if (fields != static_cast<int>(d.types.size())) throw CorruptData();
    a.fields.resize(d.types.size());
    for (std::size_t k = 0; k < d.types.size(); ++k) {
      FieldIn& f = a.fields[k];
      f.type = r.integer(FIELD_int, FIELD_string);
      if (f.type != d.types[k]) throw CorruptData();
      if (f.type == FIELD_int) {
        int m = r.count(1);
        f.ints.reserve(static_cast<std::size_t>(m));
        for (int j = 0; j < m; ++j) f.ints.push_back(r.wide());
      } else if (f.type == FIELD_real) {
        int m = r.count(1);
        f.reals.reserve(static_cast<std::size_t>(m));
        for (int j = 0; j < m; ++j) f.reals.push_back(r.real());
      } else {
        f.text = r.bytes(r.left());
      }
    }
    p.attribs.push_back(std::move(a));
  }
}

PartIn readPart(Reader& r) {
  PartIn p;
  r.word("part");
  p.kind = r.integer(TOKEN_BODY_solid, TOKEN_BODY_minimum);
  if (!validKind(p.kind)) throw CorruptData();
  p.nextIdentifier = r.integer(kBodyIdentifier + 1, INT_MAX);
  int objects = 0;
  p.shape = xmt::readShape(r, &objects);
  // The kernel's calls and OCCT's algorithms rely on this.
  if (!isSoundShape(p.shape)) throw CorruptData();
  // A file whose numbers were moved holds vertices off their edges and
  // edges off their faces, which the body check would then report: such a
  // part is no model this kernel made.
  if (fitChecked() && findMisfit(p.shape) != Misfit::none) throw CorruptData();
  // A solid whose shell is open bounds no volume.
  if (p.kind == TOKEN_BODY_solid && !solidShellsClose(p.shape)) throw CorruptData();
  // Faces pushed through each other still fit their own edges. Like the
  // fit check, the reader's alone: only test makers make such bodies.
  if (fitChecked() && facesOrEdgesCross(p.shape)) throw CorruptData();

  const xmt::SubShapes map(p.shape, objects);
  r.word("subshapes");
  if (r.integer(0, INT_MAX) != map.size()) throw CorruptData();

  r.word("seams");
  int n = r.count(1);
  for (int i = 0; i < n; ++i) {
    const TopoDS_Shape& e = subShape(r, map);
    if (!fits(e, TopAbs_EDGE, false)) throw CorruptData();
    p.seams.push_back(e);
  }

  r.word("entities");
  n = r.count(5);
  p.keys.reserve(static_cast<std::size_t>(n));
  p.identifiers.reserve(static_cast<std::size_t>(n));
  // Each key and identifier once: a key is its class, sub-shape indices and
  // sense (one shape per index), so sorting finds repeats without hashing;
  // packed into one word while the indices fit (they do in any real part).
  std::vector<std::array<int, 4>> keys;
  std::vector<std::uint64_t> packed;
  const bool packs = map.size() < (1 << 29);
  if (packs) packed.reserve(static_cast<std::size_t>(n));
  else keys.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    SubKey k;
    std::array<int, 4> at{};
    k.cls = at[0] = r.integer(PK_CLASS_vertex, PK_CLASS_region);
    k.shape = subShape(r, map, &at[1]);
    k.other = subShape(r, map, &at[2]);
    k.sense = at[3] = r.integer(0, 1);
    int id = r.integer(kBodyIdentifier + 1, p.nextIdentifier - 1);
    if (!keyFits(k)) throw CorruptData();
    // Moved, here and into the body: every copy of a key is two counted
    // handles, and a part has thousands of keys.
    p.keys.push_back(std::move(k));
    p.identifiers.push_back(id);
    if (packs)
      packed.push_back(static_cast<std::uint64_t>(at[0] - PK_CLASS_vertex) << 59 |
                       static_cast<std::uint64_t>(at[1]) << 30 |
                       static_cast<std::uint64_t>(at[2]) << 1 | static_cast<std::uint64_t>(at[3]));
    else
      keys.push_back(at);
  }
  std::sort(keys.begin(), keys.end());
  if (std::adjacent_find(keys.begin(), keys.end()) != keys.end()) throw CorruptData();
  std::sort(packed.begin(), packed.end());
  if (std::adjacent_find(packed.begin(), packed.end()) != packed.end()) throw CorruptData();
  std::vector<int> ids(p.identifiers);
  std::sort(ids.begin(), ids.end());
  if (std::adjacent_find(ids.begin(), ids.end()) != ids.end()) throw CorruptData();
  readAttributes(r, p);
  return p;
}

// ================================================================ creating

// What a receive has made so far, deleted again unless it completes.
struct Made {
  explicit Made(Session& session) : s(session) {}
  Session& s;
  std::vector<int> bodies, definitions;
  bool done = false;
  ~Made() {
    if (done) return;
    for (int b : bodies) s.entities().destroy(s, b);
    for (int d : definitions) s.entities().destroy(s, d);
  }
};

int resolveDefinition(Session& s, const DefinitionIn& d, Made& made) {
  if (int tag = findDefinition(s, d.name)) {
    const AttDefPayload* have = definitionOf(s, tag);
    if (!std::equal(have->fieldTypes.begin(), have->fieldTypes.end(), d.types.begin(),
                    d.types.end()))
      throw DefinitionClash();
    return tag;
  }
  std::unique_ptr<AttDefPayload> def(new AttDefPayload);
  def->name = d.name;
  def->attClass = d.attClass;
  def->ownerClasses = d.owners;
  def->fieldTypes = d.types;
  made.definitions.reserve(made.definitions.size() + 1);
  int tag = registerDefinition(s, std::move(def));
  made.definitions.push_back(tag);
  return tag;
}

int createPart(Session& s, PartIn& p, Made& made) {
  made.bodies.reserve(made.bodies.size() + 1);
  int bodyTag = makeBody(s, p.shape, p.kind);
  made.bodies.push_back(bodyTag);
  auto* body = s.entities().find(bodyTag)->as<BodyPayload>();
  body->nextIdentifier = p.nextIdentifier;
  for (const TopoDS_Shape& e : p.seams) body->realSeams.insert(shapeKey(PK_CLASS_edge, e));
  body->records.reserve(p.keys.size());
  for (std::size_t i = 0; i < p.keys.size(); ++i)
    body->records.emplace(p.keys[i], SubRecord{0, p.identifiers[i]});

  std::vector<int> definitions;
  for (const DefinitionIn& d : p.definitions) definitions.push_back(resolveDefinition(s, d, made));

  std::vector<int> attribs;
  attribs.reserve(p.attribs.size());
  for (const AttribIn& a : p.attribs) {
    int owner = bodyTag;
    if (a.ownerKind == OWNER_entity)
      owner = subEntityTag(s, bodyTag, *body, p.keys[static_cast<std::size_t>(a.ownerIndex - 1)]);
    else if (a.ownerKind == OWNER_attribute)
      owner = attribs[static_cast<std::size_t>(a.ownerIndex - 1)];
    int code = KERR_ok;
    int tag = createAttribute(s, owner, definitions[static_cast<std::size_t>(a.definition - 1)],
                              &code);
    // The session's definition of that name does not admit this owner.
    if (tag == 0) throw DefinitionClash();
    attribs.push_back(tag);
    auto* payload = s.entities().find(tag)->as<AttribPayload>();
    // The file's field types are the definition's (checked on reading and
    // when the definition was resolved).
    for (std::size_t k = 0; k < a.fields.size(); ++k) {
      AttribField& f = payload->fields[k];
      const FieldIn& in = a.fields[k];
      if (in.type == FIELD_int)
        f.values = AttribInts(in.ints.begin(), in.ints.end());
      else if (in.type == FIELD_real)
        f.values = AttribReals(in.reals.begin(), in.reals.end());
      else
        f.values = AttribText(in.text.begin(), in.text.end());
    }
  }
  return bodyTag;
}

// The content between magic line and trailer and the version of the file,
// or a failure code.
int frame(const std::string& image, bool text, const char** begin, std::size_t* size,
          int* version) {
  std::size_t eol = image.find('\n');
  if (eol == std::string::npos || eol > 64) {
    // Cut short inside the first line of a part file of either format.
    for (bool t : {true, false}) {
      std::string m = magicLine(t);
      if (image.size() < m.size() && m.compare(0, image.size(), image) == 0)
        return KERR_file_corrupt;
    }
    return KERR_file_wrong_format;
  }
  // Another kind of file, a part file of the other format, or a version
  // this reader does not know.
  std::string magic;
  for (int v = kOldestPartFileVersion; v <= kPartFileVersion && magic.empty(); ++v)
    if (image.compare(0, eol + 1, magicLine(text, v)) == 0) {
      magic = magicLine(text, v);
      *version = v;
    }
  if (magic.empty()) return KERR_file_wrong_format;

  std::size_t trailer = text ? kTextTrailer : kBinaryTrailer;
  if (image.size() < magic.size() + trailer) return KERR_file_corrupt;
  const char* content = image.data() + magic.size();
  std::size_t n = image.size() - magic.size() - trailer;
  const char* t = content + n;
  std::uint64_t stored = 0;
  if (text) {
    if (std::memcmp(t, "end ", 4) != 0 || t[20] != '\n') return KERR_file_corrupt;
    for (int i = 4; i < 20; ++i) {
      char c = t[i];
      int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (v < 0) return KERR_file_corrupt;
      stored = stored * 16 + static_cast<std::uint64_t>(v);
    }
  } else {
    if (std::memcmp(t, "END!", 4) != 0) return KERR_file_corrupt;
    for (int i = 0; i < 8; ++i)
      stored |= static_cast<std::uint64_t>(static_cast<unsigned char>(t[4 + i])) << (8 * i);
  }
  if (stored != xmt::checksum(content, n, *version)) return KERR_file_corrupt;
  *begin = content;
  *size = n;
  return KERR_ok;
}

}  // namespace

int encodeParts(Session& s, const std::vector<int>& bodies, bool text, std::string* image,
                int version) {
  // The image is made in the writer's buffer, magic line first, and handed
  // over whole: a part file is never copied.
  if (bodies.size() > static_cast<std::size_t>(kMaxParts)) return KERR_transmit_unsupported;
  Writer w(text);
  const std::string magic = magicLine(text, version);
  w.raw(magic.data(), magic.size());  // into the room the writer reserved
  const std::size_t start = w.size();
  try {
    w.word("parts");
    w.integer(static_cast<int>(bodies.size()));
    w.endLine();
    for (int tag : bodies) {
      Entity* e = s.entities().find(tag);
      BodyWriter(s, *e->as<BodyPayload>(), tag).write(w);
    }
  } catch (const xmt::Unsupported&) {
    return KERR_transmit_unsupported;
  }
  std::uint64_t sum = xmt::checksum(w.at(start), w.size() - start, version);
  char trailer[32];
  if (text) {
    std::snprintf(trailer, sizeof trailer, "end %016llx\n", static_cast<unsigned long long>(sum));
  } else {
    std::memcpy(trailer, "END!", 4);
    for (int i = 0; i < 8; ++i) trailer[4 + i] = static_cast<char>((sum >> (8 * i)) & 0xff);
  }
  w.raw(trailer, text ? kTextTrailer : kBinaryTrailer);
  *image = w.take();
  return KERR_ok;
}

int decodeParts(Session& s, const std::string& image, bool text, int maxParts,
                std::vector<int>* bodies) {
  bodies->clear();
  const char* content = nullptr;
  std::size_t size = 0;
  int version = 0;
  int code = frame(image, text, &content, &size, &version);
  if (code != KERR_ok) return code;

  std::vector<PartIn> parts;
  try {
    Reader r(content, size, text);
    r.setVersion(version);
    r.word("parts");
    int n = r.count(8, kMaxParts);
    if (n == 0) throw CorruptData();
    for (int i = 0; i < n; ++i) parts.push_back(readPart(r));
    if (!r.atEnd()) throw CorruptData();
    if (n > maxParts) return KERR_bad_argument;
  } catch (const CorruptData&) {
    return KERR_file_corrupt;
  } catch (const Standard_Failure&) {
    // OCCT refused a curve, surface or shape that passed our own checks.
    return KERR_file_corrupt;
  }

  Made made(s);
  try {
    for (PartIn& p : parts) createPart(s, p, made);
  } catch (const DefinitionClash&) {
    return KERR_receive_definition_clash;
  } catch (const Standard_Failure&) {
    return KERR_file_corrupt;
  }
  made.done = true;
  *bodies = made.bodies;
  return KERR_ok;
}

}  // namespace noxk
