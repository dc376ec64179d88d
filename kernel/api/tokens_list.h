// Kernel list types and the failure codes of the list calls.
#pragma once

// ------------------------------------------------------------- list types
enum {
  LIST_TYPE_int = 10001,   // integers
  LIST_TYPE_real = 10002,  // reals
  LIST_TYPE_tag = 10003    // entity tags (0 and dead tags allowed as members)
};

// ----------------------------------------------------------- failure codes
// Codes 930-939 belong to the list calls.
enum {
  KERR_wrong_list_type = 930  // a list of another type than the call takes
};
