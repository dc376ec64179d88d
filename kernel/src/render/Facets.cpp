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

#include <cmath>

#include "kernel/api/pk_render.h"
#include "kernel/src/core/Memory.h"
#include "kernel/src/render/RenderAbort.h"

namespace noxk {

namespace {

constexpr int kSegFace = 2017, kSegFacet = 2016, kSegBody = 2003;
constexpr int kCodePositions = 3007, kCodeNormals = 3016;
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

// One face's triangles as facet segments: positions, and with normals the
// unit normal pointing out of the material and (u, v, 0).
void sendFace(const RenderFace& rf, bool normals, SegmentStream& out) {
  const TopoDS_Face& face = TopoDS::Face(rf.face);
  TopLoc_Location loc;
  const Handle(Poly_Triangulation)& tri = BRep_Tool::Triangulation(face, loc);
  out.open(kSegFace, rf.tag);
  if (tri.IsNull() || tri->NbTriangles() == 0) {
    out.close(kSegFace, rf.tag);
    return;
  }
  const bool reversed = face.Orientation() == TopAbs_REVERSED;
  const gp_Trsf& t = loc.Transformation();
  const int nn = tri->NbNodes();
  std::vector<gp_Pnt> pos(static_cast<std::size_t>(nn) + 1);
  std::vector<gp_Dir> nor(static_cast<std::size_t>(nn) + 1);
  std::vector<gp_Pnt2d> uv(static_cast<std::size_t>(nn) + 1);
  for (int i = 1; i <= nn; ++i) pos[static_cast<std::size_t>(i)] = tri->Node(i).Transformed(t);
  if (normals) {
    // The surface's own normal at each node's parameters; where it has none
    // (a pole) the mean of the node's triangle normals stands in.
    BRepAdaptor_Surface surf(face, Standard_False);
    std::vector<gp_Vec> mean(static_cast<std::size_t>(nn) + 1, gp_Vec(0, 0, 0));
    for (int k = 1; k <= tri->NbTriangles(); ++k) {
      int a, b, c;
      tri->Triangle(k).Get(a, b, c);
      const gp_Vec n = gp_Vec(pos[a], pos[b]).Crossed(gp_Vec(pos[a], pos[c]));
      mean[a] += n;
      mean[b] += n;
      mean[c] += n;
    }
    for (int i = 1; i <= nn; ++i) {
      const gp_Pnt2d p = tri->HasUVNodes() ? tri->UVNode(i) : gp_Pnt2d(0, 0);
      uv[static_cast<std::size_t>(i)] = p;
      gp_Pnt at;
      gp_Vec du, dv;
      surf.D1(p.X(), p.Y(), at, du, dv);
      gp_Vec n = du.Crossed(dv);
      if (reversed) n.Reverse();
      if (n.Magnitude() <= 1e-12) {
        n = mean[static_cast<std::size_t>(i)];
        if (reversed) n.Reverse();
      }
      nor[static_cast<std::size_t>(i)] = n.Magnitude() > 1e-300 ? gp_Dir(n) : gp_Dir(0, 0, 1);
    }
  }
  const std::vector<int> words = {0, normals ? kCodeNormals : kCodePositions};
  const int groups = normals ? 3 : 1;
  std::vector<double> geom(static_cast<std::size_t>(9 * groups));
  for (int k = 1; k <= tri->NbTriangles(); ++k) {
    int v[3];
    tri->Triangle(k).Get(v[0], v[1], v[2]);
    // OCCT's triangles turn with the surface; a reversed face turns them
    // round so that they run counter-clockwise seen from outside.
    if (reversed) std::swap(v[1], v[2]);
    for (int j = 0; j < 3; ++j) {
      const std::size_t n = static_cast<std::size_t>(v[j]);
      const gp_Pnt& p = pos[n];
      geom[3 * j] = p.X();
      geom[3 * j + 1] = p.Y();
      geom[3 * j + 2] = p.Z();
      if (!normals) continue;
      geom[9 + 3 * j] = nor[n].X();
      geom[9 + 3 * j + 1] = nor[n].Y();
      geom[9 + 3 * j + 2] = nor[n].Z();
      geom[18 + 3 * j] = uv[n].X();
      geom[18 + 3 * j + 1] = uv[n].Y();
      geom[18 + 3 * j + 2] = 0.0;
    }
    out.segment(kSegFacet, rf.tag, geom, 3 * groups, words);
  }
  out.close(kSegFace, rf.tag);
}

}  // namespace

int sendFacets(const std::vector<RenderBody>& bodies, const RenderOptions& o,
               SegmentStream& out) {
  const bool normals = o.has(RROPT_facet_normals);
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
      sendFace(f, normals, out);
    }
    out.close(kSegBody, b.tag);
  }
  return KERR_ok;
}

}  // namespace noxk
