/*
 * Linear searches by pointer value, on which adding once and removing one element are built.
 */
#include "platform/suPtrArray.h"

int suPtrArray::isAt(const void* p) const {
  for (int i = 0; i < GetSize(); ++i)
    if (items_[idx(i)] == p) return i;
  return -1;
}

int suPtrArray::addUnique(void* p) {
  if (isAt(p) >= 0) return 0;
  Add(p);
  return 1;
}

int suPtrArray::findAndRemove(const void* p) {
  int i = isAt(p);
  if (i < 0) return 0;
  RemoveAt(i);
  return 1;
}
