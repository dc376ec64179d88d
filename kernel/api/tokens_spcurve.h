// Failure codes and tokens of the SP-curve calls and of sheets made from
// loops of SP-curves.
#pragma once

enum {
  KERR_spcurve_tolerance = 980,  // CRSPTC: the curve cannot be put on the surface within the tolerance
  KERR_sheet_loops = 981         // CRTSFA: a loop is empty or holds a curve that is no SP-curve
};

// CRTSFA options.
enum {
  TSFA_close_gaps = 16301,     // gaps between consecutive curves up to the tolerance are closed
  TSFA_search = 16302,         // curves no longer than the tolerance are looked for (state TSFA_lower)
  TSFA_check_sheet = 16303     // the sheet made is checked; a faulty one is state TSFA_raise_check
};

// CRTSFA states.
enum {
  TSFA_made = 16401,           // every loop closed within 1e-7; the sheet is sound
  TSFA_lower = 16402,          // a curve is no longer than the tolerance: it must come down
  TSFA_raise_gap = 16403,      // a gap between consecutive curves exceeds the tolerance: it must go up
  TSFA_made_closed = 16404,    // made, gaps up to the tolerance closed (as good as 16401)
  TSFA_raise_check = 16405     // the sheet made fails the body check: the tolerance must go up
};
