// Tokens and failure codes of the local edits of bodies: thickening and
// offsetting, imprinting, face deletion, combining and neutral sheets.
#pragma once

// ------------------------------------------------ states of local edits
enum {
  LOCAL_state_ok = 17001,     // THIKEN, OFFABY: the body was thickened or offset
  LOCAL_state_failed = 17002  // THIKEN, OFFABY: no sound result; the body is as it was
};

// ----------------------------------------------- states of made bodies
enum {
  BODY_state_ok = 13401,     // DELFAS: the body is sound
  BODY_state_failed = 13403  // DELFAS: the body failed the check (an open wound, a bad piece)
};

// ------------------------------------------------------- CRSOFA options
enum {
  FACES_sheet = 13301,  // every piece a sheet (also without options)
  FACES_solid = 13303   // closed pieces become solids
};

// ------------------------------------------------------- DELFAS options
enum {
  DELFAS_heal_or_open = 13301,  // heal the wounds; when that fails leave the body an open sheet
  DELFAS_heal_grow = 13302,     // heal by growing the faces round each wound
  DELFAS_leave_open = 13304,    // no healing: the body becomes a sheet with the wounds open
  DELFAS_heal = 13305,          // heal by growing the faces round each wound (the default)
  DELFAS_pieces = 13306         // each connected piece of the result becomes a body of its own
};

// ------------------------------------------------- PK_FACE_delete heals
enum {
  FACE_heal_loops = 18083,  // heal by growing the neighbours; allow_pieces lets the body fall apart
  FACE_heal_grow = 18084    // heal by growing the neighbours; the body stays one piece
};

// ------------------------------------------------------- IMPRNT options
// All three imprint the curves where the two entities meet on both; the
// numbers are kept apart for the callers, who pass them by use.
enum {
  IMPRINT_on_face = 14901,   // an end entity on a body
  IMPRINT_tool = 14902,      // a tool body on a target
  IMPRINT_both = 14903       // a tool on faces, both sides
};

// ------------------------------------------------- PK_BODY_trim options
enum {
  BODY_trim_keep = 1  // keep the part holding the given faces
};

// --------------------------------------------------------- failure codes
enum {
  KERR_nothing_imprinted = 1080,   // PK_BODY_imprint_plane, IMPRNT: the entities do not meet
  KERR_no_neutral_sheet = 1081,    // PK_FACE_create_neutral_sheet: the faces are not a parallel or coaxial pair
  KERR_region_solid = 1082,        // PK_REGION_combine_bodies: the region holds material
  KERR_nothing_trimmed = 1083      // PK_BODY_trim: the edges fence no part of the body off
};
