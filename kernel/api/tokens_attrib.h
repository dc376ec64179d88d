// Attribute classes, field types, definition keys and the failure codes of
// the attribute calls.
#pragma once

// ------------------------------------------------------- attribute classes
// What each class does when its owner is copied, split, merged or
// transformed is described in kernel/README.md.
enum {
  ATTDEF_CLASS_plain = 5801,    // merge: the surviving entity keeps its own
  ATTDEF_CLASS_agreeing = 5806  // merge: the survivor carries those of all merged
};

// ----------------------------------------------------------- field types
enum {
  ATTDEF_FIELD_int = 5901,    // 64-bit integers (host pointers fit)
  ATTDEF_FIELD_real = 5902,   // doubles
  ATTDEF_FIELD_string = 5903  // one text
};

// ---------------------------------------------- CRATDF keys (integer lists)
enum {
  ATTDEF_KEY_owner_classes = 14201,  // class tokens the attributes may sit on
  ATTDEF_KEY_field_types = 14202,    // one field type per field, in order
  ATTDEF_KEY_class = 14203           // one value: 5801 or 5806
};

// ----------------------------------------------------------- failure codes
// Codes 940-949 belong to the attribute calls, but for 942 (SCRIBE's).
enum {
  KERR_bad_field = 940,        // no field of that index in the definition
  KERR_wrong_field_type = 941  // the field holds another type than the call takes
};
