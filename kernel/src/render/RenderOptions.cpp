#include "kernel/src/render/RenderOptions.h"

#include "kernel/api/pk_render.h"
#include "kernel/src/core/Session.h"
#include "kernel/api/pk_list.h"
#include "kernel/src/lists/ListPayload.h"

#include <algorithm>
#include <cmath>

namespace noxk {

bool RenderOptions::has(int token) const {
  return std::find(tokens.begin(), tokens.end(), token) != tokens.end();
}

namespace {

// The reals of a real list given as an option's data; none for tag 0.
int realsOf(Session& s, int tag, std::vector<double>* out) {
  out->clear();
  if (tag == 0) return KERR_ok;
  int code = KERR_ok;
  ListPayload* list = findList(s, tag, LIST_TYPE_real, &code);
  if (!list) return code == KERR_wrong_class ? KERR_bad_argument : code;
  out->assign(list->reals.begin(), list->reals.end());
  for (double v : *out)
    if (!std::isfinite(v)) return KERR_bad_argument;
  return KERR_ok;
}

}  // namespace

int readRenderOptions(Session& s, const int* nopts, const int* opts, const int* optdata,
                      RenderOptions* out) {
  if (!nopts) return KERR_null_argument;
  if (*nopts < 0) return KERR_bad_argument;
  if (*nopts > 0 && !opts) return KERR_null_argument;
  std::vector<double> reals;
  for (int i = 0; i < *nopts; ++i) {
    const int token = opts[i];
    out->tokens.push_back(token);
    const int data = optdata ? optdata[i] : 0;
    if (token == RROPT_curve_tolerance) {
      if (int code = realsOf(s, data, &reals)) return code;
      if (reals.empty()) continue;
      // A chord that is not positive asks for no drawing at all.
      if (reals[0] <= 0.0) return KERR_bad_argument;
      out->haveCurveTol = true;
      out->curveChord = reals[0];
      out->curveSecond = reals.size() > 1 ? reals[1] : 0.0;
      out->curveAngle = reals.size() > 2 ? std::fabs(reals[2]) : 0.0;
    } else if (token == RROPT_facet_surface) {
      if (int code = realsOf(s, data, &reals)) return code;
      if (reals.empty()) continue;
      if (reals[0] <= 0.0) return KERR_bad_argument;
      out->haveSurfaceTol = true;
      out->surfaceChord = reals[0];
      out->surfaceAngle = reals.size() > 1 ? std::fabs(reals[1]) : 0.0;
    } else if (token == RROPT_facet_strip_max) {
      if (int code = realsOf(s, data, &reals)) return code;
      if (reals.empty()) continue;
      // A strip holds at least one triangle; beyond a million vertices the
      // caller's number is not a length but a mistake.
      if (reals[0] < 3.0 || reals[0] > 1e6) return KERR_bad_argument;
      out->stripMax = static_cast<int>(reals[0]);
    } else if (token == RROPT_parametric_hatch) {
      if (int code = realsOf(s, data, &reals)) return code;
      if (reals.size() < 2) return KERR_bad_argument;
      if (!(reals[0] > 0.0) || !(reals[1] > 0.0)) return KERR_bad_argument;
      out->haveIsoSteps = true;
      out->isoStepU = reals[0];
      out->isoStepV = reals[1];
    }
    // Other options carry no data of ours; what is passed is not read.
  }
  return KERR_ok;
}

}  // namespace noxk
