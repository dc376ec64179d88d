// MERGEN on bodies, OUPART and the memory a body takes.
#include <BRepTools.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopTools_ListOfShape.hxx>
#include <cstring>
#include <sstream>

#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/History.h"
#include "kernel/src/body/VertexMerge.h"
#include "kernel/src/core/Entry.h"

using noxk::Session;

extern "C" {

void MERGEN(const PK_ENTITY_t* entity, int* ifail) {
  NOXK_KI_ENTRY("MERGEN", ifail, true, [&]() -> int {
    if (!entity) return KERR_null_argument;
    Session& s = Session::get();
    int code = 0;
    noxk::BodyPayload* body = noxk::findBody(s, *entity, &code);
    if (!body) {
      // A vertex or an edge: the vertices that only join pieces of one curve.
      if (code == KERR_wrong_class) return noxk::mergeVerticesOf(s, *entity);
      return code;
    }
    if (body->kind == TOKEN_BODY_minimum || body->kind == TOKEN_BODY_wire) return KERR_ok;
    // Faces on one surface and edges on one curve that meet only where an
    // operation left them become one; tags follow the history (the first of
    // merged entities keeps its tag).
    ShapeUpgrade_UnifySameDomain unify(body->shape, Standard_True, Standard_True, Standard_False);
    unify.Build();
    noxk::Remodel r;
    r.inputs.push_back(*entity);
    r.pieces.push_back(unify.Shape());
    r.history = unify.History();
    noxk::remodel(s, r, nullptr);
    return KERR_ok;
  });
}

void OUPART(const PK_ENTITY_t* part, const int* maxkey, char* key, int* keylen, int* state,
            int* ifail) {
  NOXK_KI_ENTRY("OUPART", ifail, true, [&]() -> int {
    if (!part || !state) return KERR_null_argument;
    *state = 0;
    if (keylen) *keylen = 0;
    Session& s = Session::get();
    int code = 0;
    noxk::BodyPayload* body = noxk::findBody(s, *part, &code);
    if (!body) return code;
    // Parts are not archived under keys here: the key is empty.
    if (key && maxkey && *maxkey > 0) key[0] = '\0';
    *state = body->partState;
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_BODY_ask_memory_usage(PK_ENTITY_t body, int* bytes) {
  NOXK_PK_ENTRY("PK_BODY_ask_memory_usage", true, [&]() -> int {
    if (!bytes) return KERR_null_argument;
    *bytes = 0;
    Session& s = Session::get();
    int code = 0;
    noxk::BodyPayload* b = noxk::findBody(s, body, &code);
    if (!b) return code;
    // The size of the shape written out, plus the records: a measure that
    // grows with the body's topology and geometry, which is what callers
    // compare.
    std::ostringstream out;
    BRepTools::Write(b->shape, out);
    const std::size_t total =
        out.str().size() + b->records.size() * (sizeof(noxk::SubKey) + sizeof(noxk::SubRecord));
    *bytes = total > 0x7fffffff ? 0x7fffffff : static_cast<int>(total);
    return KERR_ok;
  });
}

}  // extern "C"
