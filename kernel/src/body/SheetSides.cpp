#include "kernel/src/body/SheetSides.h"

#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomLProp_SLProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_DataMapOfShapeInteger.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "kernel/api/nox_tokens.h"
#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/BodyShape.h"
#include "kernel/src/body/Boolean.h"
#include "kernel/src/body/SeamSplits.h"

namespace noxk {

namespace {

// A point inside the face (not on its boundary): the middle of its
// parameter box when that lies in the face, else the first of a grid that
// does. False for a face without surface or without such a point.
bool pointInFace(const TopoDS_Face& face, gp_Pnt* p) {
  Handle(Geom_Surface) g = BRep_Tool::Surface(face);
  if (g.IsNull()) return false;
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  const double tol = BRep_Tool::Tolerance(face);
  BRepClass_FaceClassifier c;
  constexpr int kGrid = 9;
  for (int k = -1; k < kGrid * kGrid; ++k) {
    double fu = 0.5, fv = 0.5;
    if (k >= 0) {
      fu = (k % kGrid + 0.5) / kGrid;
      fv = (k / kGrid + 0.5) / kGrid;
    }
    gp_Pnt2d uv(u0 + fu * (u1 - u0), v0 + fv * (v1 - v0));
    c.Perform(face, uv, tol);
    if (c.State() == TopAbs_IN) {
      *p = g->Value(uv.X(), uv.Y());
      return true;
    }
  }
  return false;
}

// The sheet's oriented normal at the point of the face nearest to foot.
bool normalAt(const TopoDS_Face& face, const gp_Pnt& foot, gp_Dir* n) {
  Handle(Geom_Surface) g = BRep_Tool::Surface(face);
  if (g.IsNull()) return false;
  GeomAPI_ProjectPointOnSurf proj(foot, g);
  if (!proj.IsDone() || proj.NbPoints() == 0) return false;
  double u = 0, v = 0;
  proj.LowerDistanceParameters(u, v);
  GeomLProp_SLProps props(g, u, v, 1, 1e-9);
  if (!props.IsNormalDefined()) return false;
  *n = props.Normal();
  if (face.Orientation() == TopAbs_REVERSED) n->Reverse();
  return true;
}

// How far the point lies in front of the sheet (negative: behind), 0 when
// it cannot be told.
double signedOffset(const TopoDS_Shape& sheet, const gp_Pnt& p) {
  BRepExtrema_DistShapeShape dist(BRepBuilderAPI_MakeVertex(p).Vertex(), sheet);
  if (!dist.IsDone() || dist.NbSolution() == 0) return 0.0;
  const gp_Pnt foot = dist.PointOnShape2(1);
  const TopoDS_Shape support = dist.SupportOnShape2(1);
  // The support as the sheet holds it (its orientation), or the first face
  // of the sheet at an edge or vertex support.
  TopoDS_Face face;
  for (TopExp_Explorer ex(sheet, TopAbs_FACE); ex.More() && face.IsNull(); ex.Next()) {
    if (ex.Current().IsSame(support)) {
      face = TopoDS::Face(ex.Current());
      break;
    }
    if (support.ShapeType() != TopAbs_FACE)
      for (TopExp_Explorer sub(ex.Current(), support.ShapeType()); sub.More(); sub.Next())
        if (sub.Current().IsSame(support)) {
          face = TopoDS::Face(ex.Current());
          break;
        }
  }
  gp_Dir n;
  if (face.IsNull() || !normalAt(face, foot, &n)) return 0.0;
  return gp_Vec(foot, p).Dot(gp_Vec(n));
}

// The side a piece lies on: that of its face point farthest from the sheet
// along the normal (a face touching the sheet tells nothing).
int sideOfPiece(const TopoDS_Shape& piece, const TopoDS_Shape& sheet) {
  double best = 0.0;
  for (TopExp_Explorer ex(piece, TopAbs_FACE); ex.More(); ex.Next()) {
    gp_Pnt p;
    if (!pointInFace(TopoDS::Face(ex.Current()), &p)) continue;
    const double d = signedOffset(sheet, p);
    if (std::fabs(d) > std::fabs(best)) best = d;
  }
  return best < 0.0 ? kSideBack : kSideFront;
}

int root(std::vector<int>& parent, int i) {
  while (parent[static_cast<std::size_t>(i)] != i)
    i = parent[static_cast<std::size_t>(i)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
  return i;
}

}  // namespace

int sideOfPoint(const TopoDS_Shape& sheet, const gp_Pnt& p, double* distance) {
  const double d = signedOffset(sheet, p);
  if (distance) *distance = std::fabs(d);
  return d < 0.0 ? kSideBack : kSideFront;
}

int planSheetSplit(Session& s, int targetTag, const TopoDS_Shape& sheet, bool merge, int keepSides,
                   SheetSplit* out) {
  int code = 0;
  BodyPayload* target = findBody(s, targetTag, &code);
  if (!target) return code;
  if (target->kind == TOKEN_BODY_minimum || target->kind == TOKEN_BODY_wire)
    return KERR_boolean_arguments;
  TopoDS_Shape result;
  Handle(BRepTools_History) history;
  code = splitBySheets(target->shape, {sheet}, merge, &result, &history);
  if (code != KERR_ok) return code;
  if (!merge) result = mergeSeamSplits({target}, result, history);

  // A cut sheet falls apart along the cut: its faces go together only
  // across edges whose faces lie on one side.
  std::vector<TopoDS_Shape> pieces;
  std::vector<int> sides;
  for (TopExp_Explorer ex(result, TopAbs_SOLID); ex.More(); ex.Next()) {
    pieces.push_back(ex.Current());
    sides.push_back(sideOfPiece(ex.Current(), sheet));
  }
  std::vector<TopoDS_Shape> faces;
  for (TopExp_Explorer ex(result, TopAbs_FACE, TopAbs_SOLID); ex.More(); ex.Next())
    faces.push_back(ex.Current());
  if (!faces.empty()) {
    std::vector<int> faceSide(faces.size());
    std::vector<int> parent(faces.size());
    std::iota(parent.begin(), parent.end(), 0);
    TopTools_DataMapOfShapeInteger edgeFace;
    for (std::size_t i = 0; i < faces.size(); ++i) {
      faceSide[i] = sideOfPiece(faces[i], sheet);
      for (TopExp_Explorer ex(faces[i], TopAbs_EDGE); ex.More(); ex.Next()) {
        if (const int* other = edgeFace.Seek(ex.Current())) {
          if (faceSide[static_cast<std::size_t>(*other)] != faceSide[i]) continue;
          int a = root(parent, static_cast<int>(i)), c = root(parent, *other);
          if (a != c) parent[static_cast<std::size_t>(std::max(a, c))] = std::min(a, c);
        } else {
          edgeFace.Bind(ex.Current(), static_cast<int>(i));
        }
      }
    }
    BRep_Builder b;
    std::vector<int> groupOf(faces.size(), -1);
    std::vector<TopoDS_Compound> groups;
    for (std::size_t i = 0; i < faces.size(); ++i) {
      int r = root(parent, static_cast<int>(i));
      if (groupOf[static_cast<std::size_t>(r)] < 0) {
        groupOf[static_cast<std::size_t>(r)] = static_cast<int>(groups.size());
        groups.emplace_back();
        b.MakeCompound(groups.back());
        sides.push_back(faceSide[i]);
      }
      b.Add(groups[static_cast<std::size_t>(groupOf[static_cast<std::size_t>(r)])], faces[i]);
    }
    for (const TopoDS_Compound& g : groups) pieces.push_back(asSheet(g));
  }

  std::vector<TopoDS_Shape> kept;
  std::vector<int> keptSides;
  for (std::size_t i = 0; i < pieces.size(); ++i)
    if (sides[i] & keepSides) {
      kept.push_back(pieces[i]);
      keptSides.push_back(sides[i]);
    }
  if (!kept.empty()) {
    const int keep = targetLump(*target, kept, history);
    std::rotate(kept.begin(), kept.begin() + keep, kept.begin() + keep + 1);
    std::rotate(keptSides.begin(), keptSides.begin() + keep, keptSides.begin() + keep + 1);
  }
  if (s.param(KPARAM_check_bodies) == 1)
    for (const TopoDS_Shape& piece : kept)
      if (!BRepCheck_Analyzer(piece).IsValid()) return KERR_boolean_bad_result;
  out->plan.inputs.assign(1, targetTag);
  out->plan.pieces = std::move(kept);
  out->plan.keep = 0;
  out->plan.history = history;
  out->side = std::move(keptSides);
  return KERR_ok;
}

}  // namespace noxk
