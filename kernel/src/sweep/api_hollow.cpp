// HOLLBY: a solid hollowed in place into a shell open at some of its faces.
#include <BRepCheck_Analyzer.hxx>
#include <BRepOffset_MakeOffset.hxx>
#include <BRepTools_History.hxx>
#include <TopoDS.hxx>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/FaceAccess.h"
#include "kernel/src/body/History.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/core/InputChecks.h"
#include "kernel/src/lists/ListPayload.h"
#include "kernel/src/lists/MadeLists.h"

namespace {

// The faces of a tag list, all of the body: KERR_ok, OFFSET_state_bad_face
// through *state for a face of another body, or a failure code.
int facesOfList(noxk::Session& s, int list, int bodyTag, std::vector<TopoDS_Face>* out,
                int* state) {
  if (list == 0) return KERR_ok;
  int code = 0;
  noxk::ListPayload* l = noxk::findList(s, list, LIST_TYPE_tag, &code);
  if (!l) return code;
  for (int tag : l->ints) {
    noxk::FaceRef f;
    if (noxk::findFace(tag, &f) != KERR_ok || f.ref.bodyTag != bodyTag) {
      *state = OFFSET_state_bad_face;
      return KERR_ok;
    }
    out->push_back(f.shape());
  }
  return KERR_ok;
}

}  // namespace

extern "C" {

void HOLLBY(const PK_ENTITY_t* body, const double* thickness, const int* flag,
            const PK_ENTITY_t* openFaces, const PK_ENTITY_t* faces,
            const PK_ENTITY_t* thicknesses, const double* tolerance, const int* option,
            PK_ENTITY_t* inner, PK_ENTITY_t* kept, PK_ENTITY_t* other, int* state, int* ifail) {
  (void)flag;
  (void)option;
  NOXK_KI_ENTRY("HOLLBY", ifail, true, [&]() -> int {
    if (!body || !thickness || !openFaces || !tolerance || !inner || !kept || !other || !state)
      return KERR_null_argument;
    *inner = *kept = *other = 0;
    *state = 0;
    if (int code = noxk::valueCode(*thickness)) return code;
    if (!(*tolerance > 0) || !std::isfinite(*tolerance)) return KERR_bad_argument;
    noxk::Session& s = noxk::Session::get();
    int code = 0;
    noxk::BodyPayload* b = noxk::findBody(s, *body, &code);
    if (!b) return code;
    if (b->kind != TOKEN_BODY_solid) return KERR_bad_argument;

    std::vector<TopoDS_Face> open, varying;
    if ((code = facesOfList(s, *openFaces, *body, &open, state)) || *state) return code;
    if ((code = facesOfList(s, faces ? *faces : 0, *body, &varying, state)) || *state) return code;
    std::vector<double> varThick;
    if (!varying.empty()) {
      noxk::ListPayload* l =
          thicknesses ? noxk::findList(s, *thicknesses, LIST_TYPE_real, &code) : nullptr;
      if (!l) return thicknesses ? code : KERR_null_argument;
      if (l->reals.size() != varying.size()) return KERR_bad_argument;
      varThick.assign(l->reals.begin(), l->reals.end());
    }
    // Zero thickness leaves no wall.
    if (std::abs(*thickness) < 1e-8) {
      *state = OFFSET_state_failed;
      return KERR_ok;
    }

    // OCCT offsets along the outward normal: a wall kept inside the faces is
    // a negative offset.
    BRepOffset_MakeOffset maker;
    maker.Initialize(b->shape, -*thickness, *tolerance, BRepOffset_Skin, Standard_False,
                     Standard_False, GeomAbs_Intersection);
    for (const TopoDS_Face& f : open) maker.AddFace(f);
    for (std::size_t i = 0; i < varying.size(); ++i)
      maker.SetOffsetOnFace(varying[i], -varThick[i]);
    maker.MakeThickSolid();
    if (!maker.IsDone() || maker.Error() != BRepOffset_NoError || maker.Shape().IsNull()) {
      *state = OFFSET_state_failed;
      return KERR_ok;
    }
    const TopoDS_Shape result = maker.Shape();
    if (!BRepCheck_Analyzer(result).IsValid()) {
      *state = OFFSET_state_self_intersect;
      return KERR_ok;
    }

    // Faces that come through with their tags are the body's own (moved
    // in by the offset or left); every other face is the hollow's.
    const std::vector<int> beforeTags = noxk::tagsOf(s, *body, *b, PK_CLASS_face);
    const std::unordered_set<int> own(beforeTags.begin(), beforeTags.end());
    TopTools_ListOfShape args;
    args.Append(b->shape);
    noxk::Remodel r;
    r.inputs.push_back(*body);
    r.pieces.push_back(result);
    r.history = new BRepTools_History(args, maker);
    noxk::remodel(s, r, nullptr);

    b = noxk::findBody(s, *body, &code);
    if (!b) return KERR_internal;
    std::vector<int> inside, outside;
    for (int tag : noxk::tagsOf(s, *body, *b, PK_CLASS_face))
      (own.count(tag) ? outside : inside).push_back(tag);
    noxk::MadeLists made(s);
    const int a = noxk::newIntList(s, LIST_TYPE_tag, inside, made.tags());
    const int k = noxk::newIntList(s, LIST_TYPE_tag, outside, made.tags());
    made.keep();
    *inner = a;
    *kept = k;
    *state = OFFSET_state_ok;
    return KERR_ok;
  });
}

}  // extern "C"
