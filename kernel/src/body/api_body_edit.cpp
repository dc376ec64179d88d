// MERGEN on bodies and faces, OUPART and the memory a body takes.
#include <BRepTools.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <cstring>
#include <sstream>

#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/FaceAccess.h"
#include "kernel/src/body/History.h"
#include "kernel/src/body/VertexMerge.h"
#include "kernel/src/core/Entry.h"

using noxk::Session;

namespace {

// Merges what is redundant about one face: the edges and vertices of the
// face that part it from faces on the same surface (a scribed line across
// it) or join two pieces of one curve go, the faces on either side becoming
// one (the face named keeps its tag when it comes first in the body). Every
// other edge and vertex of the body is kept, so nothing away from the face
// changes.
int mergeFace(Session& s, const noxk::FaceRef& f) {
  noxk::BodyPayload& body = *f.ref.body;
  const TopoDS_Face face = f.shape();
  TopTools_IndexedMapOfShape own, all;
  TopExp::MapShapes(face, TopAbs_EDGE, own);
  TopExp::MapShapes(face, TopAbs_VERTEX, own);
  TopExp::MapShapes(body.shape, TopAbs_EDGE, all);
  TopExp::MapShapes(body.shape, TopAbs_VERTEX, all);
  TopTools_MapOfShape keep;
  for (int i = 1; i <= all.Extent(); ++i)
    if (!own.Contains(all(i))) keep.Add(all(i));
  ShapeUpgrade_UnifySameDomain unify(body.shape, Standard_True, Standard_True, Standard_False);
  unify.KeepShapes(keep);
  unify.Build();
  noxk::Remodel r;
  r.inputs.push_back(f.ref.bodyTag);
  r.pieces.push_back(unify.Shape());
  r.history = unify.History();
  noxk::remodel(s, r, nullptr);
  return KERR_ok;
}

}  // namespace

extern "C" {

void MERGEN(const PK_ENTITY_t* entity, int* ifail) {
  NOXK_KI_ENTRY("MERGEN", ifail, true, [&]() -> int {
    if (!entity) return KERR_null_argument;
    Session& s = Session::get();
    int code = 0;
    noxk::BodyPayload* body = noxk::findBody(s, *entity, &code);
    if (!body) {
      if (code != KERR_wrong_class) return code;
      noxk::FaceRef f;
      if (noxk::findFace(*entity, &f) == KERR_ok) return mergeFace(s, f);
      // A vertex or an edge: the vertices that only join pieces of one curve.
      return noxk::mergeVerticesOf(s, *entity);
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
