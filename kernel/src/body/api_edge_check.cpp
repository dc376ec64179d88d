// PK_EDGE_check: an edge's share of the body check, through CHCKEN's checks.
#include <algorithm>
#include <vector>

#include "kernel/api/pk_edge_query.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/core/Memory.h"
#include "kernel/src/lists/ListPayload.h"

namespace {

// The body check's option that each edge check stands for.
int bodyCheckOf(int token) {
  switch (token) {
    case EDGE_CHECK_geometry:
      return CHECK_geometry;
    case EDGE_CHECK_on_faces:
      return CHECK_edges;
    case EDGE_CHECK_small:
      return CHECK_small_edges;
    case EDGE_CHECK_crossing:
      return CHECK_edge_crossing;
    default:
      // Zero marks a token with no counterpart; PK_EDGE_check answers it with KERR_bad_argument.
      return 0;
  }
}

}  // namespace

extern "C" {

// Translates the edge checks into CHCKEN options, runs CHCKEN on the edge and hands back the fault
// tokens alone; the list of entities at fault is dropped.
PK_ERROR_code_t PK_EDGE_check(PK_ENTITY_t edge, const PK_EDGE_check_o_t* options, int* n_faults,
                              int** faults) {
  NOXK_PK_ENTRY("PK_EDGE_check", true, [&]() -> int {
    if (!n_faults || !options) return KERR_null_argument;
    *n_faults = 0;
    // Cleared before the options are validated, so a rejected call leaves a zero count and a null
    // array.
    if (faults) *faults = nullptr;
    if (options->o_t_version != 1 || options->max_faults < 1) return KERR_bad_argument;
    std::vector<int> checks;
    for (int token : options->checks) {
      // Zero entries are skipped wherever they stand, so a gap does not end the list.
      if (token == 0) continue;
      const int check = bodyCheckOf(token);
      if (check == 0) return KERR_bad_argument;
      if (std::find(checks.begin(), checks.end(), check) == checks.end()) checks.push_back(check);
    }
    // CHCKEN takes an empty option list to mean every check it has, so no choice is spelled out as
    // these four.
    if (checks.empty())
      for (int token : {EDGE_CHECK_geometry, EDGE_CHECK_on_faces, EDGE_CHECK_small,
                        EDGE_CHECK_crossing})
        checks.push_back(bodyCheckOf(token));
    PK_CLASS_t cls = 0;
    if (int code = PK_ENTITY_ask_class(edge, &cls)) return code;
    // CHCKEN would also accept a body, face or vertex, so the class is settled here.
    if (cls != PK_CLASS_edge) return KERR_wrong_class;

    const int maxFaults = options->max_faults, nopts = static_cast<int>(checks.size());
    int tokens = 0, atFault = 0, made = 0, n = 0, ifail = 0;
    CHCKEN(&edge, &maxFaults, &nopts, checks.data(), &tokens, &atFault, &made, &n, &ifail);
    noxk::Session& s = noxk::Session::get();
    int code = KERR_ok;
    std::vector<int> found;
    if (ifail == KERR_ok)
      if (noxk::ListPayload* list = noxk::findList(s, tokens, LIST_TYPE_int, &code))
        found.assign(list->ints.begin(), list->ints.end());
    // The tokens are already copied, and destroying the lists before the ifail return keeps them
    // from staying in the session on either path.
    for (int list : {tokens, atFault, made})
      if (list != 0) s.entities().destroy(s, list);
    if (ifail != KERR_ok) return ifail;
    // A caller passing null for faults still gets the count.
    if (faults && !found.empty()) {
      int* a = noxk::newCallerArray<int>(found.size());
      std::copy(found.begin(), found.end(), a);
      *faults = a;
    }
    *n_faults = static_cast<int>(found.size());
    return KERR_ok;
  });
}

}  // extern "C"
