// PK_BODY_sew_bodies: sheets sewn together across gaps up to a width
// (OCCT's BRepBuilderAPI_Sewing). Every face, edge and vertex carries its
// tag and attributes across through the history routine, so identities on
// the sewn faces survive.
#include <algorithm>
#include <cmath>
#include <set>

#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/Sewing.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/core/Memory.h"

using noxk::Session;

extern "C" {

// Sews sheets and solids into new pieces in three stages: the arguments and input bodies are
// checked, planSewing works out the pieces, and remodel carries them out in the session. The
// caller's arrays are drawn between planning and remodelling, so running out of memory there
// leaves the bodies as they were. The outputs are zeroed first, and the sewn and unsewn results
// are filled in only once the remodel has succeeded, so an error never hands out a half-filled
// array.
PK_ERROR_code_t PK_BODY_sew_bodies(int n_bodies, const PK_ENTITY_t* bodies, double gap_width,
                                   const PK_BODY_sew_bodies_o_t* options, int* n_sewn,
                                   PK_ENTITY_t** sewn, int* n_unsewn, PK_ENTITY_t** unsewn,
                                   int* n_problems, PK_ENTITY_t** problems) {
  NOXK_PK_ENTRY("PK_BODY_sew_bodies", true, [&]() -> int {
    if (!n_sewn || !sewn || !n_unsewn || !unsewn || !n_problems || !problems)
      return KERR_null_argument;
    *n_sewn = *n_unsewn = *n_problems = 0;
    *sewn = *unsewn = *problems = nullptr;
    // A negative count is a bad argument, while a count of zero or a missing array is reported as
    // a null argument.
    if (n_bodies <= 0 || !bodies) return n_bodies < 0 ? KERR_bad_argument : KERR_null_argument;
    if (!std::isfinite(gap_width) || gap_width <= 0) return KERR_bad_argument;
    bool wantSolids = true;
    if (options) {
      if (options->o_t_version != 3 || options->method != SEW_method_standard)
        return KERR_bad_argument;
      if (options->result != SEW_result_solids && options->result != SEW_result_sheets)
        return KERR_bad_argument;
      wantSolids = options->result == SEW_result_solids;
    }
    Session& s = Session::get();
    std::vector<noxk::BodyPayload*> inputs;
    std::set<int> seen;
    for (int i = 0; i < n_bodies; ++i) {
      int code = 0;
      noxk::BodyPayload* b = noxk::findBody(s, bodies[i], &code);
      if (!b) return code;
      if (b->kind != TOKEN_BODY_sheet && b->kind != TOKEN_BODY_solid) return KERR_wrong_class;
      // A body may be named only once: for tags 5, 7, 5 the third insert finds 5 already there and
      // the call is refused.
      if (!seen.insert(bodies[i]).second) return KERR_bad_argument;
      inputs.push_back(b);
    }

    noxk::SewPlan sewing;
    std::vector<int> tags(bodies, bodies + n_bodies);
    if (int code = noxk::planSewing(tags, inputs, gap_width, wantSolids, &sewing)) return code;
    const noxk::Remodel& plan = sewing.plan;
    const std::size_t nSewn =
        static_cast<std::size_t>(std::count(sewing.sewn.begin(), sewing.sewn.end(), true));
    // The caller's arrays before anything changes.
    PK_ENTITY_t* sewnArray = nSewn ? noxk::newCallerArray<PK_ENTITY_t>(nSewn) : nullptr;
    // Declared outside the try so that the later handler around remodel can release it too. It
    // stays null when every piece is sewn.
    PK_ENTITY_t* unsewnArray = nullptr;
    try {
      if (plan.pieces.size() > nSewn)
        unsewnArray = noxk::newCallerArray<PK_ENTITY_t>(plan.pieces.size() - nSewn);
    } catch (...) {
      noxk::releaseCallerArray(sewnArray);
      throw;
    }
    std::vector<int> made;
    try {
      noxk::remodel(s, plan, &made);
    } catch (...) {
      noxk::releaseCallerArray(sewnArray);
      noxk::releaseCallerArray(unsewnArray);
      throw;
    }
    // The split goes by position, so it relies on the plan listing its sewn pieces first. With
    // three pieces of which two are sewn, made[0] and made[1] go to sewnArray and made[2] becomes
    // unsewnArray[0].
    for (std::size_t i = 0; i < made.size(); ++i) {
      if (i < nSewn) sewnArray[i] = made[i];
      else unsewnArray[i - nSewn] = made[i];
    }
    *sewn = sewnArray;
    *unsewn = unsewnArray;
    *n_sewn = static_cast<int>(nSewn);
    *n_unsewn = static_cast<int>(made.size() - nSewn);
    return KERR_ok;
  });
}

}  // extern "C"
