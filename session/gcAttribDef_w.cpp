/*
 * Builds a kernel attribute definition from plain arrays by first copying them into kernel integer
 * lists. The class, owner and field lists are made, named by key in one creation call, then
 * deleted whether or not that call succeeded.
 */
#include "session/gcAttribDef_w.h"

#include "kernel/api/nox_kernel.h"
#include "session/gcAttribDefine.h"
#include "session/gcKernelLock.h"

#include <cstring>
#include <vector>

CMapStringToPtr gc_attribDefMap(10);

namespace {

// A new integer list holding the values; 0 when the kernel made none.
int makeIntList(const int* values, int n) {
  int type = LIST_TYPE_int, list = 0, ifail = 0;
  gc_kernelCall([&] { CRLIST(&type, &list, &ifail); });
  if (ifail != KERR_ok) return 0;
  if (n > 0) {
    // List positions count from 1, so the values fill the new list from its beginning.
    int start = 1;
    gc_kernelCall([&] { PTINLI(&list, &start, &n, values, &ifail); });
  }
  return list;
}

void deleteList(int list) {
  if (list == 0) return;
  int ifail = 0;
  gc_kernelCall([&] { DELIST(&list, &ifail); });
}

}  // namespace

gcAttribDef_w* gc_defineFromLists(const char* name, int attribClass, const int* owners,
                                  int ownerCount, int fieldType, int fieldCount) {
  if (!name) return nullptr;
  // A negative count would turn into a huge size in the cast below.
  if (fieldCount < 0) fieldCount = 0;
  // Every field has the same type: a count of 2 gives a list holding fieldType twice.
  const std::vector<int> fields(static_cast<std::size_t>(fieldCount), fieldType);
  const int classList = makeIntList(&attribClass, 1);
  const int ownerList = makeIntList(owners, ownerCount);
  const int fieldList = makeIntList(fields.data(), fieldCount);

  const int namelen = static_cast<int>(std::strlen(name));
  const int npairs = 3;
  const int keys[3] = {ATTDEF_KEY_class, ATTDEF_KEY_owner_classes, ATTDEF_KEY_field_types};
  // Each value belongs to the key at the same index, so both arrays must keep the same order.
  const int values[3] = {classList, ownerList, fieldList};
  int def = 0, ifail = 0;
  // A list the kernel could not make leaves a zero tag, which CRATDF refuses.
  gc_kernelCall([&] { CRATDF(&namelen, name, &npairs, keys, values, &def, &ifail); });
  if (ifail != KERR_ok) def = 0;

  deleteList(fieldList);
  deleteList(ownerList);
  deleteList(classList);
  return gc_wrap<gcAttribDef_w>(def);
}
