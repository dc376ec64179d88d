// Tokens and failure codes of the edge, fin, loop and vertex queries.
#pragma once

// --------------------------------------------------------------- loop kinds
enum {
  TOKEN_LOOP_hole = 5401,        // an inner boundary, or one that winds round a periodic face
  TOKEN_LOOP_peripheral = 5402,  // the outer boundary of a face
  TOKEN_LOOP_other = 5403        // edges inside the face, or a loop its parameters cannot place
};

// ---------------------------------------------------------------- edge kinds
// The third field of PK_EDGE_type_t.
enum {
  TOKEN_EDGE_laminar = 3701,   // one fin: the edge of a sheet's boundary
  TOKEN_EDGE_manifold = 3702,  // two fins: two faces, or one face it lies inside
  TOKEN_EDGE_wire = 3703,      // no face and no fin: a wire edge
  TOKEN_EDGE_general = 3704    // more than two fins
};

// --------------------------------------------------- precision reset status
enum {
  TOKEN_PRECISION_reset = 17201,     // the edge is accurate again (no tolerance)
  TOKEN_PRECISION_not_reset = 17202  // its curves lie too far apart; the tolerance stays
};

// ------------------------------------------------------------ failure codes
enum {
  KERR_no_geometry = 960,  // OUGEEF: the edge has no curve of its own
  KERR_no_tolerance = 961  // OUTLEN: the entity is exact (the output is left as it was)
};
