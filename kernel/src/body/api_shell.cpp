// Shell signs.
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopoDS_Shape.hxx>

#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/core/Entry.h"

using noxk::Session;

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

}  // extern "C"
