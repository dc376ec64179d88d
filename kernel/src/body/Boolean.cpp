#include "kernel/src/body/Boolean.h"

#include <BOPAlgo_Alerts.hxx>
#include <BOPAlgo_PaveFiller.hxx>
#include <BRepAlgoAPI_BooleanOperation.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRep_Builder.hxx>
#include <atomic>
#include <chrono>
#include <Message_Report.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_DataMapOfShapeInteger.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Shell.hxx>
#include <algorithm>
#include <memory>

#include "kernel/api/nox_tokens.h"
#include "kernel/src/body/BodyShape.h"
#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/BooleanInputs.h"
#include "kernel/src/body/MergeNeed.h"
#include "kernel/src/body/SeamSplits.h"
#include "kernel/src/body/SectionCurves.h"
#include "kernel/src/core/Deadline.h"
#include "kernel/api/nox_test_hooks.h"

namespace noxk {

namespace {

// Which failure the operation's report names, most telling first.
int failureCode(const Handle(Message_Report) & report) {
  auto has = [&report](const Handle(Standard_Type) & type) {
    return report->HasAlert(type, Message_Fail);
  };
  if (has(STANDARD_TYPE(BOPAlgo_AlertTooFewArguments)) ||
      has(STANDARD_TYPE(BOPAlgo_AlertNullInputShapes)) ||
      has(STANDARD_TYPE(BOPAlgo_AlertBOPNotAllowed)) ||
      has(STANDARD_TYPE(BOPAlgo_AlertBOPNotSet)) ||
      has(STANDARD_TYPE(BOPAlgo_AlertUnsupportedType)) ||
      has(STANDARD_TYPE(BOPAlgo_AlertMultiDimensionalArguments)))
    return KERR_boolean_arguments;
  if (has(STANDARD_TYPE(BOPAlgo_AlertSelfInterferingShape)) ||
      has(STANDARD_TYPE(BOPAlgo_AlertAcquiredSelfIntersection)))
    return KERR_boolean_bad_body;
  if (has(STANDARD_TYPE(BOPAlgo_AlertIntersectionFailed)) ||
      has(STANDARD_TYPE(BOPAlgo_AlertIntersectionOfPairOfShapesFailed)) ||
      has(STANDARD_TYPE(BOPAlgo_AlertPostTreatFF)))
    return KERR_boolean_intersect;
  if (has(STANDARD_TYPE(BOPAlgo_AlertBuilderFailed)) ||
      has(STANDARD_TYPE(BOPAlgo_AlertSolidBuilderFailed)) ||
      has(STANDARD_TYPE(BOPAlgo_AlertBuildingPCurveFailed)) ||
      has(STANDARD_TYPE(BOPAlgo_AlertShellSplitterFailed)))
    return KERR_boolean_build;
  return KERR_boolean_failed;
}

}  // namespace

// The lump that carries on as the target: the one holding most of what
// became of the target's faces; on a tie the one that holds the target's
// first face.
int targetLump(BodyPayload& target, const std::vector<TopoDS_Shape>& lumps,
               const Handle(BRepTools_History) & history) {
  TopTools_DataMapOfShapeInteger lumpOfFace;
  for (std::size_t i = 0; i < lumps.size(); ++i)
    for (TopExp_Explorer ex(lumps[i], TopAbs_FACE); ex.More(); ex.Next())
      lumpOfFace.Bind(ex.Current(), static_cast<int>(i));
  std::vector<int> count(lumps.size(), 0);
  int first = -1;
  for (const TopoDS_Shape& face : target.view().faces()) {
    if (history->IsRemoved(face)) continue;
    TopTools_ListOfShape images = history->Modified(face);
    if (images.IsEmpty()) images.Append(face);
    for (TopTools_ListIteratorOfListOfShape it(images); it.More(); it.Next()) {
      const int* lump = lumpOfFace.Seek(it.Value());
      if (!lump) continue;
      ++count[static_cast<std::size_t>(*lump)];
      if (first < 0) first = *lump;
    }
  }
  int best = first < 0 ? 0 : first;
  for (std::size_t i = 0; i < lumps.size(); ++i)
    if (count[i] > count[static_cast<std::size_t>(best)]) best = static_cast<int>(i);
  return best;
}

// Connected faces with nothing else make a sheet: they go into one shell,
// which keeps every face (and so every key) as it is.
TopoDS_Shape asSheet(const TopoDS_Shape& lump) {
  if (lump.ShapeType() == TopAbs_SHELL || lump.ShapeType() == TopAbs_SOLID) return lump;
  if (TopExp_Explorer(lump, TopAbs_SHELL).More() || !TopExp_Explorer(lump, TopAbs_FACE).More() ||
      TopExp_Explorer(lump, TopAbs_EDGE, TopAbs_FACE).More() ||
      TopExp_Explorer(lump, TopAbs_VERTEX, TopAbs_EDGE).More())
    return lump;
  TopoDS_Shell shell;
  BRep_Builder b;
  b.MakeShell(shell);
  for (TopExp_Explorer ex(lump, TopAbs_FACE); ex.More(); ex.Next()) b.Add(shell, ex.Current());
  return shell;
}

namespace {

TopTools_ListOfShape listOf(const std::vector<TopoDS_Shape>& shapes) {
  TopTools_ListOfShape l;
  for (const TopoDS_Shape& s : shapes) l.Append(s);
  return l;
}

// OCCT's intersections can run for minutes on wild geometry (a body of
// a damaged file, faces nearly tangent along their length). Models of the
// size box cut in well under a second each; past this the Boolean fails
// with KERR_work_limit and changes nothing.
constexpr std::chrono::seconds kBooleanLimit{60};
std::atomic<long long> g_limitNanoseconds{0};  // tests: 0 is kBooleanLimit

std::chrono::steady_clock::duration booleanTimeLimit() {
  const long long ns = g_limitNanoseconds.load(std::memory_order_relaxed);
  if (ns <= 0) return kBooleanLimit;
  return std::chrono::nanoseconds(ns);
}

std::atomic<long> g_breakAtPoll{0};  // tests: 0 never

// The time limit, and for tests a break at a given poll of the operation,
// wherever in its work that falls.
class BooleanDeadline final : public Deadline {
 public:
  BooleanDeadline() : Deadline(booleanTimeLimit()), breakAt_(g_breakAtPoll.load()) {}
  bool broken() const { return broken_ || passed(); }

 protected:
  Standard_Boolean UserBreak() override {
    if (breakAt_ > 0 && ++polls_ >= breakAt_) broken_ = true;
    return broken_ || Deadline::UserBreak();
  }

 private:
  long breakAt_ = 0, polls_ = 0;
  bool broken_ = false;
};

// Runs the OCCT operation; on success the result and its history. In
// place, OCCT's intersections may change the inputs' vertices and edges
// (BooleanInputs.h); otherwise they stay untouched and OCCT copies what it
// would change.
int runOcct(BOPAlgo_Operation op, bool split, bool merge, double fuzzy, const TopoDS_Shape& target,
            const std::vector<TopoDS_Shape>& tools, TopoDS_Shape* result,
            Handle(BRepTools_History) * history, TopTools_ListOfShape* sections = nullptr,
            BooleanInputs* inputs = nullptr) {
  TopTools_ListOfShape args;
  args.Append(target);
  Handle(BooleanDeadline) deadline = new BooleanDeadline();
  Message_ProgressScope steps(deadline->Start(), nullptr, 2);
  auto finish = [&](BRepAlgoAPI_BuilderAlgo& algo) -> int {
    // The history is kept for the tags.
    algo.SetArguments(args);
    algo.SetNonDestructive(Standard_True);
    algo.SetToFillHistory(Standard_True);
    algo.SetRunParallel(Standard_False);
    if (fuzzy > 0) algo.SetFuzzyValue(fuzzy);
    algo.Build(steps.Next());
    if (deadline->broken()) return KERR_work_limit;
    if (algo.HasErrors() || !algo.IsDone()) return failureCode(algo.GetReport());
    if (sections) *sections = algo.SectionEdges();
    if (merge && mergeMayChange(target, algo.Shape()))
      algo.SimplifyResult(Standard_True, Standard_True);
    *result = algo.Shape();
    *history = algo.History();
    if (history->IsNull()) return KERR_boolean_failed;
    return KERR_ok;
  };
  auto run = [&](BOPAlgo_PaveFiller* filler) -> int {
    if (split) {
      std::unique_ptr<BRepAlgoAPI_Splitter> algo(filler ? new BRepAlgoAPI_Splitter(*filler)
                                                        : new BRepAlgoAPI_Splitter());
      algo->SetTools(listOf(tools));
      return finish(*algo);
    }
    std::unique_ptr<BRepAlgoAPI_BooleanOperation> algo(
        filler ? new BRepAlgoAPI_BooleanOperation(*filler) : new BRepAlgoAPI_BooleanOperation());
    algo->SetOperation(op);
    algo->SetTools(listOf(tools));
    return finish(*algo);
  };
  if (!inputs) {
    steps.Next();
    return run(nullptr);
  }
  // The intersections work on the inputs' own vertices and edges; so does
  // the build (it stores the curves of edges on planes once rather than
  // working them out on every use). Its last step widens tolerances to fit
  // the result: the inputs' are put back as the intersections left them,
  // as without, so that a damaged input stays as damaged in the result
  // (and the body check finds it) rather than being stretched to fit.
  BOPAlgo_PaveFiller filler;
  TopTools_ListOfShape all = args;
  for (const TopoDS_Shape& t : tools) all.Append(t);
  filler.SetArguments(all);
  filler.SetRunParallel(Standard_False);
  filler.SetNonDestructive(Standard_False);
  if (fuzzy > 0) filler.SetFuzzyValue(fuzzy);
  filler.Perform(steps.Next());
  if (deadline->broken()) return KERR_work_limit;
  if (filler.HasErrors()) return failureCode(filler.GetReport());
  if (filler.NonDestructive()) return run(&filler);
  inputs->holdTolerances();
  const int code = run(&filler);
  inputs->putBackTolerances();
  return code;
}

}  // namespace

int splitBySheets(const TopoDS_Shape& target, const std::vector<TopoDS_Shape>& sheets, bool merge,
                  TopoDS_Shape* result, Handle(BRepTools_History) * history) {
  return runOcct(BOPAlgo_CUT, true, merge, 0.0, target, sheets, result, history);
}

namespace {

int planInputs(Session& s, const BooleanRequest& r, Remodel* out, BooleanInputs* inPlace) {
  int code = 0;
  BodyPayload* target = findBody(s, r.target, &code);
  if (!target) return code;
  std::vector<TopoDS_Shape> tools;
  bool sheetTools = false, solidTools = false;
  auto usable = [](int kind) { return kind != TOKEN_BODY_minimum && kind != TOKEN_BODY_wire; };
  if (!usable(target->kind)) return KERR_boolean_arguments;
  for (int t : r.tools) {
    BodyPayload* tool = findBody(s, t, &code);
    if (!tool) return code;
    if (!usable(tool->kind)) return KERR_boolean_arguments;
    sheetTools = sheetTools || tool->kind == TOKEN_BODY_sheet;
    solidTools = solidTools || tool->kind != TOKEN_BODY_sheet;
    tools.push_back(tool->shape);
  }
  // A sheet taken from a solid cuts it into pieces.
  bool split = r.operation == BOOL_subtract && target->kind == TOKEN_BODY_solid && sheetTools;
  if (split && solidTools) return KERR_boolean_arguments;
  BOPAlgo_Operation op = r.operation == BOOL_unite      ? BOPAlgo_FUSE
                         : r.operation == BOOL_subtract ? BOPAlgo_CUT
                                                        : BOPAlgo_COMMON;
  TopoDS_Shape result;
  Handle(BRepTools_History) history;
  TopTools_ListOfShape sections;
  code = runOcct(op, split, r.merge, r.fuzzy, target->shape, tools, &result, &history, &sections,
                 inPlace);
  if (code != KERR_ok) return code;
  // Merging redundant topology mends seam splits too; without it they are
  // mended alone.
  if (!r.merge) {
    std::vector<BodyPayload*> inputs{target};
    for (int t : r.tools) inputs.push_back(findBody(s, t, &code));
    result = mergeSeamSplits(inputs, result, history);
  }
  {
    std::vector<TopoDS_Shape> inputShapes(tools);
    inputShapes.push_back(target->shape);
    markSectionCurves(result, sections, inputShapes);
  }

  // The pieces of a cut solid share their cut faces, so each solid of a
  // split is a piece of its own.
  std::vector<TopoDS_Shape> lumps;
  if (split)
    for (TopExp_Explorer ex(result, TopAbs_SOLID); ex.More(); ex.Next()) lumps.push_back(ex.Current());
  else
    lumps = connectedLumps(result);
  for (TopoDS_Shape& lump : lumps) lump = asSheet(lump);
  if (!lumps.empty()) {
    int keep = targetLump(*target, lumps, history);
    std::rotate(lumps.begin(), lumps.begin() + keep, lumps.begin() + keep + 1);
  }
  if (s.param(KPARAM_check_bodies) == 1)
    for (const TopoDS_Shape& lump : lumps)
      if (!BRepCheck_Analyzer(lump).IsValid()) return KERR_boolean_bad_result;

  out->inputs.assign(1, r.target);
  out->inputs.insert(out->inputs.end(), r.tools.begin(), r.tools.end());
  out->pieces = std::move(lumps);
  out->keep = 0;
  out->history = history;
  return KERR_ok;
}

}  // namespace

int planBoolean(Session& s, const BooleanRequest& r, Remodel* out, BooleanInputs* inputs) {
  if (!inputs) return planInputs(s, r, out, nullptr);
  std::vector<int> bodies{r.target};
  bodies.insert(bodies.end(), r.tools.begin(), r.tools.end());
  const int code = planInputs(s, r, out, inputs->record(s, bodies) ? inputs : nullptr);
  if (code != KERR_ok) inputs->restore();
  return code;
}

}  // namespace noxk

extern "C" void NOXK_test_boolean_time_limit(double seconds) {
  noxk::g_limitNanoseconds = seconds > 0 ? std::max(1LL, static_cast<long long>(seconds * 1e9)) : 0;
}

extern "C" void NOXK_test_boolean_break_at_poll(long poll) {
  noxk::g_breakAtPoll = poll > 0 ? poll : 0;
}
