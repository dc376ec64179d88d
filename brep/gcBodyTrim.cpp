/*
 * Trims a body through PK_BODY_trim, with the caller's edge and face wrappers first turned into
 * tag vectors. Those vectors must live until the kernel call returns, since it receives pointers
 * into them. The kernel's code goes back to the caller untranslated.
 */
#include <vector>

#include "brep/gcBodyFromCurves.h"
#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

namespace {

// Order is kept, so entry i is the tag of entities[i]. A count of 0 or less, or a null array,
// gives an empty vector.
template <class W>
std::vector<int> tagsOf(int n, W* const* entities) {
  std::vector<int> tags;
  if (n <= 0 || !entities) return tags;
  tags.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) tags.push_back(gc_tagOf(entities[i]));
  return tags;
}

}  // namespace

int gc_trimBody(gcBody_w* body, int nEdges, gcEdge_w* const* edges, int nFaces,
                gcFace_w* const* faces, int option) {
  const std::vector<int> edgeTags = tagsOf(nEdges, edges);
  const std::vector<int> faceTags = tagsOf(nFaces, faces);
  // A count without its array stays as the caller gave it: the kernel
  // refuses it.
  const int* e = edgeTags.empty() ? nullptr : edgeTags.data();
  const int* f = faceTags.empty() ? nullptr : faceTags.data();
  int code = KERR_ok;
  gc_kernelCall(
      [&] { code = PK_BODY_trim(gc_tagOf(body), nEdges, e, nFaces, f, option); });
  return code;
}
