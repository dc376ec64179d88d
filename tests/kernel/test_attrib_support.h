// Small helpers shared by the attribute tests: integer lists for CRATDF and
// a definition made the way the library's definition makers make one.
#pragma once

#include "support/kernel_fixture.h"

#include <string>
#include <vector>

namespace attribtest {

inline int intList(const std::vector<int>& values) {
  int type = LIST_TYPE_int, list = 0, ifail = -1;
  CRLIST(&type, &list, &ifail);
  int start = 1, n = static_cast<int>(values.size());
  if (n > 0) PTINLI(&list, &start, &n, values.data(), &ifail);
  return list;
}

inline void deleteList(int list) {
  int ifail = 0;
  DELIST(&list, &ifail);
}

// CRATDF with keys {class, owners, fields}; the lists are deleted after the
// call. Returns the failure code; *def gets the definition.
inline int defineWithLists(const std::string& name, int attClass,
                           const std::vector<int>& owners, const std::vector<int>& fields,
                           int* def) {
  int cls = intList({attClass}), own = intList(owners), fld = intList(fields);
  int namelen = static_cast<int>(name.size()), npairs = 3, ifail = -1;
  int keys[3] = {ATTDEF_KEY_class, ATTDEF_KEY_owner_classes, ATTDEF_KEY_field_types};
  int values[3] = {cls, own, fld};
  CRATDF(&namelen, name.data(), &npairs, keys, values, def, &ifail);
  deleteList(fld);
  deleteList(own);
  deleteList(cls);
  return ifail;
}

inline int define(const std::string& name, const std::vector<int>& owners,
                  const std::vector<int>& fields, int attClass = ATTDEF_CLASS_plain) {
  int def = 0;
  EXPECT_EQ(defineWithLists(name, attClass, owners, fields, &def), KERR_ok) << name;
  return def;
}

inline int attach(int owner, int def) {
  int a = 0;
  EXPECT_EQ(PK_ATTRIB_create_empty(owner, def, &a), KERR_ok);
  return a;
}

inline std::vector<int> attribsOn(int owner, int def) {
  int n = -1;
  int* a = nullptr;
  EXPECT_EQ(PK_ENTITY_ask_attribs(owner, def, &n, &a), KERR_ok);
  std::vector<int> out(a, a + (n > 0 ? n : 0));
  PK_MEMORY_free(a);
  return out;
}

inline bool alive(int tag) {
  PK_LOGICAL_t is = 0;
  PK_ENTITY_is(tag, &is);
  return is != 0;
}

inline int newList() { return intList({}); }

}  // namespace attribtest
