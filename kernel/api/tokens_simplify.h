// Tokens of SIMPEN, the call that simplifies a body's geometry in place.
#pragma once

enum {
  SIMPLIFY_geometry = 13681  // free-form surfaces and curves become analytic where they are
};
