// CHCKEN: checking a body or one of its faces, edges or vertices on OCCT's
// shape checks, faults reported as tokens with the entity at fault.
#include <BOPAlgo_ArgumentAnalyzer.hxx>
#include <BOPAlgo_CheckResult.hxx>
#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepCheck_Face.hxx>
#include <BRepCheck_ListOfStatus.hxx>
#include <BRepCheck_Result.hxx>
#include <BRepGProp.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Message_ProgressRange.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Solid.hxx>
#include <algorithm>
#include <chrono>
#include <set>
#include <vector>

#include "kernel/api/nox_test_hooks.h"
#include "kernel/src/body/BodyShape.h"
#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/ShapeFit.h"
#include "kernel/src/body/ShapeSoundness.h"
#include "kernel/src/core/Deadline.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/lists/ListPayload.h"
#include "kernel/src/lists/MadeLists.h"
#include "kernel/src/transform/EntityBox.h"

using noxk::Session;

namespace {

// Test instrumentation: what the last check was asked, and faults to report
// on the next one.
std::vector<int> g_lastOptions;
std::vector<int> g_injectedTokens, g_injectedEntities;

// The fault a shape check status stands for, on a shape of the type found
// in a context of the type (a vertex within an edge or a face).
int faultToken(BRepCheck_Status status, TopAbs_ShapeEnum type, TopAbs_ShapeEnum context) {
  // A vertex off the curve of its edge on a face, or off the face's surface,
  // does not lie on the face.
  if (type == TopAbs_VERTEX && context == TopAbs_FACE &&
      (status == BRepCheck_InvalidPointOnCurveOnSurface ||
       status == BRepCheck_InvalidPointOnSurface))
    return FAULT_vertex_off_face;
  switch (status) {
    case BRepCheck_NoError:
      return 0;
    case BRepCheck_InvalidPointOnSurface:
      return FAULT_vertex_off_face;
    case BRepCheck_No3DCurve:
    case BRepCheck_Multiple3DCurve:
    case BRepCheck_Invalid3DCurve:
    case BRepCheck_NoCurveOnSurface:
    case BRepCheck_NoSurface:
      return FAULT_missing_geometry;
    case BRepCheck_InvalidPointOnCurve:
    case BRepCheck_InvalidPointOnCurveOnSurface:
    case BRepCheck_InvalidCurveOnSurface:
    case BRepCheck_InvalidCurveOnClosedSurface:
    case BRepCheck_InvalidSameRangeFlag:
    case BRepCheck_InvalidSameParameterFlag:
    case BRepCheck_InvalidRange:
      return FAULT_edge_off_face;
    case BRepCheck_InvalidDegeneratedFlag:
      return FAULT_degenerate_edge;
    case BRepCheck_SelfIntersectingWire:
      return FAULT_loop_self_crossing;
    case BRepCheck_InvalidWire:
      return FAULT_bad_loop;
    case BRepCheck_IntersectingWires:
    case BRepCheck_InvalidImbricationOfWires:
      return FAULT_loops_crossing;
    case BRepCheck_UnorientableShape:
    case BRepCheck_BadOrientation:
    case BRepCheck_BadOrientationOfSubshape:
      return FAULT_orientation;
    case BRepCheck_NotClosed:
      return type == TopAbs_WIRE ? FAULT_bad_loop : FAULT_open_shell;
    case BRepCheck_FreeEdge:
      return FAULT_open_shell;
    case BRepCheck_InvalidImbricationOfShells:
    case BRepCheck_EnclosedRegion:
    case BRepCheck_NotConnected:
      return FAULT_disconnected;
    case BRepCheck_InvalidPolygonOnTriangulation:
      return FAULT_benign_mesh;
    case BRepCheck_InvalidToleranceValue:
      return FAULT_benign_tolerance;
    default:
      return FAULT_corrupt;  // empty or redundant parts, stray sub-shapes, failures
  }
}

// Whether an option admits a fault (on a shape of the type).
bool admits(int option, int token, TopAbs_ShapeEnum type) {
  switch (option) {
    case CHECK_geometry:
      return token == FAULT_missing_geometry;
    case CHECK_edges:
      return token == FAULT_edge_off_face || token == FAULT_degenerate_edge ||
             token == FAULT_benign_tolerance || token == FAULT_benign_mesh;
    case CHECK_loops:
      return token == FAULT_loop_self_crossing || token == FAULT_bad_loop;
    case CHECK_vertex_on_face:
      return token == FAULT_vertex_off_face;
    case CHECK_self_intersect:
      // A face whose loop crosses itself crosses itself: the bow tie is the
      // plainest self-intersecting face there is.
      return token == FAULT_self_intersection ||
             (token == FAULT_loop_self_crossing && (type == TopAbs_FACE || type == TopAbs_WIRE));
    case CHECK_loop_layout:
      return token == FAULT_loops_crossing;
    case CHECK_shells:
      return token == FAULT_open_shell || token == FAULT_orientation;
    case CHECK_small_edges:
      return token == FAULT_small_edge;
    case CHECK_structure:
      return token == FAULT_disconnected || token == FAULT_corrupt;
    case CHECK_faces:
      return type == TopAbs_FACE && (token == FAULT_missing_geometry || token == FAULT_bad_loop ||
                                     token == FAULT_loops_crossing);
    case CHECK_edge_crossing:
      return token == FAULT_edge_crossing;
    default:
      return false;
  }
}

// OCCT's interference analysis intersects every pair of faces; on wild
// geometry one intersection can run for minutes. It gives up after this
// long, and the check fails with KERR_work_limit rather than answer half.
constexpr std::chrono::seconds kInterferenceLimit{5};

class Checker {
 public:
  Checker(Session& s, int entity, int bodyTag, noxk::BodyPayload& body, TopoDS_Shape shape,
          std::vector<int> options, int maxFaults)
      : s_(s),
        entity_(entity),
        bodyTag_(bodyTag),
        body_(body),
        shape_(std::move(shape)),
        options_(std::move(options)),
        max_(maxFaults) {}

  void run();
  // KERR_ok, or why the check has no answer: KERR_work_limit when the
  // interference analysis ran out of time, KERR_beyond_size_box for a body
  // beyond the size box checked for faults other than 13801.
  int failure() const { return failure_; }
  const std::vector<int>& tokens() const { return tokens_; }
  const std::vector<int>& faulty() const { return faulty_; }

 private:
  bool wants(int option) const {
    return options_.empty() ||
           std::find(options_.begin(), options_.end(), option) != options_.end();
  }
  bool allowed(int token, TopAbs_ShapeEnum type) const {
    if (options_.empty()) return true;
    for (int o : options_)
      if (admits(o, token, type)) return true;
    return false;
  }
  int entityOf(const TopoDS_Shape& s);
  void add(int token, const TopoDS_Shape& at);
  void shapeChecks();
  void toleranceOrder();
  void verticesOnFaces();
  void degenerateFlags();
  void loopLayout();
  void outerShells();
  void interferenceChecks();
  bool full() const { return static_cast<int>(tokens_.size()) >= max_; }

  Session& s_;
  int entity_, bodyTag_;
  noxk::BodyPayload& body_;
  TopoDS_Shape shape_;
  std::vector<int> options_;
  int max_;
  int failure_ = KERR_ok;
  std::vector<int> tokens_, faulty_;
  std::set<std::pair<int, int>> seen_;
};

// The entity a fault on a sub-shape is reported on: the sub-entity callers
// know, else the face it lies in (a seam, a wire), else what was checked.
int Checker::entityOf(const TopoDS_Shape& s) {
  // A sheet of one face is that face: a fault on it is the face's, even
  // when the whole body is checked.
  noxk::TopologyView& v = body_.view();
  int cls = 0;
  switch (s.ShapeType()) {
    case TopAbs_FACE:
      cls = PK_CLASS_face;
      break;
    case TopAbs_EDGE:
      cls = PK_CLASS_edge;
      break;
    case TopAbs_VERTEX:
      cls = PK_CLASS_vertex;
      break;
    case TopAbs_SHELL:
      cls = PK_CLASS_shell;
      break;
    default:
      break;
  }
  if (cls != 0) {
    noxk::SubKey k = noxk::shapeKey(cls, s);
    if (v.indexOf(k) >= 0) return noxk::subEntityTag(s_, bodyTag_, body_, k);
  }
  if (s.IsSame(shape_)) return entity_;
  if (s.ShapeType() == TopAbs_EDGE) {
    std::vector<int> faces = v.facesOfEdge(s);
    if (!faces.empty())
      return noxk::subEntityTag(s_, bodyTag_, body_, v.key(PK_CLASS_face, faces[0]));
  }
  if (s.ShapeType() == TopAbs_WIRE)
    for (std::size_t f = 0; f < v.faces().size(); ++f)
      for (TopExp_Explorer ex(v.faces()[f], TopAbs_WIRE); ex.More(); ex.Next())
        if (ex.Current().IsSame(s))
          return noxk::subEntityTag(s_, bodyTag_, body_, v.key(PK_CLASS_face, static_cast<int>(f)));
  return entity_;
}

void Checker::add(int token, const TopoDS_Shape& at) {
  if (token == 0 || full() || !allowed(token, at.ShapeType())) return;
  // A sheet's open boundary is what makes it a sheet.
  if (token == FAULT_open_shell && body_.kind != TOKEN_BODY_solid &&
      body_.kind != TOKEN_BODY_general)
    return;
  int e = entityOf(at);
  if (!seen_.insert({token, e}).second) return;
  tokens_.push_back(token);
  faulty_.push_back(e);
}

void Checker::shapeChecks() {
  BRepCheck_Analyzer analyzer(shape_, Standard_True);
  if (analyzer.IsValid()) return;
  std::vector<TopoDS_Shape> order{shape_};
  for (TopAbs_ShapeEnum type :
       {TopAbs_SOLID, TopAbs_SHELL, TopAbs_FACE, TopAbs_WIRE, TopAbs_EDGE, TopAbs_VERTEX}) {
    TopTools_IndexedMapOfShape map;
    TopExp::MapShapes(shape_, type, map);
    for (int i = 1; i <= map.Extent(); ++i)
      if (!map(i).IsSame(shape_)) order.push_back(map(i));
  }
  for (const TopoDS_Shape& sub : order) {
    const Handle(BRepCheck_Result)& result = analyzer.Result(sub);
    if (result.IsNull()) continue;
    for (result->InitContextIterator(); result->MoreShapeInContext(); result->NextShapeInContext())
      for (BRepCheck_ListIteratorOfListOfStatus it(result->StatusOnShape()); it.More(); it.Next())
        add(faultToken(it.Value(), sub.ShapeType(), result->ContextualShape().ShapeType()), sub);
    if (full()) return;
  }
}

// Nor does it hold a vertex against the faces round it unless the vertex
// stores a point on them, which few do.
void Checker::verticesOnFaces() {
  if (!allowed(FAULT_vertex_off_face, TopAbs_VERTEX) || !noxk::isSoundShape(shape_)) return;
  for (const TopoDS_Shape& v : noxk::verticesOffFaces(shape_)) {
    if (full()) return;
    add(FAULT_vertex_off_face, v);
  }
}

// OCCT's analyzer does not compare a degenerate edge's flag with its ends:
// an edge flagged degenerate must start and end at one vertex.
void Checker::degenerateFlags() {
  if (!allowed(FAULT_degenerate_edge, TopAbs_EDGE)) return;
  TopTools_IndexedMapOfShape edges;
  TopExp::MapShapes(shape_, TopAbs_EDGE, edges);
  for (int i = 1; i <= edges.Extent() && !full(); ++i) {
    const TopoDS_Edge& e = TopoDS::Edge(edges(i));
    if (!BRep_Tool::Degenerated(e)) continue;
    TopoDS_Vertex v1, v2;
    TopExp::Vertices(e, v1, v2);
    if (v1.IsNull() || !v1.IsSame(v2)) add(FAULT_degenerate_edge, e);
  }
}

// Nor does it compare the loops of a face with each other: loops that cross
// or a hole outside its face (13805).
void Checker::loopLayout() {
  if (!allowed(FAULT_loops_crossing, TopAbs_FACE)) return;
  TopTools_IndexedMapOfShape faces;
  TopExp::MapShapes(shape_, TopAbs_FACE, faces);
  for (int i = 1; i <= faces.Extent() && !full(); ++i) {
    const TopoDS_Face& f = TopoDS::Face(faces(i));
    int loops = 0;
    for (TopoDS_Iterator w(f); w.More(); w.Next()) loops += w.Value().ShapeType() == TopAbs_WIRE;
    if (loops < 2) continue;
    Handle(BRepCheck_Face) check = new BRepCheck_Face(f);
    if (check->IntersectWires() != BRepCheck_NoError ||
        check->ClassifyWires() != BRepCheck_NoError)
      add(FAULT_loops_crossing, f);
  }
}

// A solid with two outer shells is two bodies in one (a void's shell faces
// inward and encloses negative volume). Only solids of several shells pay
// for the volumes.
void Checker::outerShells() {
  for (TopExp_Explorer so(shape_, TopAbs_SOLID); so.More() && !full(); so.Next()) {
    int outer = 0, shells = 0;
    for (TopoDS_Iterator sh(so.Current()); sh.More(); sh.Next()) shells += 1;
    if (shells < 2) continue;
    for (TopoDS_Iterator sh(so.Current()); sh.More(); sh.Next()) {
      if (sh.Value().ShapeType() != TopAbs_SHELL) continue;
      BRep_Builder b;
      TopoDS_Solid one;
      b.MakeSolid(one);
      b.Add(one, sh.Value());
      GProp_GProps props;
      BRepGProp::VolumeProperties(one, props);
      outer += props.Mass() > 0;
    }
    if (outer > 1) add(FAULT_disconnected, so.Current());
  }
}

// OCCT wants each vertex's tolerance to cover the edges that meet there. An
// edge wider than a vertex of it is harmless to the kernel (OCCT widens
// what it needs as it goes) but worth saying: 13812.
void Checker::toleranceOrder() {
  if (!allowed(FAULT_benign_tolerance, TopAbs_EDGE)) return;
  TopTools_IndexedMapOfShape edges;
  TopExp::MapShapes(shape_, TopAbs_EDGE, edges);
  for (int i = 1; i <= edges.Extent() && !full(); ++i) {
    const TopoDS_Edge& e = TopoDS::Edge(edges(i));
    const double tol = BRep_Tool::Tolerance(e);
    for (TopoDS_Iterator v(e); v.More(); v.Next())
      if (v.Value().ShapeType() == TopAbs_VERTEX &&
          BRep_Tool::Tolerance(TopoDS::Vertex(v.Value())) < tol) {
        add(FAULT_benign_tolerance, e);
        break;
      }
  }
}

void Checker::interferenceChecks() {
  // OCCT's interference analysis trusts the shape's structure and walks off
  // a face without surface or a loop that does not close; the shape checks
  // have reported those faults already.
  if (!noxk::isSoundShape(shape_)) return;
  bool selfInter = wants(CHECK_self_intersect) || wants(CHECK_edge_crossing);
  bool small = wants(CHECK_small_edges);
  if (!selfInter && !small) return;
  BOPAlgo_ArgumentAnalyzer analyzer;
  analyzer.SetShape1(shape_);
  analyzer.ArgumentTypeMode() = Standard_False;
  analyzer.SelfInterMode() = selfInter;
  analyzer.SmallEdgeMode() = small;
  analyzer.SetRunParallel(Standard_False);
  Handle(noxk::Deadline) deadline = new noxk::Deadline(kInterferenceLimit);
  analyzer.Perform(deadline->Start());
  if (deadline->passed()) {
    failure_ = KERR_work_limit;
    return;
  }
  if (!analyzer.HasFaulty()) return;
  for (BOPAlgo_ListIteratorOfListOfCheckResult it(analyzer.GetCheckResult()); it.More();
       it.Next()) {
    const BOPAlgo_CheckResult& r = it.Value();
    for (TopTools_ListIteratorOfListOfShape f(r.GetFaultyShapes1()); f.More(); f.Next()) {
      const TopoDS_Shape& at = f.Value();
      if (r.GetCheckStatus() == BOPAlgo_TooSmallEdge)
        add(FAULT_small_edge, at);
      else if (r.GetCheckStatus() == BOPAlgo_SelfIntersect)
        add(at.ShapeType() == TopAbs_FACE ? FAULT_self_intersection : FAULT_edge_crossing, at);
    }
  }
}

void Checker::run() {
  // Geometry beyond the size box is no model of this kernel (only a damaged
  // or foreign file can hold it); checking it further could run without end.
  Bnd_Box box;
  bool bounded = true;
  try {
    BRepBndLib::Add(shape_, box, false);
  } catch (const Standard_Failure&) {
    bounded = false;
  }
  if (bounded && !noxk::boxInSizeBox(box)) {
    if (allowed(FAULT_corrupt, shape_.ShapeType()))
      add(FAULT_corrupt, shape_);
    else
      failure_ = KERR_beyond_size_box;
    return;
  }
  shapeChecks();
  if (!full()) verticesOnFaces();
  if (!full()) degenerateFlags();
  if (!full()) loopLayout();
  if (!full()) toleranceOrder();
  if (!full()) interferenceChecks();
  // A body that falls apart into lumps is not one body.
  if (!full() && entity_ == bodyTag_ && wants(CHECK_structure)) {
    if (noxk::connectedLumps(shape_).size() > 1)
      add(FAULT_disconnected, shape_);
    else
      outerShells();
  }
}


}  // namespace

extern "C" {

void CHCKEN(const PK_ENTITY_t* entity, const int* maxfaults, const int* nopts, const int* opts,
            int* faults, int* faulty, int* extra, int* nfaults, int* ifail) {
  NOXK_KI_ENTRY("CHCKEN", ifail, true, [&]() -> int {
    if (!entity || !maxfaults || !nopts || !faults || !faulty || !extra || !nfaults)
      return KERR_null_argument;
    *faults = *faulty = *extra = 0;
    *nfaults = 0;
    if (*nopts < 0 || *maxfaults < 1) return KERR_bad_argument;
    if (*nopts > 0 && !opts) return KERR_null_argument;
    std::vector<int> options(opts, opts + *nopts);
    for (int o : options)
      if (o < CHECK_first || o > CHECK_last) return KERR_bad_argument;
    Session& s = Session::get();
    noxk::Entity* e = s.entities().find(*entity);
    if (!e) return KERR_bad_tag;
    int bodyTag = 0, code = 0;
    noxk::BodyPayload* body = noxk::findBody(s, *entity, &code);
    if (body) {
      bodyTag = *entity;
    } else {
      noxk::SubRef ref;
      if (!noxk::findSubEntity(s, *entity, &ref) ||
          (e->cls != PK_CLASS_face && e->cls != PK_CLASS_edge && e->cls != PK_CLASS_vertex))
        return KERR_wrong_class;
      body = ref.body;
      bodyTag = ref.bodyTag;
    }
    TopoDS_Shape shape = noxk::shapeOfEntity(s, *entity);
    if (shape.IsNull()) return KERR_wrong_class;

    g_lastOptions = options;
    Checker checker(s, *entity, bodyTag, *body, shape, options, *maxfaults);
    std::vector<int> tokens, entities;
    if (!g_injectedTokens.empty()) {
      tokens.swap(g_injectedTokens);
      entities.swap(g_injectedEntities);
    } else {
      checker.run();
      if (checker.failure() != KERR_ok) return checker.failure();
      tokens = checker.tokens();
      entities = checker.faulty();
    }
    noxk::MadeLists made(s, {faults, faulty, extra});
    int f = noxk::newIntList(s, LIST_TYPE_int, tokens, made.tags());
    int g = noxk::newIntList(s, LIST_TYPE_tag, entities, made.tags());
    int x = noxk::newIntList(s, LIST_TYPE_tag, std::vector<int>(), made.tags());
    *faults = f;
    *faulty = g;
    *extra = x;
    made.keep();
    *nfaults = static_cast<int>(tokens.size());
    return KERR_ok;
  });
}

int NOXK_last_check_options(int* options, int max) {
  const int n = static_cast<int>(g_lastOptions.size());
  for (int i = 0; options && i < n && i < max; ++i) options[i] = g_lastOptions[static_cast<std::size_t>(i)];
  return n;
}

void NOXK_inject_check_faults(int n, const int* tokens, const int* entities) {
  g_injectedTokens.clear();
  g_injectedEntities.clear();
  for (int i = 0; tokens && entities && i < n; ++i) {
    g_injectedTokens.push_back(tokens[i]);
    g_injectedEntities.push_back(entities[i]);
  }
}

}  // extern "C"
