// Lookups shared by the attribute calls: each gives the record or null with
// the failure code that the call returns.
#pragma once

#include "kernel/src/core/Attrib.h"

namespace noxk {

// A live definition.
AttDefPayload* findDefinitionEntity(Session& s, int tag, int* code);
// A live definition, or 0 standing for every definition (then null, code ok).
bool definitionOrAny(Session& s, int tag, int* code);
// A live attribute.
AttribPayload* findAttribute(Session& s, int tag, int* code);
// Field `field` of a live attribute, holding values of `type`.
AttribField* findField(Session& s, int attrib, int field, int type, int* code);

// Copies n values into a new caller array (null for none).
template <class T, class V>
T* toCallerArray(const V& values) {
  if (values.empty()) return nullptr;
  T* out = newCallerArray<T>(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) out[i] = static_cast<T>(values[i]);
  return out;
}

}  // namespace noxk
