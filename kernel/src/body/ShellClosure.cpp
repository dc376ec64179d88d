#include "kernel/src/body/ShellClosure.h"

#include <BRep_Tool.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Iterator.hxx>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace noxk {

namespace {

// Each use adds +1 (forward) or -1 (reversed) to its edge, keyed by the
// edge's shared data.
using Uses = std::vector<std::pair<const TopoDS_TShape*, int>>;

// The builder puts shells only in solids and compounds, faces in shells,
// wires in faces and edges in wires, so the walk goes down those links
// alone (an explorer at each level cost more than the check). Orientations
// are composed from the root, as an explorer composes them: a use whose
// composed orientation is neither forward nor reversed counts for nothing.
void addUses(const TopoDS_Shape& face, Uses& uses) {
  for (TopoDS_Iterator w(face, true, false); w.More(); w.Next()) {
    if (w.Value().ShapeType() != TopAbs_WIRE) continue;
    for (TopoDS_Iterator e(w.Value(), true, false); e.More(); e.Next()) {
      const TopoDS_Shape& edge = e.Value();
      const TopAbs_Orientation o = edge.Orientation();
      if (edge.ShapeType() != TopAbs_EDGE || (o != TopAbs_FORWARD && o != TopAbs_REVERSED))
        continue;
      if (BRep_Tool::Degenerated(TopoDS::Edge(edge))) continue;
      uses.emplace_back(edge.TShape().get(), o == TopAbs_FORWARD ? 1 : -1);
    }
  }
}

// Sorted by edge, every edge's uses must pass the test: true when each does.
template <class Test>
bool everyEdge(Uses& uses, Test passes) {
  std::sort(uses.begin(), uses.end(), [](const auto& a, const auto& b) {
    return std::less<const TopoDS_TShape*>()(a.first, b.first);
  });
  for (std::size_t i = 0; i < uses.size();) {
    int sum = 0;
    std::size_t j = i;
    for (; j < uses.size() && uses[j].first == uses[i].first; ++j) sum += uses[j].second;
    if (!passes(sum, j - i)) return false;
    i = j;
  }
  return true;
}

// Used as often one way as the other.
bool balanced(Uses& uses) {
  return everyEdge(uses, [](int sum, std::size_t) { return sum == 0; });
}

bool internalOrExternal(TopAbs_Orientation o) {
  return o == TopAbs_INTERNAL || o == TopAbs_EXTERNAL;
}

// The edges the shape uses, once per use, as OCCT's explorer of edges meets
// them: a use under an internal or external parent is internal or external
// itself, and is not counted.
void collectEdgeUses(const TopoDS_Shape& s, Uses& uses) {
  for (TopoDS_Iterator it(s, Standard_False, Standard_False); it.More(); it.Next()) {
    const TopoDS_Shape& c = it.Value();
    if (internalOrExternal(c.Orientation())) continue;
    const TopAbs_ShapeEnum type = c.ShapeType();
    if (type == TopAbs_EDGE) {
      if (!BRep_Tool::Degenerated(TopoDS::Edge(c))) uses.emplace_back(c.TShape().get(), 1);
    } else if (type < TopAbs_EDGE) {
      collectEdgeUses(c, uses);
    }
  }
}

bool shellsClose(const TopoDS_Shape& s, Uses& uses) {
  const TopAbs_ShapeEnum type = s.ShapeType();
  if (type == TopAbs_COMPOUND || type == TopAbs_COMPSOLID) {
    for (TopoDS_Iterator it(s, true, false); it.More(); it.Next())
      if (!shellsClose(it.Value(), uses)) return false;
    return true;
  }
  if (type != TopAbs_SOLID) return true;  // no solid lies below anything else
  for (TopoDS_Iterator sh(s, true, false); sh.More(); sh.Next()) {
    if (sh.Value().ShapeType() != TopAbs_SHELL) continue;
    uses.clear();
    for (TopoDS_Iterator f(sh.Value(), true, false); f.More(); f.Next())
      if (f.Value().ShapeType() == TopAbs_FACE) addUses(f.Value(), uses);
    if (!balanced(uses)) return false;
  }
  return true;
}

}  // namespace

bool solidShellsClose(const TopoDS_Shape& shape) {
  if (shape.IsNull()) return true;
  Uses uses;
  return shellsClose(shape, uses);
}

bool isClosedShell(const TopoDS_Shape& shell) {
  if (shell.IsNull()) return false;
  if (shell.ShapeType() != TopAbs_SHELL) return BRep_Tool::IsClosed(shell);
  Uses uses;
  collectEdgeUses(shell, uses);
  if (uses.empty()) return false;
  if (!everyEdge(uses, [](int, std::size_t count) { return count % 2 == 0; })) return false;
  return BRep_Tool::IsClosed(shell);
}

}  // namespace noxk
