// DELFAS and PK_FACE_delete: faces taken out of a body, the wounds healed by
// growing the faces round them or left open.
#include <BRepCheck_Analyzer.hxx>
#include <TopExp_Explorer.hxx>
#include <algorithm>

#include "kernel/api/pk_body_local.h"
#include "kernel/src/body/BodyShape.h"
#include "kernel/src/body/History.h"
#include "kernel/src/body/LocalEdit.h"
#include "kernel/src/body/TopolQuery.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/lists/ListPayload.h"
#include "kernel/src/lists/MadeLists.h"

using noxk::Session;

namespace {

// What a deletion is asked to do: readOptions fills it for DELFAS, PK_FACE_delete sets it
// directly. The defaults mean heal or fail, so a caller that changes nothing gets no open wounds.
struct Deletion {
  bool heal = true;       // grow the neighbours over the wounds
  bool openOnFail = false;
  bool pieces = false;    // hand each connected piece out as a body
};

// Folds the option codes into d. Heal and open are collected apart from d, so that asking for both
// is caught in either order: {DELFAS_leave_open, DELFAS_heal} gives KERR_bad_argument. With no
// options both stay false, and healing is on because open was not asked for.
int readOptions(int n, const int* opts, Deletion* d) {
  if (n < 0 || (n > 0 && !opts)) return KERR_bad_argument;
  bool heal = false, open = false;
  for (int i = 0; i < n; ++i) {
    switch (opts[i]) {
      case DELFAS_heal_or_open: heal = true, d->openOnFail = true; break;
      case DELFAS_heal_grow:
      case DELFAS_heal: heal = true; break;
      case DELFAS_leave_open: open = true; break;
      case DELFAS_pieces: d->pieces = true; break;
      default: return KERR_bad_argument;
    }
  }
  if (heal && open) return KERR_bad_argument;
  d->heal = !open;
  return KERR_ok;
}

// The outcome, planned without touching the body.
struct Plan {
  // One shape for each body to come. Without the pieces option it is a single entry, even if the
  // result has fallen apart.
  std::vector<TopoDS_Shape> pieces;
  // Leads from old faces to new ones after healing; null when the wounds were left open.
  Handle(BRepTools_History) history;
  bool healed = false;
};

// Healing is tried on solids alone, so a sheet or general body gets through just when open wounds
// are allowed: with no options a sheet ends in KERR_geometry_failure, with DELFAS_heal_or_open it
// goes on to leaveOpen.
int planDeletion(const noxk::FaceSet& set, const Deletion& d, Plan* out) {
  const TopoDS_Shape& shape = set.body->shape;
  TopoDS_Shape result;
  if (d.heal && set.body->kind == TOKEN_BODY_solid &&
      noxk::healAway(shape, set.faces, &result, &out->history)) {
    out->healed = true;
  } else if (d.heal && !d.openOnFail) {
    return KERR_geometry_failure;
  } else {
    result = noxk::leaveOpen(shape, set.faces);
    // Whatever a failed healAway put here would not describe the result of leaveOpen.
    out->history.Nullify();
  }
  // Taking out every face would leave an empty body, so it is refused while the body is still
  // whole.
  if (!TopExp_Explorer(result, TopAbs_FACE).More()) return KERR_bad_argument;
  out->pieces = d.pieces ? noxk::connectedLumps(result) : std::vector<TopoDS_Shape>{result};
  return KERR_ok;
}

// Carries the plan out and returns the tags of the resulting bodies. Anything needed from the old
// shape has to be read before this call.
std::vector<int> apply(Session& s, const noxk::FaceSet& set, const Plan& p) {
  noxk::Remodel r;
  r.inputs.push_back(set.bodyTag);
  r.pieces = p.pieces;
  r.history = p.history;
  std::vector<int> bodies;
  noxk::remodel(s, r, &bodies);
  return bodies;
}

}  // namespace

extern "C" {

void DELFAS(const PK_ENTITY_t* faces, const int* nopts, const int* opts, PK_ENTITY_t* bodies,
            int* nbodies, PK_ENTITY_t* states, int* ifail) {
  NOXK_KI_ENTRY("DELFAS", ifail, true, [&]() -> int {
    if (!faces || !bodies || !nbodies || !states) return KERR_null_argument;
    *bodies = *states = 0;
    *nbodies = 0;
    Deletion d;
    if (int code = readOptions(nopts ? *nopts : 0, opts, &d)) return code;
    Session& s = Session::get();
    noxk::FaceSet set;
    if (int code = noxk::readFaceList(s, *faces, &set)) return code;
    if (set.body->kind != TOKEN_BODY_solid && set.body->kind != TOKEN_BODY_sheet &&
        set.body->kind != TOKEN_BODY_general)
      return KERR_wrong_class;
    Plan p;
    if (int code = planDeletion(set, d, &p)) return code;
    // Both lists exist, still empty, before the body changes, so refused memory here leaves the
    // body as it was.
    noxk::MadeLists made(s, {bodies, states});
    *bodies = noxk::newIntList(s, LIST_TYPE_tag, std::vector<int>{}, made.tags());
    *states = noxk::newIntList(s, LIST_TYPE_int, std::vector<int>{}, made.tags());
    made.keep();
    std::vector<int> out = apply(s, set, p);
    std::vector<int> st;
    // Entry i of the states speaks for entry i of the bodies. An invalid shape is reported as a
    // state and not as an error, since the body has already been changed.
    for (int tag : out) {
      int code = 0;
      noxk::BodyPayload* b = noxk::findBody(s, tag, &code);
      st.push_back(b && BRepCheck_Analyzer(b->shape).IsValid() ? BODY_state_ok
                                                               : BODY_state_failed);
    }
    int code = 0;
    noxk::findList(s, *bodies, LIST_TYPE_tag, &code)->ints.assign(out.begin(), out.end());
    noxk::findList(s, *states, LIST_TYPE_int, &code)->ints.assign(st.begin(), st.end());
    *nbodies = static_cast<int>(out.size());
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_FACE_delete(int n_faces, const PK_ENTITY_t* faces,
                               const PK_FACE_delete_o_t* options, int* n_bodies,
                               PK_ENTITY_t** bodies, int* n_grown, PK_ENTITY_t** grown) {
  NOXK_PK_ENTRY("PK_FACE_delete", true, [&]() -> int {
    if (!faces || !options) return KERR_null_argument;
    if (n_bodies) *n_bodies = 0;
    if (bodies) *bodies = nullptr;
    if (n_grown) *n_grown = 0;
    if (grown) *grown = nullptr;
    if (n_faces <= 0) return KERR_bad_argument;
    if (options->heal != FACE_heal_grow && options->heal != FACE_heal_loops)
      return KERR_bad_argument;
    const bool pieces = options->heal == FACE_heal_loops && options->allow_pieces != 0;
    Session& s = Session::get();
    noxk::FaceSet set;
    if (int code = noxk::readFaces(s, std::vector<int>(faces, faces + n_faces), &set))
      return code;
    if (set.body->kind != TOKEN_BODY_solid) return KERR_wrong_class;
    // Heal stays true and openOnFail false, so a plan that succeeds came from healAway, whose
    // history is read below.
    Deletion d;
    d.pieces = pieces;
    Plan p;
    if (int code = planDeletion(set, d, &p)) return code;
    if (!pieces && p.pieces.size() > 1) return KERR_geometry_failure;

    // The faces that grew: the images of the wound's neighbours that the
    // history says were modified.
    std::vector<TopoDS_Shape> grownFaces;
    // Runs before apply, while the body still holds the old faces the history is asked about.
    // IsSame ignores orientation, so a deleted face is recognised either way round.
    for (TopExp_Explorer ex(set.body->shape, TopAbs_FACE); ex.More(); ex.Next()) {
      if (std::find_if(set.faces.begin(), set.faces.end(), [&](const TopoDS_Shape& f) {
            return f.IsSame(ex.Current());
          }) != set.faces.end())
        continue;
      for (const TopoDS_Shape& m : p.history->Modified(ex.Current())) grownFaces.push_back(m);
    }
    std::vector<int> out = apply(s, set, p);
    std::vector<int> grownTags = noxk::tagsShown(s, set.bodyTag, PK_CLASS_face, grownFaces);
    if (n_bodies) {
      // The first body is left out of what is handed back: {7, 12, 13} gives {12, 13}, and a
      // single body gives an empty list.
      std::vector<int> more(out.begin() + (out.empty() ? 0 : 1), out.end());
      noxk::topol::handOut(more, n_bodies, bodies);
    }
    if (n_grown) noxk::topol::handOut(grownTags, n_grown, grown);
    return KERR_ok;
  });
}

}  // extern "C"
