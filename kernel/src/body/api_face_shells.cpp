// The shells a face bounds.
#include <TopExp_Explorer.hxx>

#include "kernel/src/body/FaceAccess.h"
#include "kernel/src/body/TopolQuery.h"
#include "kernel/src/core/Entry.h"

extern "C" {

PK_ERROR_code_t PK_FACE_ask_shells(PK_ENTITY_t face, int* n, PK_ENTITY_t** shells) {
  NOXK_PK_ENTRY("PK_FACE_ask_shells", true, [&]() -> int {
    if (!n) return KERR_null_argument;
    *n = 0;
    if (shells) *shells = nullptr;
    noxk::FaceRef f;
    if (int code = noxk::findFace(face, &f)) return code;
    noxk::TopologyView& v = f.view();
    const TopoDS_Face shape = f.shape();
    std::vector<int> tags;
    // In the body's shell order; a face both sides of which lie in one
    // shell (a sheet inside a solid) names it once.
    for (const TopoDS_Shape& shell : v.shells()) {
      bool holds = false;
      for (TopExp_Explorer ex(shell, TopAbs_FACE); ex.More() && !holds; ex.Next())
        holds = ex.Current().IsSame(shape);
      if (holds)
        tags.push_back(noxk::subEntityTag(noxk::Session::get(), f.ref.bodyTag, *f.ref.body,
                                          noxk::shapeKey(PK_CLASS_shell, shell)));
    }
    return noxk::topol::handOut(tags, n, shells);
  });
}

}  // extern "C"
