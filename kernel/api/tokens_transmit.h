// Tokens and failure codes of transmitting and receiving parts.
#pragma once

// ------------------------------------------------------------ part formats
enum {
  TRANSMIT_format_text = 18220,   // text part file (key.x_t)
  TRANSMIT_format_binary = 18222  // binary part file (key.x_b)
};

// ----------------------------------------------------------- failure codes
// KERR_file_not_found (922), KERR_file_wrong_format (970) and
// KERR_file_corrupt (971) are in nox_tokens.h.
enum {
  KERR_transmit_unsupported = 972,     // the part holds something a part file cannot carry
  KERR_receive_definition_clash = 973  // an attribute does not fit the session's definition
                                       // of its name (other fields, owner not admitted)
};
