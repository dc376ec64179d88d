// Copying, reversing and transforming a body.
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_GTransform.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <cmath>
#include <gp_GTrsf.hxx>
#include <gp_Mat.hxx>
#include <gp_Trsf.hxx>

#include "kernel/api/nox_tokens.h"
#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/body/History.h"
#include "kernel/src/body/SectionCurves.h"
#include "kernel/src/core/Attrib.h"
#include "kernel/src/core/Session.h"
#include "kernel/src/transform/Similarity.h"

namespace noxk {

namespace {

TopoDS_Shape imageIn(const BRepBuilderAPI_Copy& copier, const TopoDS_Shape& s) {
  return s.IsNull() ? s : copier.ModifiedShape(s);
}

// The key in the copy of an entity of the original.
SubKey copiedKey(const BRepBuilderAPI_Copy& copier, const SubKey& k) {
  SubKey c = k;
  c.shape = imageIn(copier, k.shape);
  c.other = imageIn(copier, k.other);
  return c;
}

}  // namespace

// The map as a similarity (rotation, reflection, uniform scale and
// translation) when it is one. Transforms made from a matrix always say they
// are general, so the matrix itself is looked at: a similarity moves the
// body's geometry exactly, a general map turns its surfaces into B-splines.
bool asSimilarity(const gp_GTrsf& t, gp_Trsf* out) {
  if (t.Form() != gp_Other) {
    *out = t.Trsf();
    return true;
  }
  const gp_Mat m = t.VectorialPart();
  gp_Mat mtm = m.Transposed().Multiplied(m);
  double s2 = mtm(1, 1);
  if (!(s2 > 0)) return false;
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c)
      if (std::abs(mtm(r, c) - (r == c ? s2 : 0.0)) > 1e-12 * s2) return false;
  const gp_XYZ v = t.TranslationPart();
  try {
    out->SetValues(m(1, 1), m(1, 2), m(1, 3), v.X(), m(2, 1), m(2, 2), m(2, 3), v.Y(), m(3, 1),
                   m(3, 2), m(3, 3), v.Z());
  } catch (const Standard_Failure&) {
    return false;
  }
  return true;
}

int BodyPayload::copyEntity(Session& s, const Entity& self, int* newTag) const {
  // Every entity of the original gets its identifier now, so that the copy
  // repeats it even for entities nobody has asked for yet. Identifiers are
  // given lazily; giving them is no change a caller can see.
  giveAllIdentifiers(const_cast<BodyPayload&>(*this));

  BRepBuilderAPI_Copy copier(shape, Standard_True, Standard_False);
  for (TopExp_Explorer ex(shape, TopAbs_EDGE); ex.More(); ex.Next())
    carrySectionCurve(ex.Current(), copier.ModifiedShape(ex.Current()));
  int tag = makeBody(s, copier.Shape(), kind);
  try {
    Entity* body = s.entities().find(tag);
    body->identifier = self.identifier;
    auto* copy = body->as<BodyPayload>();
    copy->partState = partState;
    copy->nextIdentifier = nextIdentifier;
    copy->records.reserve(records.size());
    for (const auto& kv : records) {
      copy->records.emplace(copiedKey(copier, kv.first), SubRecord{0, kv.second.identifier});
    }
    for (const SubKey& k : realSeams) copy->realSeams.insert(copiedKey(copier, k));

    copyAttributes(s, self.tag, tag);
    // Only entities that carry attributes need a tag in the copy now; the
    // others get theirs (with the same identifier) when asked for.
    for (const auto& kv : records) {
      if (kv.second.tag == 0) continue;
      Entity* from = s.entities().find(kv.second.tag);
      if (!from || from->attribs.empty()) continue;
      int to = subEntityTag(s, tag, *copy, copiedKey(copier, kv.first));
      copyAttributes(s, kv.second.tag, to);
    }
    for (int g : attached) {
      Entity* from = s.entities().find(g);
      if (!from || !from->data) continue;
      // The copy makes its own entities for its shape's geometry when asked;
      // only those that carry something of the caller's are copied now.
      if (standsForShapeGeometry(g) && from->attribs.empty()) continue;
      int copied = 0;
      if (from->data->copyEntity(s, *from, &copied) != KERR_ok || copied == 0) continue;
      s.entities().find(copied)->owner = tag;
      copy->attached.push_back(copied);
    }
  } catch (...) {
    s.entities().destroy(s, tag);
    throw;
  }
  *newTag = tag;
  return KERR_ok;
}

int BodyPayload::negate(Session&, Entity&) {
  // Keys do not depend on orientation, so every tag stays as it is, and the
  // view turns with the shape.
  shape.Reverse();
  if (TopologyView* v = existingView()) v->reverse();
  partState = PART_STATE_new;
  return KERR_ok;
}

int BodyPayload::transform(Session& s, Entity& self, const gp_GTrsf& t) {
  Remodel r;
  r.inputs.push_back(self.tag);
  TopTools_ListOfShape args;
  args.Append(shape);
  gp_Trsf rigid;
  if (asSimilarity(t, &rigid)) {
    if (rigid.ScaleFactor() == 0.0) return KERR_bad_argument;
    BRepBuilderAPI_Transform maker(shape, rigid, Standard_False);
    if (!maker.IsDone()) return KERR_geometry_failure;
    r.pieces.push_back(maker.Shape());
    r.history = new BRepTools_History(args, maker);
  } else {
    // A map that flattens space cannot be undone and leaves no solid.
    if (std::abs(t.VectorialPart().Determinant()) < 1e-12) return KERR_bad_argument;
    BRepBuilderAPI_GTransform maker(shape, t, Standard_True);
    if (!maker.IsDone()) return KERR_geometry_failure;
    // Rebuilt geometry can come out bad; with body checking on it must not
    // replace a sound body.
    if (s.param(KPARAM_check_bodies) == 1 && !BRepCheck_Analyzer(maker.Shape()).IsValid())
      return KERR_body_check_failed;
    r.pieces.push_back(maker.Shape());
    r.history = new BRepTools_History(args, maker);
  }
  remodel(s, r, nullptr);
  return KERR_ok;
}

}  // namespace noxk
