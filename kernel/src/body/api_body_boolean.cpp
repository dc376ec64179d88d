// PK_BODY_boolean and PK_FACE_boolean: the Booleans with options records and
// topology matches, on the same plan and history routine as BOPBYS.
#include <BRepCheck_Analyzer.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <algorithm>
#include <cmath>

#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/Boolean.h"
#include "kernel/src/body/BooleanInputs.h"
#include "kernel/src/body/Group.h"
#include "kernel/src/core/Entry.h"

using noxk::Session;

namespace {

// Faces of the two sets nearer than this meet (the kernel's point-on
// tolerance elsewhere, CLPTEN).
constexpr double kMeetTolerance = 1e-6;
// Beyond this OCCT's fuzzy Boolean starts merging features that merely lie
// close (small steps, thin walls) on models of unit size.
constexpr double kMaxFuzzy = 1e-4;

bool isFunction(int f) { return f == BOOL_intersect || f == BOOL_subtract || f == BOOL_unite; }

// The matches become the operation's fuzzy value: the largest tolerance of
// a pair. Both entities must be edges, faces or vertices of bodies taking part.
int readMatches(Session& s, const PK_BOOLEAN_matches_t* m, const std::vector<int>& bodies,
                double* fuzzy) {
  *fuzzy = 0;
  if (!m) return KERR_ok;
  if (m->o_t_version != 2 || m->n_matches < 0) return KERR_bad_argument;
  if (m->n_matches > 0 && !m->matches) return KERR_null_argument;
  auto partOf = [&](int tag) {
    noxk::SubRef ref;
    if (!noxk::findSubEntity(s, tag, &ref)) return false;
    const int cls = ref.entity->cls;
    if (cls != PK_CLASS_edge && cls != PK_CLASS_face && cls != PK_CLASS_vertex) return false;
    return std::find(bodies.begin(), bodies.end(), ref.bodyTag) != bodies.end();
  };
  for (int i = 0; i < m->n_matches; ++i) {
    const PK_BOOLEAN_match_t& r = m->matches[i];
    if (r.o_t_version != 1) return KERR_bad_argument;
    if (r.match_type != BOOL_match_same && r.match_type != BOOL_match_contains &&
        r.match_type != BOOL_match_overlap)
      return KERR_bad_argument;
    if (!(r.tolerance > 0) || !std::isfinite(r.tolerance)) return KERR_bad_argument;
    if (!partOf(r.entity_a) || !partOf(r.entity_b)) return KERR_bad_argument;
    *fuzzy = std::max(*fuzzy, r.tolerance);
  }
  // A pair says two entities coincide within a small gap; a loose edge's
  // tolerance must not make the whole operation glue everything within it,
  // so the fuzzy value stops at kMaxFuzzy.
  *fuzzy = std::min(*fuzzy, kMaxFuzzy);
  return KERR_ok;
}

bool piecesValid(const noxk::Remodel& plan) {
  for (const TopoDS_Shape& piece : plan.pieces)
    if (!BRepCheck_Analyzer(piece).IsValid()) return false;
  return true;
}

// Whether the operation cut, moved or removed any face of the target.
bool targetChanged(noxk::BodyPayload& target, const Handle(BRepTools_History) & history) {
  if (history.IsNull()) return false;
  for (const TopoDS_Shape& face : target.view().faces())
    if (history->IsRemoved(face) || !history->Modified(face).IsEmpty()) return true;
  return false;
}

void consume(Session& s, const std::vector<int>& tools) {
  for (int t : tools) s.entities().destroy(s, t);
}

// Plans, checks and carries out the request; the tools are consumed
// whatever happens after the arguments were found sound.
int runBoolean(Session& s, noxk::BooleanRequest& r, int* n_results, PK_ENTITY_t** results) {
  int code = 0;
  noxk::BodyPayload* target = noxk::findBody(s, r.target, &code);
  bool sheetTools = true;
  for (int t : r.tools) sheetTools = sheetTools && noxk::findBody(s, t, &code)->kind == TOKEN_BODY_sheet;

  noxk::Remodel plan;
  // What OCCT changed in the inputs goes back unless the result is carried
  // out (on a throw too).
  noxk::BooleanInputs inputs;
  code = noxk::planBoolean(s, r, &plan, &inputs);
  // Matched topology widens the operation's tolerance; when that does not
  // give a sound body, the plain operation is the better answer, on the
  // inputs as they were.
  if (r.fuzzy > 0 && (code != KERR_ok || !piecesValid(plan))) {
    inputs.restore();
    r.fuzzy = 0;
    plan = noxk::Remodel();
    code = noxk::planBoolean(s, r, &plan, &inputs);
  }
  if (code == KERR_ok && r.operation == BOOL_subtract && sheetTools && plan.pieces.size() == 1 &&
      !targetChanged(*target, plan.history))
    code = KERR_boolean_no_interaction;
  if (code != KERR_ok) {
    inputs.restore();
    consume(s, r.tools);
    return code;
  }
  std::vector<noxk::GroupWatch> watches = noxk::watchGroups(s, r.tools);
  PK_ENTITY_t* array =
      plan.pieces.empty() ? nullptr : noxk::newCallerArray<PK_ENTITY_t>(plan.pieces.size());
  std::vector<int> bodies;
  try {
    noxk::remodel(s, plan, &bodies);
  } catch (...) {
    noxk::releaseCallerArray(array);
    throw;
  }
  inputs.keep();
  noxk::passGroupsOn(s, watches);
  std::copy(bodies.begin(), bodies.end(), array);
  *n_results = static_cast<int>(bodies.size());
  *results = array;
  return KERR_ok;
}

int readTools(Session& s, int target, int n, const PK_ENTITY_t* tools, std::vector<int>* out) {
  if (n <= 0) return KERR_bad_argument;
  if (!tools) return KERR_null_argument;
  out->assign(tools, tools + n);
  std::vector<int> sorted = *out;
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return KERR_bad_argument;
  for (int t : *out) {
    if (t == target) return KERR_bad_argument;
    int code = 0;
    if (!noxk::findBody(s, t, &code)) return code;
  }
  return KERR_ok;
}

// The one body all the faces belong to, or 0 when they are not all faces of
// one body.
int bodyOfFaces(Session& s, int n, const PK_ENTITY_t* faces, int* code) {
  int body = 0;
  for (int i = 0; i < n; ++i) {
    noxk::Entity* e = s.entities().find(faces[i]);
    if (!e) {
      *code = KERR_bad_tag;
      return 0;
    }
    if (e->cls != PK_CLASS_face) {
      *code = KERR_wrong_class;
      return 0;
    }
    if (body != 0 && e->owner != body) {
      *code = KERR_face_boolean_bodies;
      return 0;
    }
    body = e->owner;
  }
  return body;
}

TopoDS_Shape compoundOf(Session& s, int n, const PK_ENTITY_t* faces) {
  TopoDS_Compound c;
  BRep_Builder b;
  b.MakeCompound(c);
  for (int i = 0; i < n; ++i) b.Add(c, noxk::shapeOfEntity(s, faces[i]));
  return c;
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_BODY_boolean(PK_ENTITY_t target, int n_tools, const PK_ENTITY_t* tools,
                                const PK_BODY_boolean_o_t* options, int* n_results,
                                PK_ENTITY_t** results) {
  NOXK_PK_ENTRY("PK_BODY_boolean", true, [&]() -> int {
    if (!n_results || !results) return KERR_null_argument;
    *n_results = 0;
    *results = nullptr;
    Session& s = Session::get();
    noxk::BooleanRequest r;
    r.target = target;
    r.operation = BOOL_unite;
    int code = 0;
    if (!noxk::findBody(s, target, &code)) return code;
    if ((code = readTools(s, target, n_tools, tools, &r.tools)) != KERR_ok) return code;
    if (options) {
      if (options->o_t_version != 3 || !isFunction(options->function) ||
          options->fence != BOOL_fence_none)
        return KERR_bad_argument;
      r.operation = options->function;
      r.merge = options->merge != 0;
      std::vector<int> bodies{target};
      bodies.insert(bodies.end(), r.tools.begin(), r.tools.end());
      if ((code = readMatches(s, options->matches, bodies, &r.fuzzy)) != KERR_ok) return code;
    }
    return runBoolean(s, r, n_results, results);
  });
}

PK_ERROR_code_t PK_FACE_boolean(int n_targets, const PK_ENTITY_t* targets, int n_tools,
                                const PK_ENTITY_t* tools, const PK_FACE_boolean_o_t* options,
                                int* n_results, PK_ENTITY_t** results) {
  NOXK_PK_ENTRY("PK_FACE_boolean", true, [&]() -> int {
    if (!n_results || !results) return KERR_null_argument;
    *n_results = 0;
    *results = nullptr;
    if (n_targets <= 0 || n_tools <= 0) return KERR_bad_argument;
    if (!targets || !tools) return KERR_null_argument;
    Session& s = Session::get();
    int code = KERR_ok;
    const int targetBody = bodyOfFaces(s, n_targets, targets, &code);
    if (code != KERR_ok) return code;
    const int toolBody = bodyOfFaces(s, n_tools, tools, &code);
    if (code != KERR_ok) return code;
    if (targetBody == toolBody) return KERR_face_boolean_bodies;
    noxk::BooleanRequest r;
    r.target = targetBody;
    r.tools.assign(1, toolBody);
    r.operation = BOOL_unite;
    if (options) {
      if (options->o_t_version != 4 || !isFunction(options->function) ||
          options->fence != BOOL_fence_none)
        return KERR_bad_argument;
      r.operation = options->function;
      r.merge = options->merge != 0;
      if ((code = readMatches(s, options->matches, {targetBody, toolBody}, &r.fuzzy)) != KERR_ok)
        return code;
    }
    // The Boolean is meant to work where the two face sets meet; when they
    // do not, there is nothing it may do.
    BRepExtrema_DistShapeShape dist(compoundOf(s, n_targets, targets),
                                    compoundOf(s, n_tools, tools));
    if (!dist.IsDone() || dist.Value() > kMeetTolerance) return KERR_face_boolean_no_interaction;
    return runBoolean(s, r, n_results, results);
  });
}

}  // extern "C"
