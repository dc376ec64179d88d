// The list calls. Each checks everything before it changes anything, and
// grows a list before it writes into it, so a refused allocation leaves the
// list as it was.
#include "kernel/src/core/Entry.h"
#include "kernel/src/lists/ListPayload.h"

#include <algorithm>
#include <memory>

using noxk::ListPayload;
using noxk::Session;

namespace {

// Values of the list as the call's element type sees them.
template <class T>
auto& valuesOf(ListPayload& l);
// Integer and tag lists both keep their values in ints, so the element type alone cannot tell them
// apart; the listType passed to findList does.
template <>
auto& valuesOf<int>(ListPayload& l) { return l.ints; }
template <>
auto& valuesOf<double>(ListPayload& l) { return l.reals; }

// Writes *count values from position *start on, overwriting what is there and growing the list
// where the run passes its end. Start 0 appends, and so does length + 1; a larger start is
// refused, so no gap can arise. With length 5, start 4 and count 4, from is 3 and end is 7: items
// 4 and 5 are overwritten and two are added.
template <class T>
int putValues(const int* list, const int* start, const int* count, const T* values,
              int listType) {
  if (!list || !start || !count) return KERR_null_argument;
  int code = KERR_ok;
  ListPayload* l = noxk::findList(Session::get(), *list, listType, &code);
  if (!l) return code;
  auto& v = valuesOf<T>(*l);
  const long long length = static_cast<long long>(v.size());
  if (*count < 0 || *start < 0 || *start > length + 1) return KERR_bad_argument;
  // An empty run succeeds before values is looked at, so values may be null when the count is 0;
  // the list and the start must still be valid.
  if (*count == 0) return KERR_ok;
  if (!values) return KERR_null_argument;
  // The whole run is checked before the first tag is stored, so a bad one late in the run leaves
  // the list unchanged. Only the range is tested: 0 passes, and nothing here asks whether a tag's
  // entity is alive.
  if (listType == LIST_TYPE_tag) {
    const int highest = Session::get().entities().highestTag();
    for (int i = 0; i < *count; ++i)
      if (values[i] < 0 || values[i] > highest) return KERR_bad_tag;
  }
  const long long from = (*start == 0) ? length : *start - 1;
  const long long end = from + *count;
  // The sum is formed in long long because length plus count can exceed an int. The second limit
  // keeps the new length within the int that size() returns.
  if (end > static_cast<long long>(v.max_size()) || end > 0x7fffffffLL) return KERR_bad_argument;
  if (end > length) v.resize(static_cast<std::size_t>(end));
  std::copy(values, values + *count, v.begin() + from);
  return KERR_ok;
}

// Checks 1 <= start, 0 <= count and start + count - 1 <= length.
bool rangeOk(const int* start, const int* count, std::size_t length) {
  if (*start < 1 || *count < 0) return false;
  // Widening *start first keeps large arguments from overflowing. For a list of 5, start 4 with
  // count 2 gives 3 + 2 = 5 and passes, while count 3 gives 6 and fails. Count 0 passes up to
  // start length + 1, so an empty list accepts start 1.
  return static_cast<long long>(*start) - 1 + *count <= static_cast<long long>(length);
}

// Unlike putValues, this gives start 0 no meaning and needs the whole run to exist: a run past the
// end is an error with nothing copied, not a shortened answer.
template <class T>
int getValues(const int* list, const int* start, const int* count, T* values, int listType) {
  if (!list || !start || !count) return KERR_null_argument;
  int code = KERR_ok;
  ListPayload* l = noxk::findList(Session::get(), *list, listType, &code);
  if (!l) return code;
  auto& v = valuesOf<T>(*l);
  if (!rangeOk(start, count, v.size())) return KERR_bad_argument;
  if (*count == 0) return KERR_ok;
  if (!values) return KERR_null_argument;
  std::copy(v.begin() + (*start - 1), v.begin() + (*start - 1 + *count), values);
  return KERR_ok;
}

}  // namespace

extern "C" {

void CRLIST(const int* type, int* list, int* ifail) {
  NOXK_KI_ENTRY("CRLIST", ifail, true, [&]() -> int {
    if (!list) return KERR_null_argument;
    *list = 0;
    // The output is already 0 here, so a failure from this point on leaves no stale tag with the
    // caller.
    if (!type) return KERR_null_argument;
    if (*type != LIST_TYPE_int && *type != LIST_TYPE_real && *type != LIST_TYPE_tag)
      return KERR_bad_argument;
    // The unique_ptr owns the payload until the entity takes it over, so an exception on the way
    // does not leak it.
    auto data = std::make_unique<ListPayload>(*type);
    *list = Session::get().entities().create(PK_CLASS_list, std::move(data)).tag;
    return KERR_ok;
  });
}

void PTINLI(const int* list, const int* start, const int* count, const int* values,
            int* ifail) {
  NOXK_KI_ENTRY("PTINLI", ifail, true,
                [&]() -> int { return putValues(list, start, count, values, LIST_TYPE_int); });
}

void PTRLLI(const int* list, const int* start, const int* count, const double* values,
            int* ifail) {
  NOXK_KI_ENTRY("PTRLLI", ifail, true,
                [&]() -> int { return putValues(list, start, count, values, LIST_TYPE_real); });
}

// Uses the same int instance of putValues as PTINLI; LIST_TYPE_tag switches on the tag check and
// makes findList refuse an integer list.
void PTTGLI(const int* list, const int* start, const int* count, const int* tags, int* ifail) {
  NOXK_KI_ENTRY("PTTGLI", ifail, true,
                [&]() -> int { return putValues(list, start, count, tags, LIST_TYPE_tag); });
}

void GTINLI(const int* list, const int* start, const int* count, int* values, int* ifail) {
  NOXK_KI_ENTRY("GTINLI", ifail, true,
                [&]() -> int { return getValues(list, start, count, values, LIST_TYPE_int); });
}

void GTRLLI(const int* list, const int* start, const int* count, double* values, int* ifail) {
  NOXK_KI_ENTRY("GTRLLI", ifail, true,
                [&]() -> int { return getValues(list, start, count, values, LIST_TYPE_real); });
}

// Tags come back as stored, including 0 and those of members deleted since, so a caller must not
// take them to be live.
void GTTGLI(const int* list, const int* start, const int* count, int* tags, int* ifail) {
  NOXK_KI_ENTRY("GTTGLI", ifail, true,
                [&]() -> int { return getValues(list, start, count, tags, LIST_TYPE_tag); });
}

void COLIST(const int* list, int* count, int* ifail) {
  NOXK_KI_ENTRY("COLIST", ifail, true, [&]() -> int {
    if (!count) return KERR_null_argument;
    *count = 0;
    if (!list) return KERR_null_argument;
    int code = KERR_ok;
    ListPayload* l = noxk::findList(Session::get(), *list, 0, &code);
    if (!l) return code;
    *count = l->size();
    return KERR_ok;
  });
}

// Positions count from 1 over the whole list, not from *start, and 0 means not found. In {5, 7,
// 5}, looking for 5 from start 2 skips the first item and gives 3. The tag is only compared, so a
// dead one can be found too.
void SRCHTG(const int* list, const int* tag, const int* start, int* position, int* ifail) {
  NOXK_KI_ENTRY("SRCHTG", ifail, true, [&]() -> int {
    if (!position) return KERR_null_argument;
    *position = 0;
    if (!list || !tag || !start) return KERR_null_argument;
    int code = KERR_ok;
    ListPayload* l = noxk::findList(Session::get(), *list, LIST_TYPE_tag, &code);
    if (!l) return code;
    if (*start < 1) return KERR_bad_argument;
    // A start past the end finds nothing.
    if (static_cast<std::size_t>(*start) > l->ints.size()) return KERR_ok;
    auto it = std::find(l->ints.begin() + (*start - 1), l->ints.end(), *tag);
    if (it != l->ints.end()) *position = static_cast<int>(it - l->ints.begin()) + 1;
    return KERR_ok;
  });
}

void DELIVL(const int* list, const int* start, const int* count, int* ifail) {
  NOXK_KI_ENTRY("DELIVL", ifail, true, [&]() -> int {
    if (!list || !start || !count) return KERR_null_argument;
    int code = KERR_ok;
    ListPayload* l = noxk::findList(Session::get(), *list, 0, &code);
    if (!l) return code;
    // A count of 0 passes and erases an empty range, which changes nothing.
    if (!rangeOk(start, count, static_cast<std::size_t>(l->size()))) return KERR_bad_argument;
    auto erase = [&](auto& v) {
      v.erase(v.begin() + (*start - 1), v.begin() + (*start - 1 + *count));
    };
    if (l->isReal())
      erase(l->reals);
    else
      erase(l->ints);
    return KERR_ok;
  });
}

// Appends the values of other to list. The same list may be given twice and then doubles: {1, 2}
// becomes {1, 2, 1, 2}.
void CCLIST(const int* list, const int* other, int* ifail) {
  NOXK_KI_ENTRY("CCLIST", ifail, true, [&]() -> int {
    if (!list || !other) return KERR_null_argument;
    Session& s = Session::get();
    int code = KERR_ok;
    ListPayload* l = noxk::findList(s, *list, 0, &code);
    if (!l) return code;
    // Asking for l's own type refuses a list of another type, so join meets the same vector in
    // both payloads and an integer list cannot take in tags.
    ListPayload* o = noxk::findList(s, *other, l->type, &code);
    if (!o) return code;
    const bool self = (l == o);
    auto join = [self](auto& to, const auto& from) {
      // Both sizes must be read before the resize: when a list of 2 is joined onto itself,
      // from.size() would be 4 afterwards.
      const std::size_t n = from.size(), at = to.size();
      to.resize(at + n);
      // Joined onto itself, the source moved with the resize.
      auto src = self ? to.cbegin() : from.cbegin();
      std::copy(src, src + static_cast<std::ptrdiff_t>(n),
                to.begin() + static_cast<std::ptrdiff_t>(at));
    };
    if (l->isReal())
      join(l->reals, o->reals);
    else
      join(l->ints, o->ints);
    return KERR_ok;
  });
}

void DELIST(const int* list, int* ifail) {
  NOXK_KI_ENTRY("DELIST", ifail, true, [&]() -> int {
    if (!list) return KERR_null_argument;
    Session& s = Session::get();
    int code = KERR_ok;
    // This lookup keeps destroy() from deleting an entity that is not a list.
    if (!noxk::findList(s, *list, 0, &code)) return code;
    s.entities().destroy(s, *list);
    return KERR_ok;
  });
}

}  // extern "C"
