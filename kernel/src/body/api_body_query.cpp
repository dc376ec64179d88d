// Body kind, boxes, the topology lists, lookups by identifier, part states.
#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <algorithm>

#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/core/Entry.h"

using noxk::Session;

namespace {

// Hands tags out as a kernel array (none when the caller asks only for the count).
int handOut(const std::vector<int>& tags, int* n, PK_ENTITY_t** array) {
  // With no tags, or no array wanted, nothing is allocated and *array is not written. The callers
  // here set it to null beforehand, so an empty list comes back as a null array and a count of 0.
  if (array && !tags.empty()) {
    PK_ENTITY_t* a = noxk::newCallerArray<PK_ENTITY_t>(tags.size());
    std::copy(tags.begin(), tags.end(), a);
    *array = a;
  }
  *n = static_cast<int>(tags.size());
  // Returned so that callers can end with this call.
  return KERR_ok;
}

// Serves the body list queries below, with cls choosing the kind of entity. A null array asks for
// the count alone, which is read from the view; otherwise tagsOf supplies a tag for each entity
// and handOut copies them for the caller.
int askBodyList(PK_ENTITY_t bodyTag, int cls, int* n, PK_ENTITY_t** array) {
  if (!n) return KERR_null_argument;
  *n = 0;
  // Cleared before the lookup, so a bad body tag leaves a zero count and no array.
  if (array) *array = nullptr;
  Session& s = Session::get();
  int code = 0;
  noxk::BodyPayload* body = noxk::findBody(s, bodyTag, &code);
  if (!body) return code;
  // Asked for the count alone: no entity needs a tag for that.
  if (!array) {
    *n = body->view().count(cls);
    return KERR_ok;
  }
  return handOut(noxk::tagsOf(s, bodyTag, *body, cls), n, array);
}

// Gives the tag of the entity at index 0 in the view's order for the class. A body with none of
// that class is no error: the result is 0 with KERR_ok.
int askFirst(PK_ENTITY_t bodyTag, int cls, PK_ENTITY_t* first) {
  if (!first) return KERR_null_argument;
  *first = 0;
  Session& s = Session::get();
  int code = 0;
  noxk::BodyPayload* body = noxk::findBody(s, bodyTag, &code);
  if (!body) return code;
  noxk::TopologyView& v = body->view();
  // The count is tested first because index 0 exists only when the class has an entry. One tag is
  // asked for, not the whole list.
  if (v.count(cls) > 0) *first = noxk::subEntityTagAt(s, bodyTag, *body, cls, 0);
  return KERR_ok;
}

// The sub-entity behind a tag when it is of the class.
int findSub(PK_ENTITY_t tag, int cls, noxk::SubRef* ref) {
  // Tries the view first, and turns to the entity table when that fails. The table then tells an
  // unknown tag, KERR_bad_tag, from a live entity of another class, KERR_wrong_class.
  Session& s = Session::get();
  int index = -1;
  if (noxk::findInView(s, tag, cls, ref, &index)) return KERR_ok;
  noxk::Entity* e = s.entities().find(tag);
  if (!e) return KERR_bad_tag;
  // The class is compared first, so findSubEntity is tried just for an entity of the wanted class.
  // If that lookup fails too, the answer is again wrong class.
  if (e->cls != cls || !noxk::findSubEntity(s, tag, ref)) return KERR_wrong_class;
  return KERR_ok;
}

}  // namespace

extern "C" {

void ENBYTY(const PK_ENTITY_t* body, int* kind, int* ifail) {
  NOXK_KI_ENTRY("ENBYTY", ifail, true, [&]() -> int {
    if (!body || !kind) return KERR_null_argument;
    int code = 0;
    noxk::BodyPayload* b = noxk::findBody(Session::get(), *body, &code);
    if (!b) return code;
    *kind = b->kind;
    return KERR_ok;
  });
}

void ENBXEN(const PK_ENTITY_t* entity, double* box, int* ifail) {
  NOXK_KI_ENTRY("ENBXEN", ifail, true, [&]() -> int {
    if (!entity || !box) return KERR_null_argument;
    Session& s = Session::get();
    // Separates a dead tag from a live entity without a shape, which the null test below reports
    // as wrong class.
    if (!s.entities().alive(*entity)) return KERR_bad_tag;
    TopoDS_Shape shape = noxk::shapeOfEntity(s, *entity);
    if (shape.IsNull()) return KERR_wrong_class;  // not topology, or the void region
    Bnd_Box b;
    // Tight: neither the facets nor OCCT's tolerances widen the box.
    BRepBndLib::AddOptimal(shape, b, Standard_False, Standard_False);
    // A void box has no corners, and Get would throw on it.
    if (b.IsVoid()) return KERR_geometry_failure;
    // Written as the three minima, then the three maxima, so box needs room for six doubles. A
    // unit cube at the origin gives 0, 0, 0, 1, 1, 1.
    b.Get(box[0], box[1], box[2], box[3], box[4], box[5]);
    return KERR_ok;
  });
}

// This and the five list queries that follow differ just in the class they pass to askBodyList, so
// a change to null handling or counting belongs there.
PK_ERROR_code_t PK_BODY_ask_faces(PK_ENTITY_t body, int* n, PK_ENTITY_t** faces) {
  NOXK_PK_ENTRY("PK_BODY_ask_faces", true,
                [&]() -> int { return askBodyList(body, PK_CLASS_face, n, faces); });
}

PK_ERROR_code_t PK_BODY_ask_edges(PK_ENTITY_t body, int* n, PK_ENTITY_t** edges) {
  NOXK_PK_ENTRY("PK_BODY_ask_edges", true,
                [&]() -> int { return askBodyList(body, PK_CLASS_edge, n, edges); });
}

PK_ERROR_code_t PK_BODY_ask_vertices(PK_ENTITY_t body, int* n, PK_ENTITY_t** vertices) {
  NOXK_PK_ENTRY("PK_BODY_ask_vertices", true,
                [&]() -> int { return askBodyList(body, PK_CLASS_vertex, n, vertices); });
}

PK_ERROR_code_t PK_BODY_ask_fins(PK_ENTITY_t body, int* n, PK_ENTITY_t** fins) {
  NOXK_PK_ENTRY("PK_BODY_ask_fins", true,
                [&]() -> int { return askBodyList(body, PK_CLASS_fin, n, fins); });
}

PK_ERROR_code_t PK_BODY_ask_shells(PK_ENTITY_t body, int* n, PK_ENTITY_t** shells) {
  NOXK_PK_ENTRY("PK_BODY_ask_shells", true,
                [&]() -> int { return askBodyList(body, PK_CLASS_shell, n, shells); });
}

PK_ERROR_code_t PK_BODY_ask_regions(PK_ENTITY_t body, int* n, PK_ENTITY_t** regions) {
  NOXK_PK_ENTRY("PK_BODY_ask_regions", true,
                [&]() -> int { return askBodyList(body, PK_CLASS_region, n, regions); });
}

// Goes through askFirst, which spares the caller an array to free when one face is enough.
PK_ERROR_code_t PK_BODY_ask_first_face(PK_ENTITY_t body, PK_ENTITY_t* face) {
  NOXK_PK_ENTRY("PK_BODY_ask_first_face", true,
                [&]() -> int { return askFirst(body, PK_CLASS_face, face); });
}

PK_ERROR_code_t PK_BODY_ask_first_edge(PK_ENTITY_t body, PK_ENTITY_t* edge) {
  NOXK_PK_ENTRY("PK_BODY_ask_first_edge", true,
                [&]() -> int { return askFirst(body, PK_CLASS_edge, edge); });
}

PK_ERROR_code_t PK_FACE_ask_loops(PK_ENTITY_t face, int* n, PK_ENTITY_t** loops) {
  NOXK_PK_ENTRY("PK_FACE_ask_loops", true, [&]() -> int {
    if (!n) return KERR_null_argument;
    *n = 0;
    if (loops) *loops = nullptr;
    noxk::SubRef ref;
    // Fills ref with the owning body and its tag, so the caller passes no body. The outputs are
    // already cleared if this fails.
    if (int code = findSub(face, PK_CLASS_face, &ref)) return code;
    noxk::TopologyView& v = ref.body->view();
    std::vector<int> tags;
    // The view gives loop indices; each is turned into a tag under the face's own body. Tags keep
    // the view's order.
    for (int l : v.loopsOfFace(noxk::viewIndexOf(ref)))
      tags.push_back(
          noxk::subEntityTagAt(Session::get(), ref.bodyTag, *ref.body, PK_CLASS_loop, l));
    return handOut(tags, n, loops);
  });
}

PK_ERROR_code_t PK_LOOP_ask_fins(PK_ENTITY_t loop, int* n, PK_ENTITY_t** fins) {
  NOXK_PK_ENTRY("PK_LOOP_ask_fins", true, [&]() -> int {
    if (!n) return KERR_null_argument;
    *n = 0;
    if (fins) *fins = nullptr;
    noxk::SubRef ref;
    if (int code = findSub(loop, PK_CLASS_loop, &ref)) return code;
    noxk::TopologyView& v = ref.body->view();
    // The loop's position in the view, needed to reach its record. It must be tested before the
    // cast below, where -1 would become a huge index.
    int li = noxk::viewIndexOf(ref);
    if (li < 0) return KERR_internal;  // the view and the records disagree
    std::vector<int> tags;
    // Fins are listed in the order the loop's record holds them.
    for (int f : v.loops()[static_cast<std::size_t>(li)].fins)
      tags.push_back(noxk::subEntityTagAt(Session::get(), ref.bodyTag, *ref.body, PK_CLASS_fin, f));
    return handOut(tags, n, fins);
  });
}

PK_ERROR_code_t PK_EDGE_ask_body(PK_ENTITY_t edge, PK_ENTITY_t* body) {
  NOXK_PK_ENTRY("PK_EDGE_ask_body", true, [&]() -> int {
    if (!body) return KERR_null_argument;
    *body = 0;
    noxk::SubRef ref;
    // The owning body comes with the lookup, so no search through bodies is needed.
    if (int code = findSub(edge, PK_CLASS_edge, &ref)) return code;
    *body = ref.bodyTag;
    return KERR_ok;
  });
}

// Finding nothing is not an error: the call returns KERR_ok with *entity left at 0, so callers
// must test the tag as well as the code.
PK_ERROR_code_t PK_PART_find_entity_by_ident(PK_ENTITY_t part, PK_CLASS_t cls, int identifier,
                                             PK_ENTITY_t* entity) {
  NOXK_PK_ENTRY("PK_PART_find_entity_by_ident", true, [&]() -> int {
    if (!entity) return KERR_null_argument;
    *entity = 0;
    Session& s = Session::get();
    int code = 0;
    noxk::BodyPayload* body = noxk::findBody(s, part, &code);
    if (!body) return code;
    // The body is handled apart because its identifier is kept on its entity, while those of its
    // parts are looked up through keyOfIdentifier.
    if (cls == PK_CLASS_body) {
      if (s.entities().find(part)->identifier == identifier) *entity = part;
      return KERR_ok;
    }
    const noxk::SubKey* key = body->keyOfIdentifier(identifier);
    // An identifier that belongs to another class counts as not found.
    if (!key || key->cls != cls) return KERR_ok;
    // A key can be on record while the present view has no such entity; no tag is asked for in
    // that case.
    if (body->view().indexOf(*key) < 0) return KERR_ok;
    *entity = noxk::subEntityTag(s, part, *body, *key);
    return KERR_ok;
  });
}

void SESTPA(const PK_ENTITY_t* body, const int* state, int* ifail) {
  NOXK_KI_ENTRY("SESTPA", ifail, true, [&]() -> int {
    if (!body || !state) return KERR_null_argument;
    int code = 0;
    noxk::BodyPayload* b = noxk::findBody(Session::get(), *body, &code);
    if (!b) return code;
    // Checked before the comparison below, so an unknown state is a bad argument whatever the
    // body's present state.
    if (*state != PART_STATE_new && *state != PART_STATE_stored && *state != PART_STATE_private)
      return KERR_bad_argument;
    // Setting the state the body already has gives its own code rather than KERR_ok, so callers
    // who do not mind must allow for it.
    if (b->partState == *state) return KERR_state_unchanged;
    b->partState = *state;
    return KERR_ok;
  });
}

}  // extern "C"
