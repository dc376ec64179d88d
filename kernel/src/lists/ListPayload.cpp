#include "kernel/src/lists/ListPayload.h"

#include "kernel/api/nox_tokens.h"
#include "kernel/src/core/Attrib.h"
#include "kernel/src/core/Session.h"

namespace noxk {

bool ListPayload::isReal() const { return type == LIST_TYPE_real; }

int ListPayload::copyEntity(Session& s, const Entity& self, int* newTag) const {
  auto copy = std::make_unique<ListPayload>(type);
  copy->ints = ints;
  copy->reals = reals;
  int tag = s.entities().create(PK_CLASS_list, std::move(copy)).tag;
  copyAttributesOrUndo(s, self.tag, tag);
  *newTag = tag;
  return KERR_ok;
}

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

}  // namespace noxk
