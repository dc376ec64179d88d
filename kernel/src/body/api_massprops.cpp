// MASSPR: volume, area or length, centre, inertia and periphery.
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <cmath>
#include <gp_Mat.hxx>
#include <vector>

#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/core/Attrib.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/lists/ListPayload.h"

using noxk::Session;

namespace {

constexpr double kDefaultAccuracy = 0.995;

// The density a body (or a face or edge through its body) carries, 1 without.
double densityOf(Session& s, int tag) {
  int def = noxk::findDefinition(s, "SDL/TYSA_DENSITY");
  if (def == 0) return 1.0;
  noxk::Entity* e = s.entities().find(tag);
  for (int owner : {tag, e ? e->owner : 0}) {
    if (owner == 0) continue;
    for (int a : noxk::attributesOn(s, owner, def)) {
      auto* p = s.entities().find(a)->as<noxk::AttribPayload>();
      if (!p->fields.empty() && !p->fields[0].reals.empty() && p->fields[0].reals[0] > 0)
        return p->fields[0].reals[0];
    }
  }
  return 1.0;
}

struct Measure {
  GProp_GProps props;  // of the amount, density 1
  double periphery = 0;
};

double length(const TopoDS_Shape& s) {
  GProp_GProps p;
  BRepGProp::LinearProperties(s, p, Standard_True);
  return p.Mass();
}

// The boundary length of a face: its visible edges (a cylinder's seam is no
// boundary), each use counted.
double faceBoundary(noxk::TopologyView& v, int face) {
  double total = 0;
  for (int l : v.loopsOfFace(face))
    for (int f : v.loops()[static_cast<std::size_t>(l)].fins)
      total += length(v.fins()[static_cast<std::size_t>(f)].edge);
  return total;
}

// What an entity measures; false when it has nothing to measure.
bool measure(Session& s, int tag, double accuracy, Measure* m) {
  int code = 0;
  // Gauss integration is exact for planes and far finer than 0.995 on the
  // analytic surfaces; only a finer request needs the adaptive (slower) form.
  bool adaptive = accuracy > 0.999;
  double eps = 1.0 - accuracy;
  if (noxk::BodyPayload* body = noxk::findBody(s, tag, &code)) {
    noxk::TopologyView& v = body->view();
    bool solid = TopExp_Explorer(body->shape, TopAbs_SOLID).More();
    if (solid) {
      if (adaptive)
        BRepGProp::VolumeProperties(body->shape, m->props, eps, Standard_True);
      else
        BRepGProp::VolumeProperties(body->shape, m->props, Standard_True);
      GProp_GProps area;
      BRepGProp::SurfaceProperties(body->shape, area, Standard_True);
      m->periphery = area.Mass();
      return true;
    }
    if (!v.faces().empty()) {
      if (adaptive)
        BRepGProp::SurfaceProperties(body->shape, m->props, eps, Standard_True);
      else
        BRepGProp::SurfaceProperties(body->shape, m->props, Standard_True);
      // A sheet's periphery: the edges that bound only one of its faces.
      for (const TopoDS_Shape& e : v.edges())
        if (v.facesOfEdge(e).size() == 1) m->periphery += length(e);
      return true;
    }
    if (!v.edges().empty()) {
      BRepGProp::LinearProperties(body->shape, m->props, Standard_True);
      return true;
    }
    return false;  // a minimum body
  }
  noxk::SubRef ref;
  if (!noxk::findSubEntity(s, tag, &ref)) return false;
  noxk::TopologyView& v = ref.body->view();
  int i = v.indexOf(*ref.key);
  if (i < 0) return false;
  if (ref.key->cls == PK_CLASS_face) {
    const TopoDS_Shape& face = v.faces()[static_cast<std::size_t>(i)];
    if (adaptive)
      BRepGProp::SurfaceProperties(face, m->props, eps, Standard_True);
    else
      BRepGProp::SurfaceProperties(face, m->props, Standard_True);
    m->periphery = faceBoundary(v, i);
    return true;
  }
  if (ref.key->cls == PK_CLASS_edge) {
    BRepGProp::LinearProperties(v.edges()[static_cast<std::size_t>(i)], m->props, Standard_True);
    return true;
  }
  return false;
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

    GProp_GProps total;  // about the origin, masses with their densities
    double sumAmount = 0, sumPeriphery = 0;
    bool any = false;
    for (int m : members) {
      noxk::Entity* me = s.entities().find(m);
      if (!me) return KERR_bad_tag;
      if (me->cls != PK_CLASS_body && me->cls != PK_CLASS_face && me->cls != PK_CLASS_edge)
        return KERR_wrong_class;
      Measure one;
      if (!measure(s, m, acc, &one)) continue;
      any = true;
      total.Add(one.props, densityOf(s, m));
      sumAmount += one.props.Mass();
      sumPeriphery += one.periphery;
    }
    if (!any) return KERR_no_measure;

    double totalMass = total.Mass();
    gp_Pnt c = totalMass > 0 ? total.CentreOfMass() : gp_Pnt(0, 0, 0);
    gp_Mat in = total.MatrixOfInertia();  // about the centre
    const double centreValues[3] = {c.X(), c.Y(), c.Z()};
    double inertiaValues[9];
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) inertiaValues[r * 3 + k] = in(r + 1, k + 1);

    std::vector<int> made;
    try {
      putList(s, periphery, &sumPeriphery, 1, made);
      putList(s, amount, &sumAmount, 1, made);
      putList(s, mass, &totalMass, 1, made);
      putList(s, centre, centreValues, 3, made);
      putList(s, inertia, inertiaValues, 9, made);
    } catch (...) {
      for (int t : made) s.entities().destroy(s, t);
      for (int* out : {periphery, amount, mass, centre, inertia})
        if (out) *out = 0;
      throw;
    }
    return KERR_ok;
  });
}

}  // extern "C"
