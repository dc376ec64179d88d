// The body check with selectable options, its entry in the process-wide
// fault log, and the host's message numbers for each fault.
#include "brep/gcBody_w.h"
#include "kernel/api/nox_kernel.h"
#include "platform/CString.h"
#include "session/gcEntityList_c.h"
#include "session/gcIntList_c.h"
#include "session/gcKernelLock.h"

namespace {

// The check options in the order the option count takes them from the front.
constexpr int kOptionOrder[] = {CHECK_geometry,       CHECK_edges,        CHECK_faces,
                                CHECK_edge_crossing,  CHECK_loops,        CHECK_vertex_on_face,
                                CHECK_self_intersect, CHECK_loop_layout,  CHECK_shells,
                                CHECK_small_edges,    CHECK_structure};
constexpr int kOptionCount = sizeof kOptionOrder / sizeof kOptionOrder[0];
constexpr int kMaxFaults = 3;
constexpr long kLogSize = 100;

bool harmless(int token) { return token == FAULT_benign_tolerance || token == FAULT_benign_mesh; }

// The host's title and text for each fault, and whether the fault counts.
struct FaultMessage {
  int fault, title, text, counts;
};
constexpr FaultMessage kMessages[] = {
    {FAULT_corrupt, 11711, 11712, 1},          {FAULT_missing_geometry, 11641, 11642, 1},
    {FAULT_edge_off_face, 11679, 11684, 1},    {FAULT_loop_self_crossing, 11705, 11706, 1},
    {FAULT_bad_loop, 11647, 11648, 1},         {FAULT_orientation, 11643, 11646, 1},
    {FAULT_benign_tolerance, 11719, 11720, 0}, {FAULT_benign_mesh, 11719, 11720, 0},
    {FAULT_open_shell, 11709, 11710, 1},       {FAULT_self_intersection, 11685, 11686, 1},
    {FAULT_edge_crossing, 11687, 11688, 1},    {13820, 11689, 11690, 1},
    {FAULT_small_edge, 11691, 11692, 1},       {FAULT_vertex_off_face, 11695, 11696, 1},
    {FAULT_degenerate_edge, 11697, 11698, 1},  {13824, 11699, 11700, 1},
    {13825, 11701, 11702, 1},                  {13828, 11713, 11714, 1},
    {13832, 11693, 11694, 1},                  {13835, 11715, 11716, 1},
    // The library's and the host's own conversion faults.
    {99901, 12106, 12106, 1},                  {99902, 12107, 12107, 1},
    {99903, 12108, 12108, 1},                  {99904, 12109, 12109, 1},
    {99905, 12111, 12111, 1},                  {99906, 12110, 12110, 1},
    {99999, 11723, 11721, 1},
};
constexpr FaultMessage kOtherFault = {0, 11703, 11704, 1};

}  // namespace

int gcBody_w::check(gcIntList_c* tokens, gcEntityList_c* entities, int optionCount) {
  int body = tag();
  if (body == 0) return 0;
  int nopts = optionCount >= 1 && optionCount <= kOptionCount ? optionCount : 0;
  int maxFaults = kMaxFaults, n = 0, ifail = 0;
  gcIntList_c faults;
  gcEntityList_c atFault, made;
  gc_kernelCall([&] {
    CHCKEN(&body, &maxFaults, &nopts, kOptionOrder, faults, atFault, made, &n, &ifail);
  });
  made.deleteAll();
  // A check that failed reports what the kernel counted (nothing).
  if (ifail != 0) n = 0;
  const int listed = faults.count() < n ? faults.count() : n;
  int count = n;
  for (int i = 0; i < listed; ++i) {
    const int token = faults.getAt(i);
    if (harmless(token)) {
      --count;
      continue;
    }
    if (entities) entities->add(atFault.getAt(i));
    if (tokens) tokens->add(token);
  }
  // The log takes the kernel's tokens as they came, harmless ones too, for
  // as many positions as faults count.
  setIgesErrorCount(count);
  for (long i = 0; i < getIgesErrorCount() && i < listed; ++i)
    setIgesErrorCode(i, faults.getAt(static_cast<int>(i)));
  // Checking for corrupt data alone, an edge off its face is no corruption.
  if (optionCount == 1)
    for (int i = 0; i < listed && count > 0 && i < count; ++i)
      if (faults.getAt(i) == FAULT_edge_off_face) --count;
  return count;
}

int gcBody_w::check() { return check(nullptr, nullptr, 0); }

int gcBody_w::checkDataCorruption() { return check(nullptr, nullptr, 1); }

int gcBody_w::getFaultMessage(int fault, CString* title, CString* text) {
  const FaultMessage* m = &kOtherFault;
  for (const FaultMessage& f : kMessages)
    if (f.fault == fault) m = &f;
  if (title) title->LoadString(static_cast<unsigned>(m->title));
  if (text) text->LoadString(static_cast<unsigned>(m->text));
  return m->counts;
}

void gcBody_w::dump(int) {}

void gcBody_w::dumpAllAttrib() {}
