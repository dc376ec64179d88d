// Entity identity, class, type chain and deletion.
#include "kernel/src/core/Entry.h"

using noxk::Session;

extern "C" {

// The started() test comes first, so without a running session the answer is false with KERR_ok,
// the same as for a tag that is not alive.
PK_ERROR_code_t PK_ENTITY_is(PK_ENTITY_t entity, PK_LOGICAL_t* is_entity) {
  NOXK_PK_ENTRY("PK_ENTITY_is", false, [&]() -> int {
    if (!is_entity) return KERR_null_argument;
    *is_entity = Session::get().started() && Session::get().entities().alive(entity);
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_ENTITY_ask_class(PK_ENTITY_t entity, PK_CLASS_t* cls) {
  NOXK_PK_ENTRY("PK_ENTITY_ask_class", true, [&]() -> int {
    if (!cls) return KERR_null_argument;
    noxk::Entity* e = Session::get().entities().find(entity);
    if (!e) return KERR_bad_tag;
    *cls = e->cls;
    return KERR_ok;
  });
}

void ENENTY(const PK_ENTITY_t* entity, const int* maxcodes, int* codes, int* n,
            int* ifail) {
  NOXK_KI_ENTRY("ENENTY", ifail, true, [&]() -> int {
    if (!entity || !maxcodes || !n || !codes) return KERR_null_argument;
    noxk::Entity* e = Session::get().entities().find(*entity);
    if (!e) return KERR_bad_tag;
    // Holds four codes, so a class whose type chain grows deeper than that needs this array
    // enlarged with it.
    int chain[4];
    int count = noxk::typeChain(e->cls, chain);
    // The chain is built locally and measured before anything is handed out: a chain of 3 with
    // maxcodes 2 is refused with codes and n still untouched.
    if (*maxcodes < count) return KERR_bad_argument;
    for (int i = 0; i < count; ++i) codes[i] = chain[i];
    *n = count;
    return KERR_ok;
  });
}

// A stored identifier of 0 counts as none set, and the tag is given instead: tag 57 with
// identifier 0 answers 57.
PK_ERROR_code_t PK_ENTITY_ask_identifier(PK_ENTITY_t entity, int* identifier) {
  NOXK_PK_ENTRY("PK_ENTITY_ask_identifier", true, [&]() -> int {
    if (!identifier) return KERR_null_argument;
    noxk::Entity* e = Session::get().entities().find(entity);
    if (!e) return KERR_bad_tag;
    *identifier = e->identifier != 0 ? e->identifier : e->tag;
    return KERR_ok;
  });
}

namespace {
// Sub-entities of a body go with their body, never on their own.
int deletable(noxk::Entity* e) {
  if (!e) return KERR_bad_tag;
  // The range test leans on the numeric order of the class tokens from vertex to region, so a new
  // token placed between them falls under this rule. A sub-entity with no owner passes, and so
  // does a body even when it has one.
  if (e->owner != 0 && e->cls >= PK_CLASS_vertex && e->cls <= PK_CLASS_region &&
      e->cls != PK_CLASS_body)
    return KERR_wrong_class;
  return KERR_ok;
}
}  // namespace

void DELENT(const PK_ENTITY_t* entity, int* ifail) {
  NOXK_KI_ENTRY("DELENT", ifail, true, [&]() -> int {
    if (!entity) return KERR_null_argument;
    Session& s = Session::get();
    int code = deletable(s.entities().find(*entity));
    if (code == KERR_ok) s.entities().destroy(s, *entity);
    return code;
  });
}

// Works in two passes so that a refusal deletes nothing: every tag is checked before the first one
// is destroyed. A face listed together with its body is still refused, because the check looks at
// the face's owner and not at the rest of the list. A count of 0 succeeds, and the array may then
// be null.
PK_ERROR_code_t PK_ENTITY_delete(int n, const PK_ENTITY_t* entities) {
  NOXK_PK_ENTRY("PK_ENTITY_delete", true, [&]() -> int {
    if (n < 0) return KERR_bad_argument;
    if (n > 0 && !entities) return KERR_null_argument;
    Session& s = Session::get();
    for (int i = 0; i < n; ++i) {
      int code = deletable(s.entities().find(entities[i]));
      if (code != KERR_ok) return code;
    }
    // An entity may already have gone with one deleted before it (a base with
    // its last trimmed curve, a face with its body).
    for (int i = 0; i < n; ++i) s.entities().destroy(s, entities[i]);
    return KERR_ok;
  });
}

}  // extern "C"

#include "kernel/src/core/Transform.h"
#include "kernel/src/transform/EntityBox.h"

extern "C" {

void COPYEN(const PK_ENTITY_t* entity, PK_ENTITY_t* copy, int* ifail) {
  NOXK_KI_ENTRY("COPYEN", ifail, true, [&]() -> int {
    if (!entity || !copy) return KERR_null_argument;
    *copy = 0;
    Session& s = Session::get();
    noxk::Entity* e = s.entities().find(*entity);
    if (!e) return KERR_bad_tag;
    // The copying is left to the entity's own data, so an entity that carries none has nothing to
    // copy and counts as the wrong class.
    if (!e->data) return KERR_wrong_class;
    return e->data->copyEntity(s, *e, copy);
  });
}

void NEGENT(const PK_ENTITY_t* entity, int* ifail) {
  NOXK_KI_ENTRY("NEGENT", ifail, true, [&]() -> int {
    if (!entity) return KERR_null_argument;
    Session& s = Session::get();
    noxk::Entity* e = s.entities().find(*entity);
    if (!e) return KERR_bad_tag;
    if (!e->data) return KERR_wrong_class;
    return e->data->negate(s, *e);
  });
}

void APPTRA(const PK_ENTITY_t* entity, const PK_ENTITY_t* transform, int* ifail) {
  NOXK_KI_ENTRY("APPTRA", ifail, true, [&]() -> int {
    if (!entity || !transform) return KERR_null_argument;
    Session& s = Session::get();
    noxk::Entity* e = s.entities().find(*entity);
    noxk::Entity* t = s.entities().find(*transform);
    if (!e || !t) return KERR_bad_tag;
    auto* tp = t->as<noxk::TransformPayload>();
    if (!tp || !e->data) return KERR_wrong_class;
    // Nothing the kernel models may be carried out of the size box.
    Bnd_Box box;
    // The box is tested as the transform would place it and before the entity is touched, so a
    // refusal leaves the entity where it was. When entityBox gives false there is no box to test,
    // and the transform goes ahead.
    if (noxk::entityBox(*e, &box) && !noxk::boxInSizeBox(box, &tp->trsf))
      return KERR_beyond_size_box;
    return e->data->transform(s, *e, tp->trsf);
  });
}

}  // extern "C"
