/*
 * Resolves the target and then each tool to its body and tests the shape's soundness, stopping at
 * the first failure.
 */
#include "kernel/src/body/BooleanArguments.h"

#include "kernel/api/nox_tokens.h"
#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/ShapeSoundness.h"

namespace noxk {

int checkBooleanArguments(Session& s, const BooleanRequest& r) {
  int code = KERR_ok;
  BodyPayload* target = findBody(s, r.target, &code);
  if (!target) return code;
  if (!isSoundShape(target->shape)) return KERR_boolean_arguments;
  for (int t : r.tools) {
    BodyPayload* tool = findBody(s, t, &code);
    // findBody has set the code, such as KERR_wrong_class.
    if (!tool) return code;
    if (!isSoundShape(tool->shape)) return KERR_boolean_arguments;
  }
  return KERR_ok;
}

}  // namespace noxk
