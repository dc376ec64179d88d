// A pointer array that hands its elements out as T*.
#pragma once

#include "platform/suPtrArray.h"

template <class T>
class suTypedPtrArray : public suPtrArray {
 public:
  T* GetAt(int i) const { return static_cast<T*>(suPtrArray::GetAt(i)); }
  T* operator[](int i) const { return GetAt(i); }
  int Add(T* p) { return suPtrArray::Add(p); }
};
