// Fin queries: edge, loop, neighbours in the loop and round the edge, sense.
#include <TopoDS.hxx>

#include "kernel/src/body/TopolQuery.h"
#include "kernel/src/core/Entry.h"

namespace topol = noxk::topol;

namespace {

// Answers questions about a fin: its edge, its loop, its neighbours and its direction. Each entry
// point passes a small function to askFin, which checks the output, finds the fin and stores what
// the function returns. Neighbours come from two cyclic lists in the body's view, the fins of a
// loop and the fins of an edge.
const noxk::FinView& finOf(const topol::Sub& f) {
  return f.view().fins()[static_cast<std::size_t>(f.index)];
}

// The fin `step` places along the loop's cycle (1 next, -1 previous); the
// view lists a loop's fins in the order they run as the body has the face.
int stepInLoop(const topol::Sub& f, int step) {
  const noxk::FinView& fv = finOf(f);
  // A negative loop index marks a fin that belongs to no loop, so it has no neighbour and the
  // answer is 0.
  if (fv.loop < 0) return 0;
  const noxk::LoopView& loop = f.view().loops()[static_cast<std::size_t>(fv.loop)];
  const int n = static_cast<int>(loop.fins.size());
  // The remainder is taken twice because C++ gives a negative one for a negative operand. In a
  // loop of 4, stepping back from position 0 gives -1, then 3. A lone fin is its own neighbour.
  const int to = loop.fins[static_cast<std::size_t>(((fv.pos + step) % n + n) % n)];
  return f.tagAt(PK_CLASS_fin, to);
}

// The output is zeroed before the lookup, and answer runs only on a fin that was found.
template <class F>
int askFin(PK_ENTITY_t fin, PK_ENTITY_t* out, F&& answer) {
  if (!out) return KERR_null_argument;
  *out = 0;
  topol::Sub f;
  if (int code = topol::find(fin, PK_CLASS_fin, &f)) return code;
  *out = answer(f);
  return KERR_ok;
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_FIN_ask_edge(PK_ENTITY_t fin, PK_ENTITY_t* edge) {
  NOXK_PK_ENTRY("PK_FIN_ask_edge", true, [&]() -> int {
    return askFin(fin, edge,
                  [](const topol::Sub& f) { return f.tagAt(PK_CLASS_edge, finOf(f).edgeIndex); });
  });
}

PK_ERROR_code_t PK_FIN_ask_loop(PK_ENTITY_t fin, PK_ENTITY_t* loop) {
  NOXK_PK_ENTRY("PK_FIN_ask_loop", true, [&]() -> int {
    return askFin(fin, loop, [](const topol::Sub& f) {
      const int l = finOf(f).loop;
      return l < 0 ? 0 : f.tagAt(PK_CLASS_loop, l);
    });
  });
}

PK_ERROR_code_t PK_FIN_ask_next_in_loop(PK_ENTITY_t fin, PK_ENTITY_t* next) {
  NOXK_PK_ENTRY("PK_FIN_ask_next_in_loop", true, [&]() -> int {
    return askFin(fin, next, [](const topol::Sub& f) { return stepInLoop(f, 1); });
  });
}

PK_ERROR_code_t PK_FIN_ask_previous_in_loop(PK_ENTITY_t fin, PK_ENTITY_t* previous) {
  NOXK_PK_ENTRY("PK_FIN_ask_previous_in_loop", true, [&]() -> int {
    return askFin(fin, previous, [](const topol::Sub& f) { return stepInLoop(f, -1); });
  });
}

PK_ERROR_code_t PK_FIN_ask_next_of_edge(PK_ENTITY_t fin, PK_ENTITY_t* next) {
  NOXK_PK_ENTRY("PK_FIN_ask_next_of_edge", true, [&]() -> int {
    return askFin(fin, next, [&fin](const topol::Sub& f) {
      const std::vector<int>& ring = f.view().finsOfEdge(finOf(f).edgeIndex);
      const int n = static_cast<int>(ring.size());
      // The step wraps, so the last fin leads back to the first and an edge's only fin leads to
      // itself. A walk must stop when it meets its starting fin, not at 0.
      for (int i = 0; i < n; ++i)
        if (ring[static_cast<std::size_t>(i)] == f.index)
          return f.tagAt(PK_CLASS_fin, ring[static_cast<std::size_t>((i + 1) % n)]);
      return fin;
    });
  });
}

PK_ERROR_code_t PK_FIN_is_positive(PK_ENTITY_t fin, PK_LOGICAL_t* positive) {
  NOXK_PK_ENTRY("PK_FIN_is_positive", true, [&]() -> int {
    // A failed lookup also leaves 0, the same value as a fin against its edge, so the return code
    // must be read first.
    return askFin(fin, positive, [](const topol::Sub& f) {
      return finOf(f).edge.Orientation() == TopAbs_FORWARD ? 1 : 0;
    });
  });
}

PK_ERROR_code_t PK_FIN_ask_curve(PK_ENTITY_t fin, PK_ENTITY_t* curve) {
  NOXK_PK_ENTRY("PK_FIN_ask_curve", true, [&]() -> int {
    // Any valid fin gets 0 with success. OUGEEF accepts a fin and gives the curve of its edge.
    return askFin(fin, curve, [](const topol::Sub&) { return 0; });
  });
}

}  // extern "C"
