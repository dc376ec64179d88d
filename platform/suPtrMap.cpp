/*
 * Set-once storage: presence is Lookup's result, and the value it finds is ignored.
 */
#include "platform/suPtrMap.h"

int suPtrMap::isSet(void* key) const {
  void* value = nullptr;
  return Lookup(key, value);
}

int suPtrMap::setIfNotSet(void* key, void* value) {
  if (isSet(key)) return 0;
  SetAt(key, value);
  return 1;
}
