// Attributes: making one on an owner, asking its owner and definition, and
// reading and writing its fields. A write builds the new values first and
// then moves them in, so a refused allocation leaves the old values.
#include "kernel/src/attrib/AttribAccess.h"
#include "kernel/src/core/Entry.h"

#include <cstring>

using noxk::AttribField;
using noxk::Session;

namespace {

// Replaces the whole field rather than adding to it; n of 0 empties it, and values may then be
// null. Callers must pair Values with the matching field token, as the three helpers here rely on
// that pairing to reach the right alternative of the field's value.
template <class Values, class T>
int setValues(PK_ATTRIB_t attrib, int field, int type, int n, const T* values) {
  int code = KERR_ok;
  AttribField* f = noxk::findField(Session::get(), attrib, field, type, &code);
  if (!f) return code;
  if (n < 0) return KERR_bad_argument;
  if (n > 0 && !values) return KERR_null_argument;
  // The new container is complete before the assignment starts, so if building it throws, the
  // field has not been touched.
  f->values = Values(values, values + n);
  return KERR_ok;
}

// Hands out a copy that the caller frees with PK_MEMORY_free, so later writes to the field don't
// affect it. An empty field succeeds with a null array and a count of 0. The count is set after
// the array, so a failed allocation leaves both outputs cleared.
template <class Values, class T>
int askValues(PK_ATTRIB_t attrib, int field, int type, int* n, T** values) {
  if (!n || !values) return KERR_null_argument;
  *n = 0;
  *values = nullptr;
  int code = KERR_ok;
  AttribField* f = noxk::findField(Session::get(), attrib, field, type, &code);
  if (!f) return code;
  const Values& v = std::get<Values>(f->values);
  *values = noxk::toCallerArray<T>(v);
  *n = static_cast<int>(v.size());
  return KERR_ok;
}

// Reads one value without allocating, which spares the caller a free. Positions count from 0: in a
// field of 3 values index 2 is the last, and index 3 gives KERR_bad_argument with value left as it
// was.
template <class Values, class T>
int askNth(PK_ATTRIB_t attrib, int field, int type, int index, T* value) {
  if (!value) return KERR_null_argument;
  int code = KERR_ok;
  AttribField* f = noxk::findField(Session::get(), attrib, field, type, &code);
  if (!f) return code;
  const Values& v = std::get<Values>(f->values);
  if (index < 0 || static_cast<std::size_t>(index) >= v.size()) return KERR_bad_argument;
  *value = v[static_cast<std::size_t>(index)];
  return KERR_ok;
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_ATTRIB_create_empty(PK_ENTITY_t owner, PK_ATTDEF_t attdef,
                                       PK_ATTRIB_t* attrib) {
  NOXK_PK_ENTRY("PK_ATTRIB_create_empty", true, [&]() -> int {
    if (!attrib) return KERR_null_argument;
    *attrib = 0;
    Session& s = Session::get();
    int code = KERR_ok;
    // Settles the definition first, so a bad definition tag is reported before the owner is looked
    // at. Failures of createAttribute itself show as tag 0, with the reason in code.
    if (!noxk::findDefinitionEntity(s, attdef, &code)) return code;
    int tag = noxk::createAttribute(s, owner, attdef, &code);
    if (tag == 0) return code;
    *attrib = tag;
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_ATTRIB_ask_owner(PK_ATTRIB_t attrib, PK_ENTITY_t* owner) {
  NOXK_PK_ENTRY("PK_ATTRIB_ask_owner", true, [&]() -> int {
    if (!owner) return KERR_null_argument;
    *owner = 0;
    int code = KERR_ok;
    noxk::AttribPayload* a = noxk::findAttribute(Session::get(), attrib, &code);
    if (!a) return code;
    *owner = a->ownerTag;
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_ATTRIB_ask_attdef(PK_ATTRIB_t attrib, PK_ATTDEF_t* attdef) {
  NOXK_PK_ENTRY("PK_ATTRIB_ask_attdef", true, [&]() -> int {
    if (!attdef) return KERR_null_argument;
    *attdef = 0;
    int code = KERR_ok;
    noxk::AttribPayload* a = noxk::findAttribute(Session::get(), attrib, &code);
    if (!a) return code;
    *attdef = a->definition;
    return KERR_ok;
  });
}

// Values are 64-bit on both the writing and the reading side, so large integers pass through the
// interface without being narrowed.
PK_ERROR_code_t PK_ATTRIB_set_ints(PK_ATTRIB_t attrib, int field, int n,
                                   const PK_INT64_t* values) {
  NOXK_PK_ENTRY("PK_ATTRIB_set_ints", true, [&]() -> int {
    return setValues<noxk::AttribInts>(attrib, field, ATTDEF_FIELD_int, n, values);
  });
}

PK_ERROR_code_t PK_ATTRIB_ask_ints(PK_ATTRIB_t attrib, int field, int* n, PK_INT64_t** values) {
  NOXK_PK_ENTRY("PK_ATTRIB_ask_ints", true, [&]() -> int {
    return askValues<noxk::AttribInts>(attrib, field, ATTDEF_FIELD_int, n, values);
  });
}

PK_ERROR_code_t PK_ATTRIB_ask_nth_int(PK_ATTRIB_t attrib, int field, int index,
                                      PK_INT64_t* value) {
  NOXK_PK_ENTRY("PK_ATTRIB_ask_nth_int", true, [&]() -> int {
    return askNth<noxk::AttribInts>(attrib, field, ATTDEF_FIELD_int, index, value);
  });
}

PK_ERROR_code_t PK_ATTRIB_set_doubles(PK_ATTRIB_t attrib, int field, int n,
                                      const double* values) {
  // A field defined as integers is refused with KERR_wrong_field_type; the numbers are not
  // converted to suit it.
  NOXK_PK_ENTRY("PK_ATTRIB_set_doubles", true, [&]() -> int {
    return setValues<noxk::AttribReals>(attrib, field, ATTDEF_FIELD_real, n, values);
  });
}

PK_ERROR_code_t PK_ATTRIB_ask_doubles(PK_ATTRIB_t attrib, int field, int* n, double** values) {
  NOXK_PK_ENTRY("PK_ATTRIB_ask_doubles", true, [&]() -> int {
    return askValues<noxk::AttribReals>(attrib, field, ATTDEF_FIELD_real, n, values);
  });
}

PK_ERROR_code_t PK_ATTRIB_ask_nth_double(PK_ATTRIB_t attrib, int field, int index,
                                         double* value) {
  NOXK_PK_ENTRY("PK_ATTRIB_ask_nth_double", true, [&]() -> int {
    return askNth<noxk::AttribReals>(attrib, field, ATTDEF_FIELD_real, index, value);
  });
}

PK_ERROR_code_t PK_ATTRIB_set_string(PK_ATTRIB_t attrib, int field, const char* text) {
  NOXK_PK_ENTRY("PK_ATTRIB_set_string", true, [&]() -> int {
    int code = KERR_ok;
    AttribField* f = noxk::findField(Session::get(), attrib, field, ATTDEF_FIELD_string, &code);
    if (!f) return code;
    // Tested after the field lookup, so a bad attribute or field is reported ahead of null text.
    if (!text) return KERR_null_argument;
    // The closing zero is not stored: "abc" is kept as 3 characters, and an empty string leaves
    // the field empty. PK_ATTRIB_ask_string puts the zero back.
    f->values = noxk::AttribText(text, text + std::strlen(text));
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_ATTRIB_ask_string(PK_ATTRIB_t attrib, int field, char** text) {
  NOXK_PK_ENTRY("PK_ATTRIB_ask_string", true, [&]() -> int {
    if (!text) return KERR_null_argument;
    *text = nullptr;
    int code = KERR_ok;
    AttribField* f = noxk::findField(Session::get(), attrib, field, ATTDEF_FIELD_string, &code);
    if (!f) return code;
    const noxk::AttribText& t = f->text();
    const std::size_t size = t.size();
    // Always at least one byte, so an empty field gives an allocated empty string and not null,
    // unlike the number arrays above. The caller has to free it in that case too.
    char* out = noxk::newCallerArray<char>(size + 1);
    // Skipped for empty text, where data() need not point at anything.
    if (size > 0) std::memcpy(out, t.data(), size);
    out[size] = '\0';
    *text = out;
    return KERR_ok;
  });
}

}  // extern "C"
