#include "kernel/src/body/ShellClosure.h"

#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace noxk {

bool solidShellsClose(const TopoDS_Shape& shape) {
  // Each use adds +1 (forward) or -1 (reversed) to its edge; sorted by the
  // edge's shared data, every edge must come to 0.
  std::vector<std::pair<const TopoDS_TShape*, int>> uses;
  for (TopExp_Explorer so(shape, TopAbs_SOLID); so.More(); so.Next())
    for (TopExp_Explorer sh(so.Current(), TopAbs_SHELL); sh.More(); sh.Next()) {
      uses.clear();
      for (TopExp_Explorer ex(sh.Current(), TopAbs_EDGE); ex.More(); ex.Next()) {
        const TopAbs_Orientation o = ex.Current().Orientation();
        if (o != TopAbs_FORWARD && o != TopAbs_REVERSED) continue;
        if (BRep_Tool::Degenerated(TopoDS::Edge(ex.Current()))) continue;
        uses.emplace_back(ex.Current().TShape().get(), o == TopAbs_FORWARD ? 1 : -1);
      }
      std::sort(uses.begin(), uses.end(), [](const auto& a, const auto& b) {
        return std::less<const TopoDS_TShape*>()(a.first, b.first);
      });
      for (std::size_t i = 0; i < uses.size();) {
        int sum = 0;
        std::size_t j = i;
        for (; j < uses.size() && uses[j].first == uses[i].first; ++j) sum += uses[j].second;
        if (sum != 0) return false;
        i = j;
      }
    }
  return true;
}

}  // namespace noxk
