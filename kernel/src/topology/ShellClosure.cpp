#include "kernel/src/topology/ShellClosure.h"

#include <BRep_TEdge.hxx>
#include <BRep_Tool.hxx>
#include <TopoDS_Iterator.hxx>

#include <algorithm>
#include <vector>

namespace noxk {

namespace {

bool internalOrExternal(TopAbs_Orientation o) {
  return o == TopAbs_INTERNAL || o == TopAbs_EXTERNAL;
}

// The edges the shape uses, once per use, as OCCT's explorer of edges meets
// them: a use under an internal or external parent is internal or external
// itself, and is not counted.
void collectEdgeUses(const TopoDS_Shape& s, std::vector<const TopoDS_TShape*>& uses) {
  for (TopoDS_Iterator it(s, Standard_False, Standard_False); it.More(); it.Next()) {
    const TopoDS_Shape& c = it.Value();
    if (internalOrExternal(c.Orientation())) continue;
    const TopAbs_ShapeEnum type = c.ShapeType();
    if (type == TopAbs_EDGE) {
      if (!static_cast<const BRep_TEdge*>(c.TShape().get())->Degenerated())
        uses.push_back(c.TShape().get());
    } else if (type < TopAbs_EDGE) {
      collectEdgeUses(c, uses);
    }
  }
}

}  // namespace

bool isClosedShell(const TopoDS_Shape& shell) {
  if (shell.IsNull()) return false;
  if (shell.ShapeType() != TopAbs_SHELL) return BRep_Tool::IsClosed(shell);
  std::vector<const TopoDS_TShape*> uses;
  collectEdgeUses(shell, uses);
  if (uses.empty()) return false;
  std::sort(uses.begin(), uses.end());
  for (std::size_t i = 0; i < uses.size();) {
    std::size_t j = i + 1;
    while (j < uses.size() && uses[j] == uses[i]) ++j;
    if ((j - i) % 2 != 0) return false;
    i = j;
  }
  return BRep_Tool::IsClosed(shell);
}

}  // namespace noxk
