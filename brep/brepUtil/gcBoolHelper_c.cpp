/*
 * Builds up the input of one kernel Boolean, runs it and turns the outcome into a status. Options
 * and matches gathered beforehand stay in the helper, and doBodyBoolean and doFaceBoolean lay them
 * out as kernel option blocks. The two also record the function, because mapBooleanError picks
 * some messages by it. For a subtraction, makeSubtractId has to run on each tool before the
 * Boolean and isSubtractReal after it, since the answer comes from where the groups have ended up.
 */
#include "brep/brepUtil/gcBoolHelper_c.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "brep/detail/gcWrapperArrays.h"
#include "brep/gcBody_w.h"
#include "brep/gcEdge_w.h"
#include "brep/gcFace_w.h"
#include "brep/gcRegion_w.h"
#include "kernel/api/nox_kernel.h"
#include "session/gcAttrib_w.h"
#include "session/gcEntityArray_c.h"
#include "session/gcEnvironment_c.h"
#include "session/gcFaceIdAttrib_w.h"
#include "session/gcKernelLock.h"
#include "session/gcPointerAttrib_w.h"
#include "session/gcSession.h"
#include "session/gcTag.h"

static_assert(sizeof(gcBoolMatch_s) == 24, "the kernel takes 24-byte match records");
static_assert(sizeof(gcBoolMatch_s) == sizeof(PK_BOOLEAN_match_t) &&
                  offsetof(gcBoolMatch_s, tolerance) == offsetof(PK_BOOLEAN_match_t, tolerance),
              "a match record is handed to the kernel as it stands");

namespace {

// The least tolerance of a match: the kernel's pairs are coincident within
// twice the modelling resolution (1e-6) at least.
constexpr double kMinMatchTolerance = 2e-6;

// Zero doubles as the mark of an unknown kind, and addMatch drops such a match instead of handing
// the kernel a meaningless token.
int matchToken(int kind) {
  switch (kind) {
    case 1:
      return BOOL_match_same;
    case 2:
      return BOOL_match_contains;
    case 3:
      return BOOL_match_overlap;
    default:
      return 0;
  }
}

// Anything that is not an edge, null included, counts as tolerance 0, so it never raises the
// tolerance of a match.
double edgeTolerance(gcTopEnt_w* e) {
  double t = 0;
  if (e != nullptr && e->identity() == gcTopEnt_w::edgeType())
    static_cast<gcEdge_w*>(e)->getTol(&t);
  return t;
}

// The first "SOURCEEDGE_ID" of the entity: its target edge identifier and
// match kind; 0 when it has none or too few values.
int readSource(gcTopEnt_w* e, int* identifier, int* kind) {
  if (gcFaceIdAttrib_w::edgeSource_ad == nullptr) return 0;
  auto* a = static_cast<gcPointerAttrib_w*>(
      gcAttrib_w::getFromEntity(e, gcFaceIdAttrib_w::edgeSource_ad));
  if (a == nullptr) return 0;
  int* values = nullptr;
  const int n = a->getIntValues(&values);
  if (n >= 2) {
    *identifier = values[0];
    *kind = values[1];
  }
  // The array is freed on the short path too, so the two values have to be copied out before this
  // point.
  gc_MemoryFree(values);
  return n >= 2 ? 1 : 0;
}

}  // namespace

// The general topology switch belongs to the session and not to this object, so it is reset only
// if this helper's last options had it on.
gcBoolHelper_c::~gcBoolHelper_c() {
  delete matches_;
  if (subtractGroups_ != nullptr) {
    // A group may have gone with its body already; each goes on its own so
    // that a dead one does not keep the others alive.
    for (int i = 0; i < subtractGroups_->GetSize(); ++i) {
      const int group = gc_tagOf(subtractGroups_->GetAt(i));
      gc_kernelCall([&] { return PK_ENTITY_delete(1, &group); });
    }
    delete subtractGroups_;
  }
  if (generalTopology_ != 0) gc_kernelCall([&] { return PK_SESSION_set_general_topology(0); });
}

void gcBoolHelper_c::setBoolOptions(int merge, gcFENCE_e fence, int generalTopology, int switchB,
                                    int switchC) {
  merge_ = merge;
  fence_ = fence;
  switchB_ = switchB;
  switchC_ = switchC;
  generalTopology_ = generalTopology;
  if (generalTopology != 0) gc_kernelCall([&] { return PK_SESSION_set_general_topology(1); });
}

// Only doBodyBoolean asks for this; a face Boolean passes no fence whatever fence_ holds.
int gcBoolHelper_c::fenceToken() const {
  switch (fence_) {
    case gcFenceFront:
      return BOOL_fence_front;
    case gcFenceBack:
      return BOOL_fence_back;
    default:
      return BOOL_fence_none;
  }
}

gcTopEnt_w* gcBoolHelper_c::makeSubtractId(gcBody_w* tool) {
  if (subtractGroups_ == nullptr) subtractGroups_ = new suPtrArray;
  gcEntityArray_c regions;
  const int n = tool->getRegions(&regions);
  const bool solid = tool->isSolid() != 0;
  std::vector<int> members;
  // A solid tool with three regions of which one is solid gives a group of one member; a sheet
  // tool with the same three gives all of them.
  for (int i = 0; i < n; ++i)
    if (!solid || regions.at<gcRegion_w>(i)->isSolid()) members.push_back(regions.array[i]);
  const int body = gc_tagOf(tool);
  int group = 0;
  const PK_ERROR_code_t code = gc_kernelCall([&] {
    return PK_GROUP_create_from_entities(body, PK_CLASS_region, static_cast<int>(members.size()),
                                         members.data(), &group);
  });
  if (code != KERR_ok) group = 0;
  // A tool whose group could not be made still counts: its null group
  // answers no part, as a tool that removed nothing.
  subtractGroups_->Add(gc_wrap<void>(group));
  return gc_wrap<gcTopEnt_w>(group);
}

// Each group is asked which part it belongs to now. With three tools, one group outside the target
// gives the warning 11837 and three give the failure 11836. Without any groups there is nothing to
// judge and the status is empty.
utStatus_c gcBoolHelper_c::isSubtractReal(gcBody_w* target) const {
  if (subtractGroups_ == nullptr || subtractGroups_->GetSize() == 0) return utStatus_c();
  const int n = subtractGroups_->GetSize();
  int elsewhere = 0;
  for (int i = 0; i < n; ++i) {
    const int group = gc_tagOf(subtractGroups_->GetAt(i));
    int part = 0;
    const PK_ERROR_code_t code = gc_kernelCall([&] { return PK_GROUP_ask_part(group, &part); });
    // A group that the kernel can no longer answer for counts as removed nothing, the same as one
    // that sits in another part.
    if (code != KERR_ok || part != gc_tagOf(target)) ++elsewhere;
  }
  if (elsewhere == n) return utStatus_c(11836, utSeverityFailure);
  if (elsewhere > 0) return utStatus_c(11837, utSeverityWarning);
  return utStatus_c();
}

// Null tools are skipped, and entities without a usable attribute or whose identifier finds
// nothing in the target add no match. The return value counts all matches held, including those
// added by earlier calls.
int gcBoolHelper_c::matchEdgeSources(gcBody_w* target, gcTopEnt_w** tools, int count,
                                     int targetFirst) {
  for (int t = 0; t < count; ++t) {
    auto* tool = static_cast<gcBody_w*>(tools[t]);
    if (tool == nullptr) continue;
    auto pair = [&](gcTopEnt_w* own, bool isEdge) {
      int identifier = 0, kind = 0;
      if (!readSource(own, &identifier, &kind)) return;
      // An edge of unknown kind is dropped before the target is searched; a face of unknown kind
      // gets as far as addMatch, which drops it there.
      if (isEdge && matchToken(kind) == 0) return;
      auto* other = static_cast<gcTopEnt_w*>(target->getEntFromId(identifier, 5002));
      if (other == nullptr) return;
      if (targetFirst)
        addMatch(other, own, kind);
      else
        addMatch(own, other, kind);
    };
    for (gcEdge_w* e = tool->getFirstEdge(); e != nullptr; e = e->getNextInBody()) pair(e, true);
    for (gcFace_w* f = tool->getFirstFace(); f != nullptr; f = f->getNextInBody()) pair(f, false);
  }
  return matchCount();
}

// Edge tolerances of 5e-6 and 1e-6 give a match tolerance of 5e-6; two faces, or two edges of
// tolerance 0, give the floor of 2e-6.
void gcBoolHelper_c::addMatch(gcTopEnt_w* a, gcTopEnt_w* b, int kind) {
  const int token = matchToken(kind);
  if (token == 0) return;
  double tolerance = kMinMatchTolerance;
  const double ta = edgeTolerance(a), tb = edgeTolerance(b);
  if (ta > tolerance) tolerance = ta;
  if (tb > tolerance) tolerance = tb;
  if (matches_ == nullptr) matches_ = new suDynamicArray<gcBoolMatch_s>;
  matches_->add({1, gc_tagOf(a), gc_tagOf(b), token, tolerance});
}

// The three arrays run in parallel and first sets the length, so the other two need at least as
// many entries. The slots of kinds hold the integer itself in place of a pointer.
int gcBoolHelper_c::matchEnts(suPtrArray& first, suPtrArray& second, suPtrArray& kinds) {
  for (int i = 0; i < first.GetSize(); ++i)
    addMatch(static_cast<gcTopEnt_w*>(first.GetAt(i)), static_cast<gcTopEnt_w*>(second.GetAt(i)),
             static_cast<int>(reinterpret_cast<std::intptr_t>(kinds.GetAt(i))));
  return matchCount();
}

// Out of range gives null, so matchAt(0) is null when there are no matches. The pointer leads into
// the array's own storage, so take it again after adding a match.
const gcBoolMatch_s* gcBoolHelper_c::matchAt(int i) const {
  if (matches_ == nullptr || i < 0 || i >= matches_->count()) return nullptr;
  return matches_->data() + i;
}

utStatus_c gcBoolHelper_c::doBodyBoolean(int function, gcBody_w* target, int toolCount,
                                         gcBody_w** tools, int* resultCount,
                                         gcBody_w*** results) {
  // Set before the kernel call because mapBooleanError reads it for codes 1067 and 5072.
  function_ = function;
  if (resultCount) *resultCount = 0;
  if (results) *results = nullptr;
  // The block points straight at the stored matches, which the static_asserts above make possible.
  // Both it and the matches must stay unchanged until the kernel call returns.
  PK_BOOLEAN_matches_t block{2, matchCount(),
                             reinterpret_cast<const PK_BOOLEAN_match_t*>(matchAt(0)), 0, 0, 0};
  // With no matches the kernel gets a null block pointer and not a block of count 0.
  PK_BODY_boolean_o_t options{3,       function, 0,        matchCount() > 0 ? &block : nullptr,
                              merge_ != 0, switchB_ != 0, switchC_ != 0, fenceToken(), 0};
  std::vector<int> toolTags;
  for (int i = 0; i < toolCount; ++i) toolTags.push_back(gc_tagOf(tools[i]));
  const int body = gc_tagOf(target);
  int n = 0;
  int* out = nullptr;
  const PK_ERROR_code_t code = gc_kernelCall([&] {
    return PK_BODY_boolean(body, toolCount, toolTags.data(), &options, &n, &out);
  });
  if (code == KERR_ok && n > 0) {
    if (resultCount) *resultCount = n;
    if (results) *results = gc_detail::wrapperArray<gcBody_w>(n, out);
  }
  // The kernel's tag array is released on success and failure alike, after wrapperArray has read
  // it.
  gc_detail::freeKernelArray(out);
  return mapBooleanError(code, code == KERR_ok ? n : 0);
}

// Runs like doBodyBoolean, but on face tags. Of the stored options only merge_ takes effect here:
// the fence is fixed to none, and switchB_ and switchC_ are not passed on.
utStatus_c gcBoolHelper_c::doFaceBoolean(int function, suPtrArray& targetFaces,
                                         suPtrArray& toolFaces, int* resultCount,
                                         gcBody_w*** results) {
  function_ = function;
  if (resultCount) *resultCount = 0;
  if (results) *results = nullptr;
  PK_BOOLEAN_matches_t block{2, matchCount(),
                             reinterpret_cast<const PK_BOOLEAN_match_t*>(matchAt(0)), 0, 0, 0};
  PK_FACE_boolean_o_t options{4, function, 0, 0, matchCount() > 0 ? &block : nullptr, 0, 0, 0,
                              merge_ != 0, BOOL_fence_none, 0};
  std::vector<int> targets, tools;
  for (int i = 0; i < targetFaces.GetSize(); ++i) targets.push_back(gc_tagOf(targetFaces.GetAt(i)));
  for (int i = 0; i < toolFaces.GetSize(); ++i) tools.push_back(gc_tagOf(toolFaces.GetAt(i)));
  int n = 0;
  int* out = nullptr;
  const PK_ERROR_code_t code = gc_kernelCall([&] {
    return PK_FACE_boolean(static_cast<int>(targets.size()), targets.data(),
                           static_cast<int>(tools.size()), tools.data(), &options, &n, &out);
  });
  if (code == KERR_ok && n > 0) {
    if (resultCount) *resultCount = n;
    if (results) *results = gc_detail::wrapperArray<gcBody_w>(n, out);
  }
  gc_detail::freeKernelArray(out);
  return mapBooleanError(code, code == KERR_ok ? n : 0);
}

// Both Booleans pass the count as 0 on failure, so resultCount matters only for code 0, where an
// empty result is itself reported as the failure 10332.
utStatus_c gcBoolHelper_c::mapBooleanError(int failure, int resultCount) const {
  switch (failure) {
    case 0:
      return resultCount > 0 ? utStatus_c() : utStatus_c(10332, utSeverityFailure);
    case 547:
      return utStatus_c(10330, utSeverityKernelFault);
    case 549:
    case 900:
    case 1071:
    case 5060:
      return utStatus_c(10472, utSeverityFailure);
    case 1040:
    case 1058:
      return utStatus_c(10354, utSeverityKernelFault);
    case 1067:
    case 5072:
      // Code 1067 after function 15902 gives 11836, the same number isSubtractReal uses when no
      // tool removed anything; after 15903 it gives 10352.
      return utStatus_c(function_ == subtractType() ? 11836 : 10352, utSeverityFailure);
    default:
      gc_reportKernelErrorAt(failure, __FILE__, __LINE__);
      return utStatus_c(10472, utSeverityFailure);
  }
}

void gcBoolHelper_c::destroyMatchAttrib(gcBody_w** bodies, int count) {
  // A null definition would mean every definition to destroyAllOnBody.
  if (gcFaceIdAttrib_w::edgeSource_ad == nullptr || bodies == nullptr) return;
  for (int i = 0; i < count; ++i)
    if (bodies[i] != nullptr) gcAttrib_w::destroyAllOnBody(bodies[i], gcFaceIdAttrib_w::edgeSource_ad);
}

// Looks at the body entity alone, so attributes that sit only on its edges or faces, the ones
// matchEdgeSources reads, still give 0.
int gcBoolHelper_c::hasMatchAttrib(gcBody_w* body) {
  if (gcFaceIdAttrib_w::edgeSource_ad == nullptr || body == nullptr) return 0;
  return gcAttrib_w::getFromEntity(body, gcFaceIdAttrib_w::edgeSource_ad) != nullptr ? 1 : 0;
}

// The earlier value is read in the initializer, before the switch can change. Nested scopes
// therefore unwind in order: an inner one that finds 1 puts 1 back, and the outer one then
// restores the first value.
gcDoMatchRegion_c::gcDoMatchRegion_c(int on) : saved_(gcEnvironment_c::get()->getMatchBodies()) {
  if (on != 0) gcEnvironment_c::get()->setMatchBodies(1);
}

// Writes the saved value back even when on was 0, so a change made to the switch inside the scope
// is undone as well.
gcDoMatchRegion_c::~gcDoMatchRegion_c() { gcEnvironment_c::get()->setMatchBodies(saved_); }
