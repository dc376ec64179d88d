// Transmitting parts into part files and receiving them again.
//
// Part files go through the frustrum's file callbacks only: kind 4
// (transmit), format 1 binary or 2 text, under the caller's key; the
// frustrum makes the file name (key.x_b, key.x_t) or serves a host archive
// bound to the key. Files are written with the frustrum's header (part-2
// text "PART_FORMAT=NOXK-PART 1;") and read with it skipped. The content is
// the kernel's own versioned format (kernel/README.md, Transmit and
// receive): a body's kind, its shape, which seams are real, its entities'
// identifiers, and its attributes with their definitions by name.
//
// Receiving makes new bodies (the caller's) whose faces, edges, ... carry
// the identifiers and attributes they had when transmitted; an attribute is
// linked to the session's definition of the same name, made from the file
// when the session has none. A receive that fails makes nothing:
//   KERR_file_not_found (922)   no file (or archive) under the key
//   KERR_file_wrong_format (970) not a part file, the other format, or
//                                 a version this kernel does not read (it
//                                 reads every version up to its own)
//   KERR_file_corrupt (971)      truncated or inconsistent data, beyond the
//                                 format's limits, or a shape whose topology
//                                 is not sound (a face without surface, a
//                                 loop that does not close, ...) or whose
//                                 geometry does not fit (a vertex off its
//                                 edges, a loop open on its face, an edge
//                                 within its vertices' tolerances, ...)
//   KERR_receive_definition_clash (973)
//   KERR_frustrum_failure (911)  a file callback failed otherwise
// A transmit that fails leaves no file behind (its stream is closed with
// action 2); KERR_transmit_unsupported when a part holds what the format
// cannot carry (for now: free geometry added to the part, attributes on
// geometry entities of its faces and edges) or what a receive would refuse
// (beyond the format's limits, topology that is not sound, geometry that
// does not fit): whatever is written reads back.
#pragma once

#include "kernel/api/nox_kernel.h"

extern "C" {

typedef struct PK_PART_transmit_o_s {
  int o_t_version;                   // 1
  int transmit_format;               // TRANSMIT_format_text or TRANSMIT_format_binary
  PK_LOGICAL_t transmit_user_fields; // parts carry no user field: no effect
  int transmit_version;              // 0 or 3: the current part file version; 2: the one before
} PK_PART_transmit_o_t;

typedef struct PK_PART_receive_o_s {
  int o_t_version;      // 1
  int transmit_format;  // TRANSMIT_format_text or TRANSMIT_format_binary
} PK_PART_receive_o_t;

// Transmits the bodies into one part file under the key (a terminated
// text). Null options mean text. KERR_bad_argument for no parts, a repeated
// part, an empty key or unknown options.
NOXK_API PK_ERROR_code_t PK_PART_transmit(int n_parts, const PK_ENTITY_t* parts,
                                          const char* key,
                                          const PK_PART_transmit_o_t* options);

// Receives every part of the file under the key: *n_parts new bodies in a
// kernel array (*parts, freed with PK_MEMORY_free). Null options mean text.
NOXK_API PK_ERROR_code_t PK_PART_receive(const char* key, const PK_PART_receive_o_t* options,
                                         int* n_parts, PK_ENTITY_t** parts);

// The six-letter pair: one body under the key of *keylen characters, in the
// format interface parameter 6 chooses (1 text; 4, 6 or anything else
// binary). GETMOD sets *body to 0 first and takes a file of one part only
// (KERR_bad_argument for a file of several; PK_PART_receive reads those).
NOXK_API void SAVMOD(const PK_ENTITY_t* body, const int* keylen, const char* key, int* ifail);
NOXK_API void GETMOD(const int* keylen, const char* key, PK_ENTITY_t* body, int* ifail);

}  // extern "C"
