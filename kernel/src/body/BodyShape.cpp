// What a body's shape is made of: its kind, and its connected lumps.
#include "kernel/src/body/BodyShape.h"

#include <BRep_Builder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_DataMapOfShapeInteger.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Compound.hxx>
#include <algorithm>
#include <numeric>

#include "kernel/api/nox_tokens.h"

namespace noxk {

namespace {

// What a shape holds outside what would own it: solids anywhere, faces
// outside solids, edges outside faces, uses of vertices outside edges. One
// walk that stops at edges answers all four (as explorers of faces avoiding
// solids, edges avoiding faces and vertices avoiding edges would, the shape
// itself included).
using Content = ShapeContent;

// The flags go down by value, so a solid or face marks only what lies below it, not its siblings.
// Vertices are counted by use: one vertex listed twice outside edges counts as 2.
void walkContent(const TopoDS_Shape& s, bool inSolid, bool inFace, Content& c) {
  switch (s.ShapeType()) {
    case TopAbs_SOLID:
      c.solids = true;
      inSolid = true;
      break;
    case TopAbs_FACE:
      c.freeFaces = c.freeFaces || !inSolid;
      inFace = true;
      break;
    case TopAbs_EDGE:
      c.freeEdges = c.freeEdges || !inFace;
      return;
    case TopAbs_VERTEX:
      ++c.freeVertices;
      return;
    default:
      break;
  }
  for (TopoDS_Iterator it(s); it.More(); it.Next()) walkContent(it.Value(), inSolid, inFace, c);
}

// A solid beside a loose edge is general. So is a shape with nothing in it, or with two lone
// vertex uses: freeVertices is then 0 or 2, and only exactly 1 makes a minimum body.
int kindOf(const Content& c) {
  const bool freeFaces = c.freeFaces, freeEdges = c.freeEdges;
  const int freeVertices = c.freeVertices;
  if (c.solids)
    return (freeFaces || freeEdges || freeVertices) ? TOKEN_BODY_general : TOKEN_BODY_solid;
  if (freeFaces) return (freeEdges || freeVertices) ? TOKEN_BODY_general : TOKEN_BODY_sheet;
  if (freeEdges) return freeVertices ? TOKEN_BODY_general : TOKEN_BODY_wire;
  return freeVertices == 1 ? TOKEN_BODY_minimum : TOKEN_BODY_general;
}

}  // namespace

int classifyBody(const TopoDS_Shape& shape) {
  // A null shape has no type for walkContent to switch on.
  if (shape.IsNull()) return TOKEN_BODY_general;
  Content c;
  walkContent(shape, false, false, c);
  return kindOf(c);
}

int classifyBody(TopologyView& view) {
  if (view.shape().IsNull()) return TOKEN_BODY_general;
  Content c;
  // content() is asked only once the view is mapped, and c counts only when it returns true; the
  // fallback walk fills a Content of its own.
  return view.isMapped() && view.content(&c) ? kindOf(c) : classifyBody(view.shape());
}

namespace {

// The top-level pieces of a result: solids, then shells, faces, edges and
// vertices that nothing bigger holds.
std::vector<TopoDS_Shape> itemsOf(const TopoDS_Shape& result) {
  std::vector<TopoDS_Shape> items;
  // Each level skips what lies inside the second type, so a solid's shells are not listed again as
  // pieces; TopAbs_SHAPE skips nothing.
  const std::pair<TopAbs_ShapeEnum, TopAbs_ShapeEnum> levels[] = {{TopAbs_SOLID, TopAbs_SHAPE},
                                                                  {TopAbs_SHELL, TopAbs_SOLID},
                                                                  {TopAbs_FACE, TopAbs_SHELL},
                                                                  {TopAbs_EDGE, TopAbs_FACE},
                                                                  {TopAbs_VERTEX, TopAbs_EDGE}};
  for (const auto& level : levels)
    for (TopExp_Explorer ex(result, level.first, level.second); ex.More(); ex.Next())
      items.push_back(ex.Current());
  return items;
}

// This ends because each link made in connectedLumps points to a lower index, and a group's root
// points to itself.
int root(std::vector<int>& parent, int i) {
  while (parent[static_cast<std::size_t>(i)] != i) i = parent[static_cast<std::size_t>(i)];
  return i;
}

}  // namespace

std::vector<TopoDS_Shape> connectedLumps(const TopoDS_Shape& result) {
  std::vector<TopoDS_Shape> items = itemsOf(result);
  std::vector<int> parent(items.size());
  std::iota(parent.begin(), parent.end(), 0);
  // The map compares by IsSame, so an edge met reversed in a neighbouring piece still counts as
  // shared; pieces that touch in space without common topology stay apart.
  TopTools_DataMapOfShapeInteger seen;
  for (std::size_t i = 0; i < items.size(); ++i)
    for (TopAbs_ShapeEnum type : {TopAbs_EDGE, TopAbs_VERTEX})
      for (TopExp_Explorer ex(items[i], type); ex.More(); ex.Next()) {
        if (const int* other = seen.Seek(ex.Current())) {
          int a = root(parent, static_cast<int>(i)), b = root(parent, *other);
          // The lower root wins, so a group's root is its first piece. If piece 2 shares an edge
          // with 0 and a vertex with 1, parent[2] becomes 0, then parent[1] becomes 0: one lump.
          if (a != b) parent[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
        } else {
          seen.Bind(ex.Current(), static_cast<int>(i));
        }
      }
  std::vector<std::vector<TopoDS_Shape>> groups;
  std::vector<int> groupOf(items.size(), -1);
  for (std::size_t i = 0; i < items.size(); ++i) {
    int r = root(parent, static_cast<int>(i));
    // The root is met before the rest of its group, so groups are numbered in the order of their
    // first pieces.
    if (groupOf[static_cast<std::size_t>(r)] < 0) {
      groupOf[static_cast<std::size_t>(r)] = static_cast<int>(groups.size());
      groups.emplace_back();
    }
    groups[static_cast<std::size_t>(groupOf[static_cast<std::size_t>(r)])].push_back(items[i]);
  }
  std::vector<TopoDS_Shape> lumps;
  BRep_Builder b;
  for (auto& g : groups) {
    if (g.size() == 1) {
      lumps.push_back(g[0]);
      continue;
    }
    TopoDS_Compound c;
    b.MakeCompound(c);
    for (const TopoDS_Shape& s : g) b.Add(c, s);
    lumps.push_back(c);
  }
  return lumps;
}

}  // namespace noxk
