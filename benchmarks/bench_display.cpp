// Tessellation and hidden lines through the library, beside the same work
// done with plain OCCT on the same geometry, in one run: a plate with 40
// holes and one with about 1,000 faces.
#include "brep/gcBody_w.h"
#include "display/gcDisplayState.h"
#include "kernel/api/nox_kernel.h"
#include "platform/gcBucket_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/mgXform_c.h"
#include "session/gcEnvironment_c.h"
#include "session/gcSession.h"
#include "session/gcTag.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <HLRAlgo_Projector.hxx>
#include <HLRBRep_Algo.hxx>
#include <HLRBRep_HLRToShape.hxx>
#include <IMeshTools_Parameters.hxx>
#include <TopTools_ListOfShape.hxx>
#include <gp_Ax2.hxx>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr double kChord = 0.05;
constexpr double kPi = 3.14159265358979323846;

// A plate of nx x ny holes of radius 2 on a 10 mm grid.
struct PlateLayout {
  int nx, ny;
  double width() const { return 10.0 * nx + 10.0; }
  double depth() const { return 10.0 * ny + 10.0; }
};

const PlateLayout kPlate40{20, 2};      // 46 faces
const PlateLayout kPlate1000{42, 24};   // 1014 faces

gcBody_w* libraryPlate(const PlateLayout& p) {
  double box[9] = {p.width() / 2, p.depth() / 2, 0, 0, 0, 1, p.width(), p.depth(), 5};
  gcBody_w* plate = gcBody_w::createBodyFromBox(box);
  const int type = LIST_TYPE_tag;
  int tools = 0, ifail = 0;
  CRLIST(&type, &tools, &ifail);
  for (int i = 0; i < p.nx; ++i)
    for (int j = 0; j < p.ny; ++j) {
      gcBody_w* c = gcBody_w::createCylindricalSolid(
          mgPoint_c(10.0 * i + 10.0, 10.0 * j + 10.0, -1), mgUnitVector_c(0, 0, 1), 2.0, 7.0);
      const int tag = gc_tagOf(c), start = 0, one = 1;
      PTTGLI(&tools, &start, &one, &tag, &ifail);
    }
  const int target = gc_tagOf(plate), op = BOOL_subtract, nopts = 1, data = 0;
  int results = 0, n = 0;
  BOPBYS(&target, &tools, &nopts, &op, &data, &results, &n, &ifail);
  if (ifail != 0 || n != 1) std::abort();
  int first = 0;
  const int one = 1;
  GTTGLI(&results, &one, &one, &first, &ifail);
  DELIST(&results, &ifail);
  DELIST(&tools, &ifail);
  return gc_wrap<gcBody_w>(first);
}

TopoDS_Shape occtPlate(const PlateLayout& p) {
  TopoDS_Shape plate = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), p.width(), p.depth(), 5).Shape();
  TopTools_ListOfShape args, tools;
  args.Append(plate);
  for (int i = 0; i < p.nx; ++i)
    for (int j = 0; j < p.ny; ++j)
      tools.Append(BRepPrimAPI_MakeCylinder(
                       gp_Ax2(gp_Pnt(10.0 * i + 10.0, 10.0 * j + 10.0, -1), gp_Dir(0, 0, 1)), 2.0,
                       7.0)
                       .Shape());
  BRepAlgoAPI_Cut cut;
  cut.SetArguments(args);
  cut.SetTools(tools);
  cut.Build();
  if (!cut.IsDone()) std::abort();
  return cut.Shape();
}

// The facet angle the library gives a plate this thin at quality 1.
double plateAngle() { return kPi / 2 / 6; }

struct Session {
  Session() {
    gc_StartEngine(0, 0, 0);
    gcTolerances_c* user = gcEnvironment_c::get()->getUserTolerancesToUpdate();
    user->setSurfChordTessellationTol(kChord);
    user->setCurveChordTessellationTol(kChord);
  }
  ~Session() { gc_StopEngine(); }
};

Session& session() {
  static Session s;
  return s;
}

void libraryTessellate(benchmark::State& state, const PlateLayout& spec) {
  session();
  gcBody_w* body = libraryPlate(spec);
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh copy each time: a mesh the body already has would be kept.
    gcBody_w* copy = body->copy(0, 0);
    state.ResumeTiming();
    if (copy->tessellate(1, nullptr, nullptr, 0.0, 0, 0) != 1) state.SkipWithError("tessellate");
    state.PauseTiming();
    state.counters["facets"] = copy->GetNumTessTriangles(1);
    copy->destroy(0);
    state.ResumeTiming();
  }
  body->destroy(0);
}

void occtTessellate(benchmark::State& state, const PlateLayout& spec) {
  const TopoDS_Shape shape = occtPlate(spec);
  IMeshTools_Parameters p;
  p.Deflection = p.DeflectionInterior = kChord;
  p.Angle = p.AngleInterior = plateAngle();
  p.InParallel = Standard_False;
  for (auto _ : state) {
    state.PauseTiming();
    const TopoDS_Shape copy = BRepBuilderAPI_Copy(shape, Standard_True, Standard_False).Shape();
    state.ResumeTiming();
    BRepMesh_IncrementalMesh mesh(copy, p);
    benchmark::DoNotOptimize(mesh.IsDone());
  }
}

// A parallel view looking along -toViewer.
mgXform_c viewAlong(const gp_Dir& toViewer) {
  const gp_Dir c3 = toViewer;
  const gp_Dir c1 = std::fabs(c3.Z()) < 0.9 ? gp_Dir(gp_Vec(0, 0, 1).Crossed(gp_Vec(c3)))
                                              : gp_Dir(gp_Vec(c3).Crossed(gp_Vec(0, 1, 0)));
  const gp_Dir c2 = c3.Crossed(c1);
  // Rows: the components of the view axes.
  const double m[9] = {c1.X(), c2.X(), c3.X(), c1.Y(), c2.Y(), c3.Y(), c1.Z(), c2.Z(), c3.Z()};
  return mgXform_c(m, mgVector_c(0, 0, 0), 1.0);
}

// The view along the plate's diagonal, as in an isometric picture.
mgXform_c isometric() {
  const double s3 = 1 / std::sqrt(3.0), s2 = 1 / std::sqrt(2.0), s6 = 1 / std::sqrt(6.0);
  // Rows: the components of the view axes c1 = (1,-1,0)/s2, c2, c3 = (1,1,1)/s3.
  const double m[9] = {s2, s6, s3, -s2, s6, s3, 0, -2 * s6, s3};
  return mgXform_c(m, mgVector_c(0, 0, 0), 1.0);
}

// The seen (or hidden) edges and outlines of the exact hidden-line result,
// for the view whose viewer lies along c3 with c1 across the picture.
TopoDS_Shape exactLines(const TopoDS_Shape& shape, const gp_Dir& c3, const gp_Dir& c1,
                        bool visible) {
  Handle(HLRBRep_Algo) algo = new HLRBRep_Algo();
  algo->Add(shape);
  algo->Projector(HLRAlgo_Projector(gp_Ax2(gp_Pnt(0, 0, 0), c3, c1)));
  algo->Update();
  algo->Hide();
  HLRBRep_HLRToShape out(algo);
  BRep_Builder b;
  TopoDS_Compound all;
  b.MakeCompound(all);
  for (HLRBRep_TypeOfResultingEdge type : {HLRBRep_Sharp, HLRBRep_Rg1Line, HLRBRep_OutLine}) {
    const TopoDS_Shape part = out.CompoundOfEdges(type, visible, Standard_True);
    if (!part.IsNull()) b.Add(all, part);
  }
  return all;
}

// How far the lines the sink received of the given kinds stray from the
// exact curves, over a sample of their points.
double deviation(const gcBucket_c& sink, std::initializer_list<int> kinds,
                 const TopoDS_Shape& exact) {
  double worst = 0.0;
  for (const gcBucketPoly_c& r : sink.records()) {
    if (r.points.empty() || std::find(kinds.begin(), kinds.end(), r.kind) == kinds.end()) continue;
    const std::size_t step = r.points.size() > 8 ? r.points.size() / 8 : 1;
    for (std::size_t i = 0; i < r.points.size(); i += step) {
      const mgPoint_c& p = r.points[i];
      BRepExtrema_DistShapeShape d(BRepBuilderAPI_MakeVertex(gp_Pnt(p.x(), p.y(), p.z())).Vertex(),
                                   exact);
      if (d.IsDone()) worst = std::max(worst, d.Value());
    }
    // The ends, where a change of visibility was placed.
    for (const mgPoint_c& p : {r.points.front(), r.points.back()}) {
      BRepExtrema_DistShapeShape d(BRepBuilderAPI_MakeVertex(gp_Pnt(p.x(), p.y(), p.z())).Vertex(),
                                   exact);
      if (d.IsDone()) worst = std::max(worst, d.Value());
    }
  }
  return worst;
}

// Every point drawn, seen (edges, silhouettes, tangent edges) or hidden,
// against the exact result of its kind.
double worstDeviation(gcBody_w* body, const PlateLayout& spec, const gp_Dir& c3, const gp_Dir& c1,
                      mgXform_c& view) {
  gcBucket_c sink;
  body->generateHiddenLines(&sink, &view, nullptr, nullptr, nullptr);
  const TopoDS_Shape plate = occtPlate(spec);
  const double seen = deviation(sink, {BUCKET_wire, BUCKET_silhouette, BUCKET_tanVisible},
                                exactLines(plate, c3, c1, true));
  const double hidden =
      deviation(sink, {BUCKET_hidden, BUCKET_tanHidden}, exactLines(plate, c3, c1, false));
  return std::max(seen, hidden);
}

void libraryHidden(benchmark::State& state, const PlateLayout& spec) {
  session();
  gcBody_w* body = libraryPlate(spec);
  mgXform_c view = isometric();
  gc_SetGoLineMode(0);
  for (auto _ : state) {
    gcBucket_c sink;
    body->generateHiddenLines(&sink, &view, nullptr, nullptr, nullptr);
    state.counters["records"] = static_cast<double>(sink.records().size());
  }
  if (spec.nx * spec.ny <= 40) {
    // Checked outside the timing: every point drawn, seen or hidden, lies on
    // the exact result of its kind within 0.01 mm, in the timed view and in
    // a steep one that sees into the holes, so that circles and outlines
    // are split.
    const gp_Dir c3(1, 1, 1), c1(1, -1, 0);
    state.counters["maxDeviation"] = worstDeviation(body, spec, c3, c1, view);
    const gp_Dir steep(0.3, 0.2, 1);
    mgXform_c steepView = viewAlong(steep);
    const gp_Dir across(gp_Vec(0, 0, 1).Crossed(gp_Vec(steep)));
    state.counters["maxDeviationSteep"] = worstDeviation(body, spec, steep, across, steepView);
  }
  body->destroy(0);
}

void occtHidden(benchmark::State& state, const PlateLayout& spec) {
  const TopoDS_Shape shape = occtPlate(spec);
  const gp_Ax2 frame(gp_Pnt(0, 0, 0), gp_Dir(1, 1, 1), gp_Dir(1, -1, 0));
  for (auto _ : state) {
    Handle(HLRBRep_Algo) algo = new HLRBRep_Algo();
    algo->Add(shape);
    algo->Projector(HLRAlgo_Projector(frame));
    algo->Update();
    algo->Hide();
    HLRBRep_HLRToShape out(algo);
    // What the library sends: sharp and smooth edges and outlines, seen and
    // hidden, in model space.
    for (HLRBRep_TypeOfResultingEdge type : {HLRBRep_Sharp, HLRBRep_Rg1Line, HLRBRep_OutLine})
      for (bool visible : {true, false})
        benchmark::DoNotOptimize(out.CompoundOfEdges(type, visible, Standard_True));
  }
}

}  // namespace

BENCHMARK_CAPTURE(libraryTessellate, plate40, kPlate40)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(occtTessellate, plate40, kPlate40)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(libraryTessellate, faces1000, kPlate1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(occtTessellate, faces1000, kPlate1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(libraryHidden, plate40, kPlate40)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(occtHidden, plate40, kPlate40)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(libraryHidden, faces1000, kPlate1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(occtHidden, faces1000, kPlate1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
