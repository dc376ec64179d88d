/*
 * Keeps lists as session entities whose payload has a type and two arrays, one for integers and
 * tags, one for reals. The creators fill the array that suits the list, register the entity and
 * can note its tag in the caller's vector, which the caller uses to undo its work if a later step
 * fails. Readers go through findList, which checks tag, class and type before giving out the
 * payload.
 */
#include "kernel/src/lists/ListPayload.h"

#include "kernel/api/nox_tokens.h"
#include "kernel/src/core/Attrib.h"
#include "kernel/src/core/Session.h"

namespace noxk {

bool ListPayload::isReal() const { return type == LIST_TYPE_real; }

// Both arrays are copied whatever the type, as the unused one is simply empty. The new tag is
// handed out only after the attributes have been copied.
int ListPayload::copyEntity(Session& s, const Entity& self, int* newTag) const {
  auto copy = std::make_unique<ListPayload>(type);
  copy->ints = ints;
  copy->reals = reals;
  int tag = s.entities().create(PK_CLASS_list, std::move(copy)).tag;
  copyAttributesOrUndo(s, self.tag, tag);
  *newTag = tag;
  return KERR_ok;
}

// A type of 0 accepts a list of any type. code is written on every path, so it must not be null.
ListPayload* findList(Session& s, int tag, int type, int* code) {
  Entity* e = s.entities().find(tag);
  if (!e) {
    *code = KERR_bad_tag;
    return nullptr;
  }
  auto* list = e->cls == PK_CLASS_list ? e->as<ListPayload>() : nullptr;
  if (!list) {
    *code = KERR_wrong_class;
    return nullptr;
  }
  if (type != 0 && list->type != type) {
    *code = KERR_wrong_list_type;
    return nullptr;
  }
  *code = KERR_ok;
  return list;
}

namespace {

// Records a new list in `made` (when given); a list that cannot be recorded
// is deleted again.
int remember(Session& s, int tag, std::vector<int>* made) {
  if (!made) return tag;
  try {
    made->push_back(tag);
  } catch (...) {
    // Without this the list would live on in the session with its tag known to nobody.
    s.entities().destroy(s, tag);
    throw;
  }
  return tag;
}

}  // namespace

int newIntList(Session& s, int type, const int* values, std::size_t n, std::vector<int>* made) {
  auto list = std::make_unique<ListPayload>(type);
  list->ints.assign(values, values + n);
  int tag = s.entities().create(PK_CLASS_list, std::move(list)).tag;
  return remember(s, tag, made);
}

int newIntList(Session& s, int type, const std::vector<int>& values, std::vector<int>* made) {
  return newIntList(s, type, values.data(), values.size(), made);
}

int newRealList(Session& s, const std::vector<double>& values, std::vector<int>* made) {
  auto list = std::make_unique<ListPayload>(LIST_TYPE_real);
  list->reals.assign(values.begin(), values.end());
  int tag = s.entities().create(PK_CLASS_list, std::move(list)).tag;
  return remember(s, tag, made);
}

}  // namespace noxk
