// PK_TOPOL_clash: do bodies placed by transforms touch or share volume?
#include <algorithm>

#include <BRepAlgoAPI_Common.hxx>
#include <BRepBuilderAPI_GTransform.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <cmath>
#include <vector>

#include "kernel/src/body/QueryShapes.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/core/Memory.h"
#include "kernel/src/transform/TransformEntity.h"

using noxk::QueryShape;
using noxk::Session;

namespace {

constexpr double kTouchTolerance = 1e-6;
// Relative to a volume of the pair, so the verdict does not depend on the size of the model: where
// the smaller volume is 8, up to 8e-6 shared still counts as touching.
constexpr double kVolumeFraction = 1e-6;  // shared volume below this fraction is touching

// One operand, made once by place() and then read for each pair it takes part in. Distances and
// volumes are measured on shape, while q still describes the entity where it was before the move,
// so a sub-shape found on shape needs loc undone before it can be named. volume stays 0 unless q
// holds a solid.
struct Placed {
  QueryShape q;
  TopoDS_Shape shape;   // where it stands
  TopLoc_Location loc;  // the rigid move (identity when rebuilt by a general map)
  bool rigid = true;    // sub-shapes of shape map back to the body's
  double volume = 0;
};

// The True argument counts closed shells only, so a shape without one measures 0. The sign of the
// mass follows the orientation of the faces, hence the absolute value.
double volumeOf(const TopoDS_Shape& s) {
  GProp_GProps p;
  BRepGProp::VolumeProperties(s, p, Standard_True);
  return std::abs(p.Mass());
}

// The body's shape moved by the transform (0: where it is).
int place(Session& s, int body, int transf, Placed* out) {
  if (int code = noxk::queryShapeOf(s, body, &out->q)) return code;
  // Free curves, points and surfaces have no body behind them and stop here; a face or edge
  // passes, because queryShapeOf gives it its owner.
  if (!out->q.body) return KERR_wrong_class;
  out->shape = out->q.shape;
  if (transf != 0) {
    int code = 0;
    noxk::TransformPayload* t = noxk::findTransform(s, transf, &code);
    if (!t) return code;
    gp_Trsf rigid;
    bool isRigid = false;
    // Trsf() raises on the gp_Other form, so only the other forms are converted directly.
    if (t->trsf.Form() != gp_Other) {
      rigid = t->trsf.Trsf();
      isRigid = true;
    } else {
      const gp_Mat m = t->trsf.VectorialPart();
      const gp_XYZ v = t->trsf.TranslationPart();
      try {
        rigid.SetValues(m(1, 1), m(1, 2), m(1, 3), v.X(), m(2, 1), m(2, 2), m(2, 3), v.Y(),
                        m(3, 1), m(3, 2), m(3, 3), v.Z());
        isRigid = true;
      } catch (const Standard_Failure&) {
        isRigid = false;
      }
    }
    // Moved() only composes a location, so the sub-shapes stay shared with the body's, which
    // faceAt() relies on. A scale of 2, or the -1 of a mirror, fails this test.
    if (isRigid && std::abs(rigid.ScaleFactor() - 1.0) < 1e-12) {
      out->loc = TopLoc_Location(rigid);
      out->shape = out->shape.Moved(out->loc);
    } else {
      // The general map builds new geometry, so its sub-shapes cannot be led back by undoing a
      // location; with rigid false, faceAt() answers with the entity's own tag.
      BRepBuilderAPI_GTransform maker(out->shape, t->trsf, Standard_True);
      if (!maker.IsDone()) return KERR_geometry_failure;
      out->shape = maker.Shape();
      out->rigid = false;
    }
  }
  // Measured after the move, since scaling changes it: a factor of 2 turns a volume of 1 into 8.
  if (out->q.solid) out->volume = volumeOf(out->shape);
  return KERR_ok;
}

// The callers' face of the body at a sub-shape of its placed shape; the body
// when it cannot be told.
int faceAt(Session& s, const Placed& p, const TopoDS_Shape& support) {
  if (!p.rigid || support.IsNull()) return p.q.tag;
  // Moved() put loc in front of the shape's location, so its inverse in front cancels it: after a
  // shift of 5 along x, a support found there becomes the unshifted sub-shape the view knows.
  TopoDS_Shape own = support.Located(p.loc.Inverted() * support.Location());
  if (own.ShapeType() == TopAbs_FACE) return noxk::subEntityOf(s, p.q, own);
  // A contact on an edge or vertex is named by the first face in the view's order that holds it.
  // IsSame ignores orientation, so either use of a shared edge matches.
  for (const TopoDS_Shape& f : p.q.body->view().faces())
    for (TopExp_Explorer x(f, own.ShapeType()); x.More(); x.Next())
      if (x.Current().IsSame(own))
        return noxk::subEntityOf(s, p.q, f);
  return p.q.tag;
}

// The clash kind of a pair, 0 when they are apart.
int clashKind(const Placed& a, const Placed& b, BRepExtrema_DistShapeShape& d) {
  // 0 already means apart, so a failed measurement has to leave by an exception.
  if (!d.IsDone() || d.NbSolution() < 1) throw Standard_Failure("clash distance");
  if (d.Value() > kTouchTolerance) return 0;
  // Unless both hold a solid there is no shared volume to weigh, so a sheet cutting through a
  // solid is reported as touching.
  if (!a.q.solid || !b.q.solid) return CLASH_touch;
  BRepAlgoAPI_Common common(a.shape, b.shape);
  if (!common.IsDone()) throw Standard_Failure("clash volume");
  const double shared = volumeOf(common.Shape());
  const double smaller = std::min(a.volume, b.volume);
  if (shared <= kVolumeFraction * smaller) return CLASH_touch;
  // With a of volume 8 and b of volume 1, a shared volume of 1 is the whole tool, and 0.5 falls
  // through to interfere. Two coincident solids satisfy this test and the next, so the order makes
  // them tool_inside.
  if (std::abs(shared - b.volume) <= kVolumeFraction * b.volume) return CLASH_tool_inside;
  if (std::abs(shared - a.volume) <= kVolumeFraction * a.volume) return CLASH_target_inside;
  return CLASH_interfere;
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_TOPOL_clash(int n_targets, const PK_ENTITY_t* targets,
                               const PK_ENTITY_t* target_transfs, int n_tools,
                               const PK_ENTITY_t* tools, const PK_ENTITY_t* tool_transfs,
                               const PK_TOPOL_clash_o_t* options, int* n_clashes,
                               PK_TOPOL_clash_t** clashes) {
  NOXK_PK_ENTRY("PK_TOPOL_clash", true, [&]() -> int {
    if (!n_clashes || !clashes) return KERR_null_argument;
    *n_clashes = 0;
    *clashes = nullptr;
    if (n_targets < 0 || n_tools < 0) return KERR_bad_argument;
    if ((n_targets > 0 && !targets) || (n_tools > 0 && !tools)) return KERR_null_argument;
    if (options && options->o_t_version != 1) return KERR_bad_argument;
    const bool findAll = options && options->find_all;
    const bool nameFaces = options && options->name_faces;
    Session& s = Session::get();

    std::vector<Placed> a(static_cast<std::size_t>(n_targets));
    std::vector<Placed> b(static_cast<std::size_t>(n_tools));
    // Every operand is placed before a pair is tested, so a bad tag or transform anywhere fails
    // the call even when an earlier pair would have clashed.
    for (int i = 0; i < n_targets; ++i)
      if (int code = place(s, targets[i], target_transfs ? target_transfs[i] : 0, &a[i]))
        return code;
    for (int j = 0; j < n_tools; ++j)
      if (int code = place(s, tools[j], tool_transfs ? tool_transfs[j] : 0, &b[j]))
        return code;

    std::vector<PK_TOPOL_clash_t> found;
    // Both loops also watch found: without find_all, the first clash, counted tool by tool within
    // each target, ends the search.
    for (std::size_t i = 0; i < a.size() && (findAll || found.empty()); ++i)
      for (std::size_t j = 0; j < b.size() && (findAll || found.empty()); ++j) {
        BRepExtrema_DistShapeShape d(a[i].shape, b[j].shape, Extrema_ExtFlag_MIN);
        int kind = clashKind(a[i], b[j], d);
        if (kind == 0) continue;
        PK_TOPOL_clash_t r{a[i].q.tag, 0, b[j].q.tag, 0, kind};
        // Only the first solution is used, so a pair touching in several places still gives one
        // record; the other kinds keep the tags the caller passed.
        if (nameFaces && kind == CLASH_touch) {
          r.target = faceAt(s, a[i], d.SupportOnShape1(1));
          r.tool = faceAt(s, b[j], d.SupportOnShape2(1));
        }
        found.push_back(r);
      }
    // No clash is a success: the count stays 0 and the array null, as set at the start.
    if (found.empty()) return KERR_ok;
    PK_TOPOL_clash_t* out = noxk::newCallerArray<PK_TOPOL_clash_t>(found.size());
    std::copy(found.begin(), found.end(), out);
    *n_clashes = static_cast<int>(found.size());
    *clashes = out;
    return KERR_ok;
  });
}

}  // extern "C"
