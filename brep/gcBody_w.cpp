/*
 * Creates and deletes kernel bodies and answers queries about their kind, box and topology. The
 * wrapper keeps no data of its own: members start from tag(), and kernel failures come back as 0
 * or null. Arrays the kernel allocates either pass to a gcEntityArray_c, which then owns them, or
 * are freed here once their tags have been taken over. Tessellations live in a shared store under
 * the body's tag, so destroy clears that entry before it deletes the body.
 */
#include "brep/gcBody_w.h"

#include "display/gcTessellationStore_c.h"
#include "kernel/api/nox_kernel.h"
#include "platform/mgBBox_c.h"
#include "session/detail/gcKernelArrays.h"
#include "session/detail/gcListCalls.h"
#include "session/gcEntityArray_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcFaceIdentity.h"
#include "session/gcKernelLock.h"

namespace {

using gc_detail::freeKernelArray;

// The body kind (ENBYTY), 0 when the kernel gives none.
int bodyKind(int body) {
  if (body == 0) return 0;
  int kind = 0, ifail = 0;
  gc_kernelCall([&] { ENBYTY(&body, &kind, &ifail); });
  // A failed query looks the same as a null body, so the kind tests built on this answer 0 for
  // both.
  return ifail == 0 ? kind : 0;
}

}  // namespace

gcBody_w* gcBody_w::createMinBody() {
  int body = 0, ifail = 0;
  gc_kernelCall([&] { CRMINO(&body, &ifail); });
  // On failure the tag is replaced by 0, so whatever the call left in body is not wrapped.
  return gc_wrap<gcBody_w>(ifail == 0 ? body : 0);
}

void gcBody_w::destroy(int keepFaceIds) {
  // This makes a repeated destroy harmless once the tag is dead.
  if (!isValid()) return;
  // The host's identity objects lose the references this body's faces hold
  // before the faces go.
  if (keepFaceIds == 0) gc_releaseFaceIdObjects(this, nullptr);
  deleteTessellation();
  gc_detail::deleteEntity(tag());
}

int gcBody_w::getFaces(gcEntityArray_c* faces) const {
  const int body = tag();
  if (body == 0) return 0;
  int n = 0;
  int** out = nullptr;
  if (faces != nullptr) {
    // The guard owns what it holds; a second query must not lose it.
    freeKernelArray(faces->array);
    faces->array = nullptr;
    // The kernel writes its new array straight into the guard. With no guard, out stays null and
    // just the count is asked for. The old array is gone even if the query then fails.
    out = faces->address();
  }
  const PK_ERROR_code_t code = gc_kernelCall([&] { return PK_BODY_ask_faces(body, &n, out); });
  return code == KERR_ok ? n : 0;
}

int gcBody_w::getFaces(gcEntityList_c* faces) {
  const int body = tag();
  if (body == 0 || faces == nullptr) return 0;
  int n = 0;
  int* array = nullptr;
  const PK_ERROR_code_t code =
      gc_kernelCall([&] { return PK_BODY_ask_faces(body, &n, &array); });
  if (code != KERR_ok) return 0;
  // The tags go into the list before the kernel's array is freed, and a failed query returns
  // earlier, so the list is then unchanged.
  faces->addTags(n, array);
  freeKernelArray(array);
  return n;
}

gcFace_w* gcBody_w::getFirstFace() {
  const int body = tag();
  if (body == 0) return nullptr;
  int face = 0;
  const PK_ERROR_code_t code =
      gc_kernelCall([&] { return PK_BODY_ask_first_face(body, &face); });
  return gc_wrap<gcFace_w>(code == KERR_ok ? face : 0);
}

gcEdge_w* gcBody_w::getFirstEdge() {
  const int body = tag();
  if (body == 0) return nullptr;
  int edge = 0;
  const PK_ERROR_code_t code =
      gc_kernelCall([&] { return PK_BODY_ask_first_edge(body, &edge); });
  return gc_wrap<gcEdge_w>(code == KERR_ok ? edge : 0);
}

void gcBody_w::getEdges(int* count, gcEdge_w*** edges) {
  // Both outputs are cleared first, so every early return leaves a count of 0 and a null array.
  if (count) *count = 0;
  if (edges) *edges = nullptr;
  const int body = tag();
  if (body == 0) return;
  int n = 0;
  int* tags = nullptr;
  const PK_ERROR_code_t code = gc_kernelCall(
      [&] { return PK_BODY_ask_edges(body, &n, edges ? &tags : nullptr); });
  if (code != KERR_ok) return;
  // A caller that passes no edges still gets the number, for example 12 for a plain box, without
  // any wrappers being made.
  if (edges == nullptr || n <= 0) {
    freeKernelArray(tags);
    if (count) *count = n;
    return;
  }
  // The wrappers go into an array of their own, which becomes the caller's, while the tag array is
  // freed below. If that array cannot be made, the count stays 0 to match the null pointer.
  if (gcEdge_w** out = gc_detail::wrapperArray<gcEdge_w>(n, tags)) {
    *edges = out;
    if (count) *count = n;
  }
  freeKernelArray(tags);
}

int gcBody_w::getBBox(mgBBox_c* box) {
  int body = tag();
  if (body == 0 || box == nullptr) return 0;
  double corners[6] = {0, 0, 0, 0, 0, 0};
  int ifail = 0;
  gc_kernelCall([&] { ENBXEN(&body, corners, &ifail); });
  if (ifail != 0) return 0;
  // The box is written only after the kernel has succeeded, so a failure leaves the caller's
  // values alone.
  box->set(corners);
  return 1;
}

// A 0 from these tests does not prove another kind, since a null body or a kernel error gives 0 as
// well.
int gcBody_w::isSolid() const { return bodyKind(tag()) == TOKEN_BODY_solid ? 1 : 0; }

int gcBody_w::isWire() { return bodyKind(tag()) == TOKEN_BODY_wire ? 1 : 0; }

int gcBody_w::isSheet() const { return bodyKind(tag()) == TOKEN_BODY_sheet ? 1 : 0; }

int gcBody_w::isGeneral() const { return bodyKind(tag()) == TOKEN_BODY_general ? 1 : 0; }

namespace {

using BodyListQuery = PK_ERROR_code_t (*)(PK_ENTITY_t, int*, PK_ENTITY_t**);

// Vertices, shells, regions and the face count share this path, with the kernel function passed in
// as query. A holder is emptied before it is refilled, and a null holder asks for the count alone.
int askIntoHolder(int body, BodyListQuery query, gcEntityArray_c* holder) {
  if (body == 0) return 0;
  int n = 0;
  int** out = nullptr;
  if (holder != nullptr) {
    freeKernelArray(holder->array);
    holder->array = nullptr;
    out = holder->address();
  }
  const PK_ERROR_code_t code = gc_kernelCall([&] { return query(body, &n, out); });
  return code == KERR_ok ? n : 0;
}

}  // namespace

int gcBody_w::getVertices(gcEntityArray_c* vertices) const {
  return askIntoHolder(tag(), PK_BODY_ask_vertices, vertices);
}

int gcBody_w::getShells(gcEntityArray_c* shells) const {
  return askIntoHolder(tag(), PK_BODY_ask_shells, shells);
}

int gcBody_w::getRegions(gcEntityArray_c* regions) const {
  return askIntoHolder(tag(), PK_BODY_ask_regions, regions);
}

int gcBody_w::getNumberFaces() const { return askIntoHolder(tag(), PK_BODY_ask_faces, nullptr); }

gcEnt_w* gcBody_w::getEntFromId(int identifier, int classToken) {
  const int body = tag();
  if (body == 0) return nullptr;
  int ent = 0;
  // ent starts at 0, so a search that sets no entity ends as null, just as a failed one does.
  const PK_ERROR_code_t code = gc_kernelCall(
      [&] { return PK_PART_find_entity_by_ident(body, classToken, identifier, &ent); });
  return gc_wrap<gcEnt_w>(code == KERR_ok ? ent : 0);
}

// The store is found through instance() and keyed by tag, so any wrapper of the same body reaches
// the same entry.
void gcBody_w::deleteTessellation() { gcTessellationStore_c::instance().erase(tag()); }

int gcBody_w::tessellated() { return gcTessellationStore_c::instance().holds(tag()) ? 1 : 0; }
