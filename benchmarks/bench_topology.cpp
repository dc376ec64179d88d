// Topology walks on a plate with n through holes, through the kernel's calls
// and beside the same walk in plain OCCT (its maps built inside the walk, as
// a program that has only the shape must do).
//
//   walk:       every face, its loops, each loop's fins, each fin's edge and
//               sense, each edge's vertices
//   adjacency:  the walk, then each edge's fins and each vertex's oriented
//               edges
//   first walk: the walk on a body nobody has asked anything of yet
//
// Items processed are the fins visited, so the rates show the cost per
// entity as the plate grows.
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Circ.hxx>
#include <gp_Pln.hxx>

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "kernel/api/nox_kernel.h"
#include "session/gcSession.h"

namespace {

constexpr double kPitch = 1.0, kRadius = 0.3, kThickness = 0.5;

int columnsFor(int holes) { return static_cast<int>(std::ceil(std::sqrt(double(holes)))); }
double holeX(int i, int cols) { return (i % cols + 0.5) * kPitch; }
double holeY(int i, int cols) { return (i / cols + 0.5) * kPitch; }

void startKernel() {
  static bool started = false;
  if (!started) gc_StartEngine(0, 0, 0);
  started = true;
}

// The plate as the kernel makes it: a box less n cylinders in one Boolean.
int kernelPlate(int holes) {
  startKernel();
  static std::map<int, int> made;
  if (made.count(holes)) return made[holes];
  const int cols = columnsFor(holes), rows = (holes + cols - 1) / cols;
  double w = cols * kPitch, d = rows * kPitch, h = kThickness;
  const double centre[3] = {w / 2, d / 2, 0}, axis[3] = {0, 0, 1};
  int plate = 0, ifail = 0;
  CRBXSO(centre, axis, &w, &d, &h, &plate, &ifail);
  int type = LIST_TYPE_tag, list = 0;
  CRLIST(&type, &list, &ifail);
  std::vector<int> tools;
  for (int i = 0; i < holes; ++i) {
    const double base[3] = {holeX(i, cols), holeY(i, cols), -1};
    double r = kRadius, len = kThickness + 2;
    int cyl = 0;
    CRCYSO(base, axis, &r, &len, &cyl, &ifail);
    tools.push_back(cyl);
  }
  int start = 1, n = holes;
  PTTGLI(&list, &start, &n, tools.data(), &ifail);
  int nopts = 1, op = BOOL_subtract, results = 0, nresults = 0;
  BOPBYS(&plate, &list, &nopts, &op, nullptr, &results, &nresults, &ifail);
  if (ifail != 0 || nresults != 1) std::abort();
  DELIST(&results, &ifail);
  DELIST(&list, &ifail);
  made[holes] = plate;
  return plate;
}

// The same plate in OCCT: a face with n circular holes, extruded.
const TopoDS_Shape& occtPlate(int holes) {
  static std::map<int, TopoDS_Shape> made;
  if (made.count(holes)) return made[holes];
  const int cols = columnsFor(holes), rows = (holes + cols - 1) / cols;
  BRepBuilderAPI_MakeFace face(gp_Pln(), 0, cols * kPitch, 0, rows * kPitch);
  for (int i = 0; i < holes; ++i) {
    gp_Circ c(gp_Ax2(gp_Pnt(holeX(i, cols), holeY(i, cols), 0), gp_Dir(0, 0, 1)), kRadius);
    TopoDS_Wire w = BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(c));
    face.Add(TopoDS::Wire(w.Reversed()));
  }
  made[holes] = BRepPrimAPI_MakePrism(face.Face(), gp_Vec(0, 0, kThickness)).Shape();
  return made[holes];
}

struct Array {
  int n = 0;
  PK_ENTITY_t* a = nullptr;
  ~Array() { PK_MEMORY_free(a); }
};

// The kernel walk; returns the fins visited.
long kernelWalk(int body) {
  long fins = 0;
  Array faces;
  PK_BODY_ask_faces(body, &faces.n, &faces.a);
  for (int f = 0; f < faces.n; ++f) {
    Array loops;
    PK_FACE_ask_loops(faces.a[f], &loops.n, &loops.a);
    for (int l = 0; l < loops.n; ++l) {
      Array chain;
      PK_LOOP_ask_fins(loops.a[l], &chain.n, &chain.a);
      for (int i = 0; i < chain.n; ++i) {
        PK_ENTITY_t edge = 0, ends[2];
        PK_LOGICAL_t positive = 0;
        PK_FIN_ask_edge(chain.a[i], &edge);
        PK_FIN_is_positive(chain.a[i], &positive);
        PK_EDGE_ask_vertices(edge, ends);
        benchmark::DoNotOptimize(ends);
        ++fins;
      }
    }
  }
  return fins;
}

void kernelAdjacency(int body) {
  Array edges, vertices;
  PK_BODY_ask_edges(body, &edges.n, &edges.a);
  for (int i = 0; i < edges.n; ++i) {
    Array fins;
    PK_EDGE_ask_fins(edges.a[i], &fins.n, &fins.a);
    benchmark::DoNotOptimize(fins.n);
  }
  PK_BODY_ask_vertices(body, &vertices.n, &vertices.a);
  for (int i = 0; i < vertices.n; ++i) {
    Array at;
    int* orients = nullptr;
    PK_VERTEX_ask_oriented_edges(vertices.a[i], &at.n, &at.a, &orients);
    PK_MEMORY_free(orients);
  }
}

// The OCCT walk: indices for faces, edges and vertices (what stands for tags),
// then the same visit.
long occtWalk(const TopoDS_Shape& shape) {
  TopTools_IndexedMapOfShape faces, edges, vertices;
  TopExp::MapShapes(shape, TopAbs_FACE, faces);
  TopExp::MapShapes(shape, TopAbs_EDGE, edges);
  TopExp::MapShapes(shape, TopAbs_VERTEX, vertices);
  long fins = 0;
  for (int f = 1; f <= faces.Extent(); ++f) {
    const TopoDS_Face& face = TopoDS::Face(faces(f));
    for (TopoDS_Iterator w(face); w.More(); w.Next()) {
      for (BRepTools_WireExplorer ex(TopoDS::Wire(w.Value()), face); ex.More(); ex.Next()) {
        int edge = edges.FindIndex(ex.Current());
        bool positive = ex.Orientation() == TopAbs_FORWARD;
        TopoDS_Vertex a, b;
        TopExp::Vertices(TopoDS::Edge(ex.Current()), a, b);
        int ends[3] = {edge + positive, vertices.FindIndex(a), vertices.FindIndex(b)};
        benchmark::DoNotOptimize(ends);
        ++fins;
      }
    }
  }
  return fins;
}

void occtAdjacency(const TopoDS_Shape& shape) {
  TopTools_IndexedDataMapOfShapeListOfShape edgeFaces, vertexEdges;
  TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
  TopExp::MapShapesAndAncestors(shape, TopAbs_VERTEX, TopAbs_EDGE, vertexEdges);
  for (int i = 1; i <= edgeFaces.Extent(); ++i) benchmark::DoNotOptimize(edgeFaces(i).Extent());
  for (int i = 1; i <= vertexEdges.Extent(); ++i) {
    const TopoDS_Shape& v = vertexEdges.FindKey(i);
    for (TopTools_ListIteratorOfListOfShape it(vertexEdges(i)); it.More(); it.Next()) {
      TopoDS_Vertex a, b;
      TopExp::Vertices(TopoDS::Edge(it.Value()), a, b);
      int orient = a.IsSame(v) ? 0 : 1;
      benchmark::DoNotOptimize(orient);
    }
  }
}

void BM_KernelWalk(benchmark::State& state) {
  const int body = kernelPlate(static_cast<int>(state.range(0)));
  kernelWalk(body);
  long fins = 0;
  for (auto _ : state) fins += kernelWalk(body);
  state.SetItemsProcessed(fins);
}

void BM_OcctWalk(benchmark::State& state) {
  const TopoDS_Shape& shape = occtPlate(static_cast<int>(state.range(0)));
  long fins = 0;
  for (auto _ : state) fins += occtWalk(shape);
  state.SetItemsProcessed(fins);
}

void BM_KernelFirstWalk(benchmark::State& state) {
  const int body = kernelPlate(static_cast<int>(state.range(0)));
  long fins = 0;
  for (auto _ : state) {
    state.PauseTiming();
    int copy = 0, ifail = 0;
    COPYEN(&body, &copy, &ifail);
    state.ResumeTiming();
    fins += kernelWalk(copy);
    state.PauseTiming();
    DELENT(&copy, &ifail);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(fins);
}

void BM_KernelWalkAdjacency(benchmark::State& state) {
  const int body = kernelPlate(static_cast<int>(state.range(0)));
  kernelWalk(body);
  kernelAdjacency(body);
  long fins = 0;
  for (auto _ : state) {
    fins += kernelWalk(body);
    kernelAdjacency(body);
  }
  state.SetItemsProcessed(fins);
}

void BM_OcctWalkAdjacency(benchmark::State& state) {
  const TopoDS_Shape& shape = occtPlate(static_cast<int>(state.range(0)));
  long fins = 0;
  for (auto _ : state) {
    fins += occtWalk(shape);
    occtAdjacency(shape);
  }
  state.SetItemsProcessed(fins);
}

// Each size's pairs run side by side, so that a change in the machine's load
// falls on both sides of a ratio.
void registerAll() {
  for (int holes : {250, 1000, 4000}) {
    const std::pair<const char*, void (*)(benchmark::State&)> runs[] = {
        {"BM_OcctWalk", BM_OcctWalk},
        {"BM_KernelWalk", BM_KernelWalk},
        {"BM_KernelFirstWalk", BM_KernelFirstWalk},
        {"BM_OcctWalkAdjacency", BM_OcctWalkAdjacency},
        {"BM_KernelWalkAdjacency", BM_KernelWalkAdjacency}};
    for (const auto& r : runs)
      benchmark::RegisterBenchmark(r.first, r.second)->Arg(holes)->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  registerAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
