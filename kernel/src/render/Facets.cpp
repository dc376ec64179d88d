#include "kernel/src/render/Facets.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <IMeshTools_Parameters.hxx>
#include <Poly_Triangulation.hxx>
#include <TopoDS.hxx>
#include <gp_Vec.hxx>

#include <array>
#include <cmath>
#include <utility>

#include "kernel/api/pk_render.h"
#include "kernel/src/core/Memory.h"
#include "kernel/src/render/RenderAbort.h"
#include "kernel/src/render/TriangleStrips.h"

namespace noxk {

namespace {

constexpr int kSegFace = 2017, kSegFacet = 2016, kSegStrip = 2024, kSegBody = 2003;
// Facet and strip data codes by the vertex groups they carry: positions;
// positions, normals and surface parameters; the same and the two unit
// surface tangents along u and along v.
constexpr int kFacetPositions = 3007, kFacetNormals = 3016, kFacetExtra = 3019;
constexpr int kStripPositions = 3011, kStripNormals = 3018, kStripExtra = 3021;
// Without a tolerance of the caller's the mesh follows the body within this
// part of its size, and consecutive chords turn by at most this angle.
constexpr double kDefaultRelativeChord = 0.001;
constexpr double kDefaultAngle = 0.5;

IMeshTools_Parameters meshParameters(const TopoDS_Shape& shape, const RenderOptions& o) {
  double chord = o.haveSurfaceTol ? o.surfaceChord : o.haveCurveTol ? o.curveChord : 0.0;
  if (chord <= 0.0) {
    Bnd_Box box;
    BRepBndLib::Add(shape, box);
    chord = box.IsVoid() ? 0.01 : kDefaultRelativeChord * std::sqrt(box.SquareExtent());
  }
  IMeshTools_Parameters p;
  p.DeflectionInterior = chord;
  p.AngleInterior = o.haveSurfaceTol && o.surfaceAngle > 0.0 ? o.surfaceAngle : kDefaultAngle;
  // Edges are discretised once for both faces, with the curve tolerance.
  p.Deflection = o.haveCurveTol ? o.curveChord : chord;
  p.Angle = o.haveCurveTol && o.curveAngle > 0.0 ? o.curveAngle : p.AngleInterior;
  p.InParallel = Standard_False;
  return p;
}

// The unit direction of v, or the fallback where v has no length.
gp_Dir unitOr(const gp_Vec& v, const gp_Dir& fallback) {
  return v.Magnitude() > 1e-300 ? gp_Dir(v) : fallback;
}

// Per node of a face's mesh: the position, and when asked the unit normal
// pointing out of the material, the surface parameters and the unit
// tangents along u and v.
struct FaceNodes {
  std::vector<gp_Pnt> pos;
  std::vector<gp_Dir> nor, du, dv;
  std::vector<gp_Pnt2d> uv;
};

void nodesOf(const TopoDS_Face& face, const Poly_Triangulation& tri, const gp_Trsf& t,
             bool normals, FaceNodes* out) {
  const bool reversed = face.Orientation() == TopAbs_REVERSED;
  const std::size_t nn = static_cast<std::size_t>(tri.NbNodes()) + 1;
  out->pos.assign(nn, gp_Pnt());
  for (int i = 1; i <= tri.NbNodes(); ++i)
    out->pos[static_cast<std::size_t>(i)] = tri.Node(i).Transformed(t);
  if (!normals) return;
  out->nor.assign(nn, gp_Dir(0, 0, 1));
  out->du.assign(nn, gp_Dir(1, 0, 0));
  out->dv.assign(nn, gp_Dir(0, 1, 0));
  out->uv.assign(nn, gp_Pnt2d(0, 0));
  // The surface's own normal at each node's parameters; where it has none
  // (a pole) the mean of the node's triangle normals stands in. The adaptor
  // already places the surface where the face is.
  BRepAdaptor_Surface surf(face, Standard_False);
  std::vector<gp_Vec> mean(nn, gp_Vec(0, 0, 0));
  for (int k = 1; k <= tri.NbTriangles(); ++k) {
    int a, b, c;
    tri.Triangle(k).Get(a, b, c);
    const gp_Vec n = gp_Vec(out->pos[a], out->pos[b]).Crossed(gp_Vec(out->pos[a], out->pos[c]));
    mean[a] += n;
    mean[b] += n;
    mean[c] += n;
  }
  for (int i = 1; i <= tri.NbNodes(); ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const gp_Pnt2d p = tri.HasUVNodes() ? tri.UVNode(i) : gp_Pnt2d(0, 0);
    out->uv[k] = p;
    gp_Pnt at;
    gp_Vec du, dv;
    surf.D1(p.X(), p.Y(), at, du, dv);
    gp_Vec n = du.Crossed(dv);
    if (n.Magnitude() <= 1e-12) n = mean[k];
    if (reversed) n.Reverse();
    out->nor[k] = unitOr(n, gp_Dir(0, 0, 1));
    out->du[k] = unitOr(du, gp_Dir(1, 0, 0));
    out->dv[k] = unitOr(dv, gp_Dir(0, 1, 0));
  }
}

// The vertex data of the nodes in order: each group holds three doubles per
// vertex, the groups one after another.
void putVertices(const FaceNodes& f, const std::vector<int>& nodes, int groups,
                 std::vector<double>* geom) {
  const std::size_t n = nodes.size();
  geom->assign(3 * n * static_cast<std::size_t>(groups), 0.0);
  auto put = [&](int group, std::size_t j, double x, double y, double z) {
    double* g = geom->data() + 3 * (static_cast<std::size_t>(group) * n + j);
    g[0] = x;
    g[1] = y;
    g[2] = z;
  };
  for (std::size_t j = 0; j < n; ++j) {
    const std::size_t v = static_cast<std::size_t>(nodes[j]);
    put(0, j, f.pos[v].X(), f.pos[v].Y(), f.pos[v].Z());
    if (groups < 3) continue;
    put(1, j, f.nor[v].X(), f.nor[v].Y(), f.nor[v].Z());
    put(2, j, f.uv[v].X(), f.uv[v].Y(), 0.0);
    if (groups < 5) continue;
    put(3, j, f.du[v].X(), f.du[v].Y(), f.du[v].Z());
    put(4, j, f.dv[v].X(), f.dv[v].Y(), f.dv[v].Z());
  }
}

struct FacetForm {
  bool normals = false;  // option 36
  bool extra = false;    // option 45, with 36
  bool strips = false;   // option 31
  int stripMax = 256;    // option 42
};

// One face's triangles, turned to run counter-clockwise seen from outside,
// as facet segments or, when asked, as strips.
void sendFace(const RenderFace& rf, const FacetForm& form, SegmentStream& out) {
  const TopoDS_Face& face = TopoDS::Face(rf.face);
  TopLoc_Location loc;
  const Handle(Poly_Triangulation)& tri = BRep_Tool::Triangulation(face, loc);
  out.open(kSegFace, rf.tag);
  if (tri.IsNull() || tri->NbTriangles() == 0) {
    out.close(kSegFace, rf.tag);
    return;
  }
  FaceNodes nodes;
  nodesOf(face, *tri, loc.Transformation(), form.normals, &nodes);
  // OCCT's triangles turn with the surface; a reversed face turns them
  // round so that they run counter-clockwise seen from outside.
  const bool reversed = face.Orientation() == TopAbs_REVERSED;
  std::vector<std::array<int, 3>> triangles(static_cast<std::size_t>(tri->NbTriangles()));
  for (int k = 1; k <= tri->NbTriangles(); ++k) {
    std::array<int, 3>& v = triangles[static_cast<std::size_t>(k - 1)];
    tri->Triangle(k).Get(v[0], v[1], v[2]);
    if (reversed) std::swap(v[1], v[2]);
  }
  const int groups = !form.normals ? 1 : form.extra ? 5 : 3;
  std::vector<double> geom;
  if (form.strips) {
    const int code = groups == 1 ? kStripPositions : groups == 3 ? kStripNormals : kStripExtra;
    for (const std::vector<int>& strip : stripTriangles(triangles, form.stripMax)) {
      putVertices(nodes, strip, groups, &geom);
      const int n = static_cast<int>(strip.size());
      out.segment(kSegStrip, rf.tag, geom, n * groups, {0, code, n});
    }
  } else {
    const int code = groups == 1 ? kFacetPositions : groups == 3 ? kFacetNormals : kFacetExtra;
    for (const std::array<int, 3>& v : triangles) {
      putVertices(nodes, {v[0], v[1], v[2]}, groups, &geom);
      out.segment(kSegFacet, rf.tag, geom, 3 * groups, {0, code});
    }
  }
  out.close(kSegFace, rf.tag);
}

}  // namespace

int sendFacets(const std::vector<RenderBody>& bodies, const RenderOptions& o,
               SegmentStream& out) {
  FacetForm form;
  form.normals = o.has(RROPT_facet_normals);
  form.extra = form.normals && o.has(RROPT_facet_extra);
  form.strips = o.has(RROPT_facet_strips);
  form.stripMax = o.stripMax;
  for (const RenderBody& b : bodies) {
    Handle(RenderBreak) brk = new RenderBreak;
    BRepMesh_IncrementalMesh mesh(b.shape, meshParameters(b.shape, o), brk->Start());
    checkRenderAbort();
    if (!mesh.IsDone()) return KERR_geometry_failure;
  }
  for (const RenderBody& b : bodies) {
    out.open(kSegBody, b.tag);
    for (const RenderFace& f : b.faces) {
      checkRenderAbort();
      sendFace(f, form, out);
    }
    out.close(kSegBody, b.tag);
  }
  return KERR_ok;
}

}  // namespace noxk
