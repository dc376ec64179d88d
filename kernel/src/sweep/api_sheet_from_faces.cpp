// CRSHFA: a sheet body made of copies of faces of a body.
#include <BRep_Builder.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <unordered_set>
#include <vector>

#include "kernel/src/body/FaceAccess.h"
#include "kernel/src/body/ShellClosure.h"
#include "kernel/src/core/Attrib.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/topology/ShapeCopy.h"

namespace {

// The classes whose attributes travel with a copied face: the face itself and
// the edges and vertices it is bounded by (what callers read back from a
// profile sheet).
bool travels(int cls) {
  return cls == PK_CLASS_face || cls == PK_CLASS_edge || cls == PK_CLASS_vertex;
}

}  // namespace

extern "C" {

void CRSHFA(const int* nfaces, const PK_ENTITY_t* faces, PK_ENTITY_t* sheet, int* ifail) {
  NOXK_KI_ENTRY("CRSHFA", ifail, true, [&]() -> int {
    if (!nfaces || !sheet || (*nfaces > 0 && !faces)) return KERR_null_argument;
    *sheet = 0;
    if (*nfaces <= 0) return KERR_bad_argument;
    noxk::Session& s = noxk::Session::get();
    std::vector<noxk::FaceRef> refs(static_cast<std::size_t>(*nfaces));
    std::unordered_set<int> seen;
    for (int i = 0; i < *nfaces; ++i) {
      if (int code = noxk::findFace(faces[i], &refs[static_cast<std::size_t>(i)])) return code;
      if (!seen.insert(faces[i]).second) return KERR_bad_argument;
      if (refs[static_cast<std::size_t>(i)].ref.bodyTag != refs[0].ref.bodyTag)
        return KERR_bad_argument;
    }
    // Faces of one body share their edges; copying them together keeps them
    // shared, so adjacent faces stay joined in the sheet.
    std::vector<TopoDS_Shape> originals;
    originals.reserve(refs.size());
    for (const noxk::FaceRef& f : refs) originals.push_back(f.shape());
    const noxk::ShapeCopy copier(originals);
    BRep_Builder builder;
    TopoDS_Shell shell;
    builder.MakeShell(shell);
    for (const TopoDS_Shape& f : originals) builder.Add(shell, copier.image(f).Oriented(TopAbs_FORWARD));
    shell.Closed(noxk::isClosedShell(shell));

    const int tag = noxk::makeBody(s, shell, TOKEN_BODY_sheet);
    try {
      noxk::BodyPayload& from = *refs[0].ref.body;
      noxk::BodyPayload& to = *s.entities().find(tag)->as<noxk::BodyPayload>();
      // Only entities on the faces copied have images: the copy holds
      // nothing of the body's other faces, nor of its wires.
      for (const auto& kv : from.records) {
        const noxk::SubKey& k = kv.first;
        if (kv.second.tag == 0 || !travels(k.cls)) continue;
        noxk::Entity* e = s.entities().find(kv.second.tag);
        if (!e || e->attribs.empty()) continue;
        const TopoDS_Shape image = copier.image(k.shape);
        if (image.IsNull()) continue;
        const int copied = noxk::subEntityTag(s, tag, to, noxk::shapeKey(k.cls, image));
        noxk::copyAttributes(s, kv.second.tag, copied);
      }
    } catch (...) {
      s.entities().destroy(s, tag);
      throw;
    }
    *sheet = tag;
    return KERR_ok;
  });
}

}  // extern "C"
