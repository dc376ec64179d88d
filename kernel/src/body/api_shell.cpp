// Shells: their sign, body, faces and contained entities.
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Shape.hxx>
#include <algorithm>

#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/lists/ListPayload.h"

using noxk::Session;

namespace {

int findShell(Session& s, PK_ENTITY_t shell, noxk::SubRef* ref) {
  noxk::Entity* e = s.entities().find(shell);
  if (!e) return KERR_bad_tag;
  if (e->cls != PK_CLASS_shell || !noxk::findSubEntity(s, shell, ref)) return KERR_wrong_class;
  return KERR_ok;
}

TopAbs_ShapeEnum shapeTypeOf(int cls) {
  switch (cls) {
    case PK_CLASS_face:
      return TopAbs_FACE;
    case PK_CLASS_edge:
      return TopAbs_EDGE;
    case PK_CLASS_vertex:
      return TopAbs_VERTEX;
    default:
      return TopAbs_SHAPE;
  }
}

// The body's entities of the class (face, edge, vertex) that lie in the
// shape, in the body's order: the callers' view decides what is an entity.
std::vector<int> containedIn(Session& s, int bodyTag, noxk::BodyPayload& body,
                             const TopoDS_Shape& shape, int cls) {
  TopTools_IndexedMapOfShape inside;
  TopExp::MapShapes(shape, shapeTypeOf(cls), inside);
  std::vector<int> out;
  for (int t : noxk::tagsOf(s, bodyTag, body, cls))
    if (inside.Contains(noxk::shapeOfEntity(s, t))) out.push_back(t);
  return out;
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_SHELL_find_sign(PK_ENTITY_t shell, int* sign) {
  NOXK_PK_ENTRY("PK_SHELL_find_sign", true, [&]() -> int {
    if (!sign) return KERR_null_argument;
    Session& s = Session::get();
    noxk::Entity* e = s.entities().find(shell);
    if (!e) return KERR_bad_tag;
    noxk::SubRef ref;
    if (e->cls != PK_CLASS_shell || !noxk::findSubEntity(s, shell, &ref)) return KERR_wrong_class;
    const TopoDS_Shape shape = noxk::shapeOfEntity(s, shell);
    // Only a closed face set has an inside; anything else (a sheet's faces,
    // a wire's edges, a lone vertex) bounds no volume.
    if (shape.IsNull() || shape.ShapeType() != TopAbs_SHELL || !BRep_Tool::IsClosed(shape)) {
      *sign = SHELL_sign_mixed;
      return KERR_ok;
    }
    // The shell's faces as oriented in the body: their signed volume is
    // positive when the normals point away from what they enclose.
    GProp_GProps props;
    BRepGProp::VolumeProperties(shape, props);
    *sign = props.Mass() >= 0.0 ? SHELL_sign_positive : SHELL_sign_negative;
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_SHELL_ask_body(PK_ENTITY_t shell, PK_ENTITY_t* body) {
  NOXK_PK_ENTRY("PK_SHELL_ask_body", true, [&]() -> int {
    if (!body) return KERR_null_argument;
    *body = 0;
    Session& s = Session::get();
    noxk::SubRef ref;
    int code = findShell(s, shell, &ref);
    if (code != KERR_ok) return code;
    *body = ref.bodyTag;
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_SHELL_ask_oriented_faces(PK_ENTITY_t shell, int* n, PK_ENTITY_t** faces,
                                            PK_LOGICAL_t** orients) {
  NOXK_PK_ENTRY("PK_SHELL_ask_oriented_faces", true, [&]() -> int {
    if (!n) return KERR_null_argument;
    *n = 0;
    if (faces) *faces = nullptr;
    if (orients) *orients = nullptr;
    Session& s = Session::get();
    noxk::SubRef ref;
    int code = findShell(s, shell, &ref);
    if (code != KERR_ok) return code;
    const TopoDS_Shape shape = noxk::shapeOfEntity(s, shell);
    const std::vector<int> tags = containedIn(s, ref.bodyTag, *ref.body, shape, PK_CLASS_face);
    if (tags.empty()) return KERR_ok;
    // Both arrays are drawn before either is handed out.
    PK_ENTITY_t* f = faces ? noxk::newCallerArray<PK_ENTITY_t>(tags.size()) : nullptr;
    PK_LOGICAL_t* o = nullptr;
    if (orients) {
      try {
        o = noxk::newCallerArray<PK_LOGICAL_t>(tags.size());
      } catch (...) {
        noxk::releaseCallerArray(f);
        throw;
      }
      // A face is used by its shell the way the body holds it: its normal
      // points out of the region the shell bounds.
      for (std::size_t i = 0; i < tags.size(); ++i) o[i] = 1;
    }
    if (f) std::copy(tags.begin(), tags.end(), f);
    if (faces) *faces = f;
    if (orients) *orients = o;
    *n = static_cast<int>(tags.size());
    return KERR_ok;
  });
}

void IDCOEN(const PK_ENTITY_t* entity, const int* cls, int* list, int* ifail) {
  NOXK_KI_ENTRY("IDCOEN", ifail, true, [&]() -> int {
    if (!entity || !cls || !list) return KERR_null_argument;
    *list = 0;
    if (shapeTypeOf(*cls) == TopAbs_SHAPE) return KERR_bad_argument;
    Session& s = Session::get();
    int bodyTag = 0;
    noxk::BodyPayload* body = nullptr;
    int code = 0;
    if ((body = noxk::findBody(s, *entity, &code))) {
      bodyTag = *entity;
    } else {
      noxk::SubRef ref;
      if (!s.entities().find(*entity)) return KERR_bad_tag;
      if (!noxk::findSubEntity(s, *entity, &ref)) return KERR_wrong_class;
      bodyTag = ref.bodyTag;
      body = ref.body;
    }
    const TopoDS_Shape shape = noxk::shapeOfEntity(s, *entity);
    if (shape.IsNull()) return KERR_wrong_class;
    const std::vector<int> tags = containedIn(s, bodyTag, *body, shape, *cls);
    std::unique_ptr<noxk::ListPayload> payload(new noxk::ListPayload(LIST_TYPE_tag));
    payload->ints.assign(tags.begin(), tags.end());
    *list = s.entities().create(PK_CLASS_list, std::move(payload)).tag;
    return KERR_ok;
  });
}

}  // extern "C"
