// MASSPR: volume, area or length, centre, inertia and periphery.
#include <BRep_Tool.hxx>
#include "kernel/api/nox_test_hooks.h"
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <cmath>
#include <gp_Mat.hxx>
#include <utility>
#include <vector>

#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/MassIntegral.h"
#include "kernel/src/core/Attrib.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/lists/ListPayload.h"
#include "kernel/src/lists/MadeLists.h"

using noxk::Session;

namespace {

constexpr double kDefaultAccuracy = 0.995;

// The most surface and curve evaluations one call's refinement may spend:
// about a second on a B-surface body, where the finest accuracies would
// otherwise take many seconds for little gain.
constexpr long kMassBudget = 4000000;
long g_massBudget = kMassBudget;
double g_lastMassError = 0;
bool g_lastMassBudgetSpent = false;

// The density a body (or a face or edge through its body) carries, 1 without.
double densityOf(Session& s, int tag) {
  int def = noxk::findDefinition(s, "SDL/TYSA_DENSITY");
  if (def == 0) return 1.0;
  noxk::Entity* e = s.entities().find(tag);
  for (int owner : {tag, e ? e->owner : 0}) {
    if (owner == 0) continue;
    for (int a : noxk::attributesOn(s, owner, def)) {
      auto* p = s.entities().find(a)->as<noxk::AttribPayload>();
      if (!p->fields.empty() && !p->fields[0].reals().empty() && p->fields[0].reals()[0] > 0)
        return p->fields[0].reals()[0];
    }
  }
  return 1.0;
}

// What one call is asked to deliver.
struct Wanted {
  noxk::MassLevel level = noxk::MassLevel::inertia;
  bool periphery = true;
};

// Where an entity's amount and periphery are integrated.
struct Groups {
  int amount = -1;     // -1: nothing to measure
  int periphery = -1;  // -1: not asked, or nothing
};

// The mean of the shape's vertices, as BRepGProp takes it: moments about a
// point near the body keep the faces' shares of a volume from cancelling.
gp_Pnt roughCentre(const TopoDS_Shape& shape) {
  gp_XYZ sum(0, 0, 0);
  int n = 0;
  for (TopExp_Explorer ex(shape, TopAbs_VERTEX); ex.More(); ex.Next(), ++n)
    sum += BRep_Tool::Pnt(TopoDS::Vertex(ex.Current())).XYZ();
  return n > 0 ? gp_Pnt(sum / n) : gp_Pnt(0, 0, 0);
}

// Each edge once.
void addEdges(noxk::MassIntegral& in, int group, const TopoDS_Shape& shape) {
  TopTools_MapOfShape seen;
  for (TopExp_Explorer ex(shape, TopAbs_EDGE); ex.More(); ex.Next())
    if (seen.Add(ex.Current())) in.addLength(group, TopoDS::Edge(ex.Current()));
}

// Each face once.
void addAreas(noxk::MassIntegral& in, int group, const TopoDS_Shape& shape) {
  TopTools_MapOfShape seen;
  for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More(); ex.Next())
    if (seen.Add(ex.Current())) in.addArea(group, TopoDS::Face(ex.Current()));
}

// Queues what an entity measures; amount -1 when it has nothing to measure.
Groups plan(Session& s, int tag, const Wanted& w, noxk::MassIntegral& in) {
  Groups g;
  int code = 0;
  if (noxk::BodyPayload* body = noxk::findBody(s, tag, &code)) {
    const TopoDS_Shape& shape = body->shape;
    const gp_Pnt loc = roughCentre(shape);
    if (TopExp_Explorer(shape, TopAbs_SOLID).More()) {
      // The volume the closed shells bound, each face as the shell holds it
      // (a face shared in the same sense counted once).
      g.amount = in.newGroup(loc);
      TopTools_MapOfShape forward, reversed;
      for (TopExp_Explorer sh(shape, TopAbs_SHELL); sh.More(); sh.Next()) {
        if (!BRep_Tool::IsClosed(sh.Current())) continue;
        for (TopExp_Explorer ex(sh.Current(), TopAbs_FACE); ex.More(); ex.Next()) {
          const TopAbs_Orientation o = ex.Current().Orientation();
          if (o == TopAbs_FORWARD ? !forward.Add(ex.Current())
                                  : o == TopAbs_REVERSED ? !reversed.Add(ex.Current()) : true)
            continue;
          in.addVolume(g.amount, TopoDS::Face(ex.Current()));
        }
      }
      if (w.periphery) addAreas(in, g.periphery = in.newGroup(loc), shape);
      return g;
    }
    if (TopExp_Explorer(shape, TopAbs_FACE).More()) {
      addAreas(in, g.amount = in.newGroup(loc), shape);
      if (w.periphery) {
        // A sheet's periphery: the edges that bound only one of its faces.
        noxk::TopologyView& v = body->view();
        g.periphery = in.newGroup(loc);
        for (const TopoDS_Shape& e : v.edges())
          if (v.facesOfEdge(e).size() == 1) in.addLength(g.periphery, TopoDS::Edge(e));
      }
      return g;
    }
    if (TopExp_Explorer(shape, TopAbs_EDGE).More()) addEdges(in, g.amount = in.newGroup(loc), shape);
    return g;  // a minimum body measures nothing
  }
  noxk::SubRef ref;
  if (!noxk::findSubEntity(s, tag, &ref)) return g;
  noxk::TopologyView& v = ref.body->view();
  int i = v.indexOf(*ref.key);
  if (i < 0) return g;
  if (ref.key->cls == PK_CLASS_face) {
    const TopoDS_Shape& face = v.faces()[static_cast<std::size_t>(i)];
    const gp_Pnt loc = roughCentre(face);
    in.addArea(g.amount = in.newGroup(loc), TopoDS::Face(face));
    if (w.periphery) {
      // The visible boundary, each use counted (a cylinder's seam is no
      // boundary).
      g.periphery = in.newGroup(loc);
      for (int l : v.loopsOfFace(i))
        for (int f : v.loops()[static_cast<std::size_t>(l)].fins)
          in.addLength(g.periphery, TopoDS::Edge(v.fins()[static_cast<std::size_t>(f)].edge));
    }
    return g;
  }
  if (ref.key->cls == PK_CLASS_edge) {
    const TopoDS_Shape& edge = v.edges()[static_cast<std::size_t>(i)];
    in.addLength(g.amount = in.newGroup(roughCentre(edge)), TopoDS::Edge(edge));
  }
  return g;
}

// A new real list holding the values; nothing when out is null.
void putList(Session& s, int* out, const double* values, std::size_t n, std::vector<int>& made) {
  if (!out) return;
  std::unique_ptr<noxk::ListPayload> list(new noxk::ListPayload(LIST_TYPE_real));
  list->reals.assign(values, values + n);
  int tag = s.entities().create(PK_CLASS_list, std::move(list)).tag;
  made.push_back(tag);
  *out = tag;
}

}  // namespace

extern "C" {

void MASSPR(const PK_ENTITY_t* entity, const int* nopts, const int* opts, const double* accuracy,
            int* periphery, int* amount, int* mass, int* centre, int* inertia, int* ifail) {
  NOXK_KI_ENTRY("MASSPR", ifail, true, [&]() -> int {
    if (!entity || !nopts) return KERR_null_argument;
    if (*nopts < 0) return KERR_bad_argument;
    if (*nopts > 0 && !opts) return KERR_null_argument;
    for (int i = 0; i < *nopts; ++i)
      if (opts[i] < MASS_level_none || opts[i] > MASS_periphery) return KERR_bad_argument;
    for (int* out : {periphery, amount, mass, centre, inertia})
      if (out) *out = 0;
    double acc = (accuracy && *accuracy > 0 && *accuracy < 1) ? *accuracy : kDefaultAccuracy;
    Session& s = Session::get();
    noxk::Entity* e = s.entities().find(*entity);
    if (!e) return KERR_bad_tag;

    std::vector<int> members;
    if (e->cls == PK_CLASS_list) {
      int code = 0;
      noxk::ListPayload* list = noxk::findList(s, *entity, LIST_TYPE_tag, &code);
      if (!list) return code;
      members.assign(list->ints.begin(), list->ints.end());
    } else if (e->cls == PK_CLASS_body || e->cls == PK_CLASS_face || e->cls == PK_CLASS_edge) {
      members.push_back(*entity);
    } else {
      return KERR_wrong_class;
    }

    Wanted w;
    bool levelGiven = false;
    for (int i = 0; i < *nopts; ++i) {
      // The last level given wins; 14001 still asks the amount (the mass
      // comes from it).
      if (opts[i] >= MASS_level_none && opts[i] <= MASS_level_inertia) {
        levelGiven = true;
        w.level = opts[i] == MASS_level_inertia  ? noxk::MassLevel::inertia
                  : opts[i] == MASS_level_centre ? noxk::MassLevel::centre
                                                 : noxk::MassLevel::amount;
      }
      if (opts[i] == MASS_no_periphery) w.periphery = false;
      if (opts[i] == MASS_periphery) w.periphery = true;
    }
    if (!levelGiven) w.level = noxk::MassLevel::inertia;
    w.periphery = w.periphery && periphery != nullptr;

    noxk::MassIntegral integral(1.0 - acc, g_massBudget, w.level);
    std::vector<std::pair<Groups, double>> planned;  // with the member's density
    for (int m : members) {
      noxk::Entity* me = s.entities().find(m);
      if (!me) return KERR_bad_tag;
      if (me->cls != PK_CLASS_body && me->cls != PK_CLASS_face && me->cls != PK_CLASS_edge)
        return KERR_wrong_class;
      Groups g = plan(s, m, w, integral);
      if (g.amount >= 0) planned.emplace_back(g, densityOf(s, m));
    }
    if (planned.empty()) return KERR_no_measure;
    integral.run();
    g_lastMassError = integral.achievedError();
    g_lastMassBudgetSpent = integral.budgetSpent();

    GProp_GProps total;  // about the origin, masses with their densities
    double sumAmount = 0, sumPeriphery = 0;
    for (const auto& p : planned) {
      const GProp_GProps one = integral.result(p.first.amount);
      total.Add(one, p.second);
      sumAmount += one.Mass();
      if (p.first.periphery >= 0) sumPeriphery += integral.result(p.first.periphery).Mass();
    }

    double totalMass = total.Mass();
    // A solid turned inside out has a negative mass; its centre is still
    // where its (void) material is.
    gp_Pnt c = totalMass != 0 ? total.CentreOfMass() : gp_Pnt(0, 0, 0);
    gp_Mat in = total.MatrixOfInertia();  // about the centre
    const double centreValues[3] = {c.X(), c.Y(), c.Z()};
    double inertiaValues[9];
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) inertiaValues[r * 3 + k] = in(r + 1, k + 1);
    const bool wantCentre = w.level != noxk::MassLevel::amount;
    const bool wantInertia = w.level == noxk::MassLevel::inertia;

    noxk::MadeLists made(s, {periphery, amount, mass, centre, inertia});
    if (w.periphery) putList(s, periphery, &sumPeriphery, 1, *made.tags());
    putList(s, amount, &sumAmount, 1, *made.tags());
    putList(s, mass, &totalMass, 1, *made.tags());
    if (wantCentre) putList(s, centre, centreValues, 3, *made.tags());
    if (wantInertia) putList(s, inertia, inertiaValues, 9, *made.tags());
    made.keep();
    return KERR_ok;
  });
}

double NOXK_last_mass_error(int* budget_spent) {
  if (budget_spent) *budget_spent = g_lastMassBudgetSpent ? 1 : 0;
  return g_lastMassError;
}

void NOXK_test_mass_budget(long evaluations) {
  g_massBudget = evaluations > 0 ? evaluations : kMassBudget;
}

}  // extern "C"
