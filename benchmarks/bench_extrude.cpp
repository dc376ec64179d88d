// The demo part through the library's extrusion feature beside the same
// modelling in plain OCCT: a rounded-rectangle plate, a boss, five holes
// through all. The library decides each depth from its end condition and
// ends the swept bodies at their faces; plain OCCT is given the depths.
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <GProp_GProps.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <benchmark/benchmark.h>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>
#include <gp_Pln.hxx>

#include <cmath>

#include "brep/gcBody_w.h"
#include "demo_part.h"
#include "session/gcSession.h"

namespace {

// Times building one part in two ways and checks every result by its volume. Both ways take their
// dimensions from this one object: buildDemoPart goes through the library, occtPart through prisms
// and Booleans. In occtPart, each Boolean result goes through unify before it is used further. The
// check against demoPartVolume runs with the clock stopped, so only the modelling counts.
const DemoPartSizes kSizes;

void startEngine() {
  static bool started = false;
  if (!started) gc_StartEngine(0, 0, 0);
  started = true;
}

// Merges neighbouring faces that lie on one surface and edges that lie on one curve. occtPart
// depends on this: without it the bottom of the block would stay in several pieces, and its search
// would keep just one of them.
TopoDS_Shape unify(const TopoDS_Shape& s) {
  ShapeUpgrade_UnifySameDomain u(s, Standard_True, Standard_True, Standard_False);
  u.Build();
  return u.Shape();
}

// The first shape is the only argument and all tools go into a single Boolean. The tools may
// overlap one another, as the slab and the posts do.
TopoDS_Shape fuse(const TopoDS_Shape& a, const TopTools_ListOfShape& tools) {
  BRepAlgoAPI_Fuse f;
  TopTools_ListOfShape args;
  args.Append(a);
  f.SetArguments(args);
  f.SetTools(tools);
  f.Build();
  return unify(f.Shape());
}

TopoDS_Face disc(const gp_Pnt& centre, double r) {
  // The circle lies in the plane z = centre.Z(). Its wire is flat, so MakeFace finds the plane by
  // itself.
  gp_Circ c(gp_Ax2(centre, gp::DZ()), r);
  return BRepBuilderAPI_MakeFace(BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(c)));
}

// The same part: the region from the same slabs and posts, its bottom face
// swept, the boss and the holes swept by their known depths.
TopoDS_Shape occtPart(const DemoPartSizes& s) {
  const double l = s.length, w = s.width, r = s.corner;
  // Two crossed slabs and four corner posts make the rounded rectangle. With l = 100, w = 60 and r
  // = 10, the slabs are 80 x 60 and 100 x 40, and the posts stand at x = ±40, y = ±20.
  TopoDS_Shape core = BRepPrimAPI_MakeBox(gp_Pnt(-(l - 2 * r) / 2, -w / 2, 0), l - 2 * r, w, 1);
  TopTools_ListOfShape tools;
  tools.Append(BRepPrimAPI_MakeBox(gp_Pnt(-l / 2, -(w - 2 * r) / 2, 0), l, w - 2 * r, 1));
  for (int sx : {-1, 1})
    for (int sy : {-1, 1})
      tools.Append(BRepPrimAPI_MakeCylinder(
          gp_Ax2(gp_Pnt(sx * (l / 2 - r), sy * (w / 2 - r), 0), gp::DZ()), r, 1));
  TopoDS_Shape block = fuse(core, tools);
  TopoDS_Face bottom;
  for (TopExp_Explorer e(block, TopAbs_FACE); e.More(); e.Next()) {
    GProp_GProps g;
    BRepGProp::SurfaceProperties(e.Current(), g);
    // The block is 1 high, so the centre of mass is at z = 0 for the bottom face, 0.5 for the
    // sides and 1 for the top.
    if (std::abs(g.CentreOfMass().Z()) < 1e-9) bottom = TopoDS::Face(e.Current());
  }
  TopoDS_Shape plate = BRepPrimAPI_MakePrism(bottom, gp_Vec(0, 0, s.thickness));
  TopTools_ListOfShape boss;
  // The disc starts at the top of the boss and is swept down, so the boss ends exactly on the
  // plate's upper face.
  boss.Append(BRepPrimAPI_MakePrism(disc(gp_Pnt(s.bossX, 0, s.thickness + s.bossHeight),
                                         s.bossRadius),
                                    gp_Vec(0, 0, -s.bossHeight)));
  TopoDS_Shape part = fuse(plate, boss);
  TopTools_ListOfShape holes;
  // The row is centred on x = 0: five holes at pitch 20 stand at -40, -20, 0, 20 and 40. Each
  // sweep reaches the height of the boss, so a hole beneath it goes through as well.
  for (int i = 0; i < s.holes; ++i)
    holes.Append(BRepPrimAPI_MakePrism(
        disc(gp_Pnt(-s.holePitch * (s.holes - 1) / 2 + s.holePitch * i, 0, 0), s.holeRadius),
        gp_Vec(0, 0, s.thickness + s.bossHeight)));
  BRepAlgoAPI_Cut cut;
  TopTools_ListOfShape args;
  args.Append(part);
  cut.SetArguments(args);
  cut.SetTools(holes);
  cut.Build();
  return unify(cut.Shape());
}

double volumeOf(const TopoDS_Shape& s) {
  GProp_GProps g;
  BRepGProp::VolumeProperties(s, g);
  // With the default density of 1, the mass is the volume.
  return g.Mass();
}

void BM_LibraryDemoPart(benchmark::State& state) {
  startEngine();
  const double expected = demoPartVolume(kSizes);
  for (auto _ : state) {
    gcBody_w* part = buildDemoPart(kSizes, nullptr, 1);
    state.PauseTiming();
    double v = 0;
    // The null test must come first, since the later conditions use the part. The tolerance is
    // relative: an expected volume of 50,000 allows a difference of 0.05.
    if (part == nullptr || !part->getVolume(&v, 0.999999) ||
        std::abs(v - expected) > 1e-6 * expected)
      state.SkipWithError("the part is not the demo part");
    // A failed build also gets here, with no part to destroy.
    if (part != nullptr) part->destroy(0);
    state.ResumeTiming();
  }
}

void BM_OcctDemoPart(benchmark::State& state) {
  const double expected = demoPartVolume(kSizes);
  for (auto _ : state) {
    TopoDS_Shape part = occtPart(kSizes);
    state.PauseTiming();
    if (std::abs(volumeOf(part) - expected) > 1e-6 * expected)
      state.SkipWithError("the part is not the demo part");
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_LibraryDemoPart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OcctDemoPart)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
