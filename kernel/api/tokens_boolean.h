// Tokens and failure codes of the PK_ Booleans (PK_BODY_boolean,
// PK_FACE_boolean) and of groups. The Boolean functions themselves are the
// BOOL_ tokens of tokens_body.h.
#pragma once

// ------------------------------------------------------------------ classes
enum {
  PK_CLASS_group = 5012  // a set of sub-entities of one class in one body
};

// ---------------------------------------------------------------- fences
// Which side of a sheet tool a Boolean keeps. Only "none" is carried out here.
enum {
  BOOL_fence_front = 18210,
  BOOL_fence_back = 18211,
  BOOL_fence_none = 18212
};

// --------------------------------------------------------- topology matches
// How a pair of target and tool entities coincide.
enum {
  BOOL_match_same = 18250,      // the same extent
  BOOL_match_contains = 18251,  // one lies within the other
  BOOL_match_overlap = 18252    // they overlap in part
};

// ------------------------------------------------------------ failure codes
enum {
  KERR_boolean_no_interaction = 1067,  // PK_BODY_boolean: sheet tools that miss the target
  KERR_face_boolean_bodies = 5060,     // PK_FACE_boolean: faces not of one target and one tool body
  KERR_face_boolean_no_interaction = 5072  // PK_FACE_boolean: the two face sets do not meet
};
