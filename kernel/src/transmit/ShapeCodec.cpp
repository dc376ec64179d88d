/*
 * Packs an OCCT shape into flat tables (transforms, locations, geometry, topology, root) and
 * rebuilds it from them. Writing takes two passes: ShapeWriter's constructor walks the shape and
 * gives each distinct object, location and datum an index, then write() puts out the tables with
 * references as those indices. ShapeReader takes the sections in the same order, so a reference
 * can be checked against what has been read before it. Objects are stored children first and once
 * each, so sharing survives the round trip. Both sides apply the same depth and work limits; the
 * writer throws Unsupported where the reader throws CorruptData.
 */
#include "kernel/src/transmit/ShapeCodec.h"

#include "kernel/src/transmit/GeomCodec.h"
#include "kernel/src/transmit/Limits.h"
#include "kernel/src/topology/ShapeFlags.h"

#include <BRep_Curve3D.hxx>
#include <BRep_CurveOn2Surfaces.hxx>
#include <BRep_CurveOnClosedSurface.hxx>
#include <BRep_CurveOnSurface.hxx>
#include <BRep_PointOnCurve.hxx>
#include <BRep_PointOnCurveOnSurface.hxx>
#include <BRep_PointOnSurface.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_TFace.hxx>
#include <BRep_TVertex.hxx>
#include <TopLoc_Datum3D.hxx>
#include <TopLoc_IndexedMapOfLocation.hxx>
#include <TopoDS_Builder.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_TCompSolid.hxx>
#include <TopoDS_TCompound.hxx>
#include <TopoDS_TShell.hxx>
#include <TopoDS_TSolid.hxx>
#include <TopoDS_TWire.hxx>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace noxk {
namespace xmt {

namespace {

// Kinds of edge and vertex representations in the file.
enum { R_curve3d = 1, R_curveOnSurface, R_curveOnClosedSurface, R_regularity };
// These values stand in the file, and readVertex accepts the range from the first to the last, so
// changing or reordering them changes the format.
enum { P_onCurve = 1, P_onCurveOnSurface, P_onSurface };

// Which holders each type may go into (as TopoDS_Builder allows), indexed
// by TopAbs_ShapeEnum of the child; bit i = a holder of type i.
constexpr unsigned bit(TopAbs_ShapeEnum t) { return 1u << static_cast<unsigned>(t); }
// The reader tests kHolders[child] against bit(holder). For a face the entry is bit 0 (compound)
// plus bit 3 (shell), which is 9; a wire as its holder is bit 5, or 32, and 9 & 32 is 0, so a face
// inside a wire is refused. The rows must stay in the order of TopAbs_ShapeEnum.
constexpr unsigned kHolders[] = {
    bit(TopAbs_COMPOUND),                                                   // COMPOUND
    bit(TopAbs_COMPOUND),                                                   // COMPSOLID
    bit(TopAbs_COMPOUND) | bit(TopAbs_COMPSOLID),                           // SOLID
    bit(TopAbs_COMPOUND) | bit(TopAbs_SOLID),                               // SHELL
    bit(TopAbs_COMPOUND) | bit(TopAbs_SHELL),                               // FACE
    bit(TopAbs_COMPOUND) | bit(TopAbs_FACE),                                // WIRE
    bit(TopAbs_COMPOUND) | bit(TopAbs_SOLID) | bit(TopAbs_WIRE),            // EDGE
    bit(TopAbs_COMPOUND) | bit(TopAbs_SOLID) | bit(TopAbs_FACE) | bit(TopAbs_EDGE),  // VERTEX
};

// The object itself, without the placement of any one use of it.
TopoDS_Shape bare(const Handle(TopoDS_TShape)& t) {
  // Only the TShape is set, so the location is the identity and the orientation is not reversed.
  // Children iterated from or added to such a shape are therefore seen and stored relative to
  // their holder.
  TopoDS_Shape s;
  s.TShape(t);
  return s;
}

// ================================================================= writing

// Representations that say something: meshes (polygons) are left out, and
// so is a representation whose curve or surface is missing.
bool carriesGeometry(const Handle(BRep_PointRepresentation)& p) {
  // The kind is asked before the accessor is called, because OCCT's base class raises an exception
  // for an accessor that does not belong to the kind.
  if (p->IsPointOnCurve()) return !p->Curve().IsNull();
  if (p->IsPointOnCurveOnSurface()) return !p->PCurve().IsNull() && !p->Surface().IsNull();
  if (p->IsPointOnSurface()) return !p->Surface().IsNull();
  return false;
}

// The closed-surface test must come before the plain one: a curve on a closed surface also answers
// true to IsCurveOnSurface, and would pass there with its second pcurve missing. As it is, such a
// representation is dropped whole, not cut down to a single pcurve.
bool carriesGeometry(const Handle(BRep_CurveRepresentation)& c) {
  if (c->IsCurve3D()) return !c->Curve3D().IsNull();
  if (c->IsCurveOnClosedSurface())
    return !c->PCurve().IsNull() && !c->PCurve2().IsNull() && !c->Surface().IsNull();
  if (c->IsCurveOnSurface()) return !c->PCurve().IsNull() && !c->Surface().IsNull();
  if (c->IsRegularity()) return !c->Surface().IsNull() && !c->Surface2().IsNull();
  return false;
}

// The constructor does all the gathering and can refuse the shape before a byte is written;
// write() then mostly looks indices up. Anything writeObject refers to must have been registered
// by visit() first.
class ShapeWriter {
 public:
  explicit ShapeWriter(const TopoDS_Shape& root) : root_(root) {
    visit(root);
    // visit() registers the locations of children and of geometry, not that of the shape it is
    // given, so the root's own placement has to be added here, before the tables are frozen.
    location(root.Location());
    // The reader's bound on exploring the shape, counted the same way.
    if (maxWork_ > maxExplorationWork(static_cast<long long>(objects_.size())))
      throw Unsupported();
    frozen_ = true;
  }
  void write(Writer& w);
  int objects() const { return static_cast<int>(objects_.size()); }

 private:
  void visit(const TopoDS_Shape& s);
  int location(const TopLoc_Location& l);
  void writeLocation(Writer& w, const TopLoc_Location& l);
  void writeObject(Writer& w, const Handle(TopoDS_TShape)& t);

  TopoDS_Shape root_;
  std::vector<Handle(TopoDS_TShape)> objects_;  // children first
  // Keyed by address, which stays valid because objects_ holds a handle to each object. The values
  // start at 1, so object i is objects_[i - 1].
  std::unordered_map<const TopoDS_TShape*, int> objectIndex_;
  std::vector<int> nesting_;  // per object, as objects_
  // Kept as doubles because shared objects count once per path: forty levels that each use the
  // level below twice already give about 2^40 paths, far too many for an int.
  std::vector<double> nodes_, work_;  // of exploring each object (Limits.h)
  double maxWork_ = 0;
  TopLoc_IndexedMapOfLocation locations_;
  std::vector<int> chain_{0};  // items of each location, by index (0: identity)
  std::vector<Handle(TopLoc_Datum3D)> datums_;
  std::unordered_map<const TopLoc_Datum3D*, int> datumIndex_;
  GeomWriter geom_;
  bool frozen_ = false;  // every location is known; the tables may be written
};

// Answers 0 for the identity and otherwise an index from 1, registering the location and its
// datums at first sight. For a first location made of a new datum A and then a new datum B to the
// power -1, A becomes datum 1, B datum 2, the chain length is 2 and the answer is 1. A chain too
// long or a power too large for the reader is refused here.
int ShapeWriter::location(const TopLoc_Location& l) {
  if (l.IsIdentity()) return 0;
  int i = locations_.FindIndex(l);
  if (i != 0) return i;
  if (frozen_) throw Unsupported();  // only a writer fault could get here
  int items = 0;
  for (TopLoc_Location rest = l; !rest.IsIdentity(); rest = rest.NextLocation()) {
    if (++items > kMaxChain || std::abs(rest.FirstPower()) > kMaxPower) throw Unsupported();
    const Handle(TopLoc_Datum3D)& d = rest.FirstDatum();
    if (datumIndex_.emplace(d.get(), static_cast<int>(datums_.size()) + 1).second) {
      if (!isPlacement(d->Transformation())) throw Unsupported();
      datums_.push_back(d);
    }
  }
  // Pushed together with the entry in locations_, so chain_[i] belongs to location i; the initial
  // 0 in chain_ fills the place of the identity.
  chain_.push_back(items);
  return locations_.Add(l);
}

// Goes depth first and records an object after its children, which gives the children-first order
// the reader depends on. An object met again returns at once, so an edge shared by two faces gets
// one record.
void ShapeWriter::visit(const TopoDS_Shape& s) {
  const Handle(TopoDS_TShape)& t = s.TShape();
  if (objectIndex_.count(t.get())) return;
  int nesting = 0;
  double nodes = 1, work = 1;
  // Both flags are false so that children come as they are stored, without the holder's
  // orientation or location worked into them.
  for (TopoDS_Iterator it(bare(t), false, false); it.More(); it.Next()) {
    visit(it.Value());
    int l = location(it.Value().Location());
    std::size_t c = static_cast<std::size_t>(objectIndex_.at(it.Value().TShape().get()) - 1);
    // A wire of 4 edges with 2 vertices each has 1 + 4 * 3 = 13 nodes. If a face uses it through a
    // location of 2 items, the face's work is 1 + 13 + 2 * 13 = 40, since each node below the wire
    // pays for the chain. The reader repeats this sum, so the two must be changed together.
    nesting = std::max(nesting, nesting_[c] + 1);
    nodes += nodes_[c];
    work += work_[c] + chain_[static_cast<std::size_t>(l)] * nodes_[c];
  }
  if (nesting > kMaxNesting) throw Unsupported();
  // The geometry the object refers to, so that the tables hold it. Vertices,
  // edges and faces must be OCCT's BRep objects (no other kind derives from
  // them, so the exact type is asked).
  const TopAbs_ShapeEnum type = t->ShapeType();
  if ((type == TopAbs_VERTEX && t->DynamicType() != STANDARD_TYPE(BRep_TVertex)) ||
      (type == TopAbs_EDGE && t->DynamicType() != STANDARD_TYPE(BRep_TEdge)) ||
      (type == TopAbs_FACE && t->DynamicType() != STANDARD_TYPE(BRep_TFace)))
    throw Unsupported();
  if (type == TopAbs_VERTEX) {
    const auto* v = static_cast<const BRep_TVertex*>(t.get());
    for (const Handle(BRep_PointRepresentation)& p : v->Points()) {
      location(p->Location());
      if (p->IsPointOnCurve()) geom_.curve(p->Curve());
      else if (p->IsPointOnCurveOnSurface()) geom_.pcurve(p->PCurve()), geom_.surface(p->Surface());
      else if (p->IsPointOnSurface()) geom_.surface(p->Surface());
    }
  } else if (type == TopAbs_EDGE) {
    const auto* e = static_cast<const BRep_TEdge*>(t.get());
    for (const Handle(BRep_CurveRepresentation)& c : e->Curves()) {
      // Registered for meshes too, although writeObject leaves them out, so the table may hold
      // locations that no record uses.
      location(c->Location());
      if (c->IsCurve3D()) {
        geom_.curve(c->Curve3D());
      } else if (c->IsCurveOnSurface()) {
        geom_.pcurve(c->PCurve());
        // IsCurveOnSurface is true for both kinds, so the second pcurve is picked up inside this
        // branch, not in one of its own.
        if (c->IsCurveOnClosedSurface()) geom_.pcurve(c->PCurve2());
        geom_.surface(c->Surface());
      } else if (c->IsRegularity()) {
        geom_.surface(c->Surface());
        geom_.surface(c->Surface2());
        location(c->Location2());
      }
    }
  } else if (type == TopAbs_FACE) {
    const auto* f = static_cast<const BRep_TFace*>(t.get());
    geom_.surface(f->Surface());
    location(f->Location());
  }
  objects_.push_back(t);
  objectIndex_.emplace(t.get(), static_cast<int>(objects_.size()));
  nesting_.push_back(nesting);
  nodes_.push_back(nodes);
  work_.push_back(work);
  // Compared with the bound in the constructor and not here, because the bound depends on the
  // number of objects, which is known only after the whole walk.
  maxWork_ = std::max(maxWork_, work);
}

// Writes the number of items, then a datum index and a power for each, from the head of the chain
// on. Datum 1 followed by datum 2 to the power -1 comes out as 2, 1, 1, 2, -1.
void ShapeWriter::writeLocation(Writer& w, const TopLoc_Location& l) {
  int n = 0;
  for (TopLoc_Location rest = l; !rest.IsIdentity(); rest = rest.NextLocation()) ++n;
  w.integer(n);
  for (TopLoc_Location rest = l; !rest.IsIdentity(); rest = rest.NextLocation()) {
    w.integer(datumIndex_.at(rest.FirstDatum().get()));
    w.integer(rest.FirstPower());
  }
  w.endLine();
}

// A record is the type, the flags, the data of a vertex, edge or face, and then the children. The
// fields carry no names, so each one written here must be read at the same place by
// ShapeReader::read() and its helpers.
void ShapeWriter::writeObject(Writer& w, const Handle(TopoDS_TShape)& t) {
  TopoDS_Shape self = bare(t);
  w.integer(static_cast<int>(t->ShapeType()));
  w.integer(shapeFlags(self) & ~kShapeFlagLocked);  // the file has no lock
  // visit() let through only OCCT's BRep objects for these types.
  const TopAbs_ShapeEnum type = t->ShapeType();
  if (type == TopAbs_VERTEX) {
    const auto* v = static_cast<const BRep_TVertex*>(t.get());
    putCoordinate(w, v->Pnt().X());
    putCoordinate(w, v->Pnt().Y());
    putCoordinate(w, v->Pnt().Z());
    putNonNegative(w, v->Tolerance());
    // Filtered into a list first because the count goes ahead of the items and must not include
    // those left out.
    std::vector<Handle(BRep_PointRepresentation)> kept;
    for (const Handle(BRep_PointRepresentation)& p : v->Points())
      if (carriesGeometry(p)) kept.push_back(p);
    w.integer(static_cast<int>(kept.size()));
    for (const Handle(BRep_PointRepresentation)& p : kept) {
      if (p->IsPointOnCurve()) {
        w.integer(P_onCurve);
        putCoordinate(w, p->Parameter());
        w.integer(geom_.curve(p->Curve()));
      } else if (p->IsPointOnCurveOnSurface()) {
        w.integer(P_onCurveOnSurface);
        putCoordinate(w, p->Parameter());
        w.integer(geom_.pcurve(p->PCurve()));
        w.integer(geom_.surface(p->Surface()));
      } else {
        w.integer(P_onSurface);
        putCoordinate(w, p->Parameter());
        putCoordinate(w, p->Parameter2());
        w.integer(geom_.surface(p->Surface()));
      }
      // The tables are frozen by now, so location() can only find an index here; one that visit()
      // missed would throw instead of being added after the table was written.
      w.integer(location(p->Location()));
    }
  } else if (type == TopAbs_EDGE) {
    const auto* e = static_cast<const BRep_TEdge*>(t.get());
    putNonNegative(w, e->Tolerance());
    w.integer(e->SameParameter() ? 1 : 0);
    w.integer(e->SameRange() ? 1 : 0);
    w.integer(e->Degenerated() ? 1 : 0);
    std::vector<Handle(BRep_CurveRepresentation)> kept;
    for (const Handle(BRep_CurveRepresentation)& c : e->Curves())
      if (carriesGeometry(c)) kept.push_back(c);
    w.integer(static_cast<int>(kept.size()));
    for (const Handle(BRep_CurveRepresentation)& c : kept) {
      // 3D curves and curves on surfaces are OCCT's ranged curves.
      const auto* g = c->IsCurve3D() || c->IsCurveOnSurface()
                          ? static_cast<const BRep_GCurve*>(c.get())
                          : nullptr;
      if (c->IsCurve3D()) {
        w.integer(R_curve3d);
        w.integer(geom_.curve(c->Curve3D()));
      } else if (c->IsCurveOnClosedSurface()) {
        w.integer(R_curveOnClosedSurface);
        w.integer(geom_.pcurve(c->PCurve()));
        w.integer(geom_.pcurve(c->PCurve2()));
        w.integer(geom_.surface(c->Surface()));
      } else if (c->IsCurveOnSurface()) {
        w.integer(R_curveOnSurface);
        w.integer(geom_.pcurve(c->PCurve()));
        w.integer(geom_.surface(c->Surface()));
      } else {
        w.integer(R_regularity);
        w.integer(geom_.surface(c->Surface()));
        w.integer(geom_.surface(c->Surface2()));
        // The second surface's location goes ahead of the first one's, which is written below for
        // all kinds; readEdge takes them in this order.
        w.integer(location(c->Location2()));
      }
      w.integer(location(c->Location()));
      if (g) {
        // Written as a negated comparison so that a NaN at either end is refused as well as a
        // reversed range.
        if (!(g->First() <= g->Last())) throw Unsupported();
        putCoordinate(w, g->First());
        putCoordinate(w, g->Last());
      }
      if (c->IsRegularity() || c->IsCurveOnClosedSurface())
        w.integer(static_cast<int>(c->Continuity()));
    }
  } else if (type == TopAbs_FACE) {
    const auto* f = static_cast<const BRep_TFace*>(t.get());
    w.integer(geom_.surface(f->Surface()));
    w.integer(location(f->Location()));
    putNonNegative(w, f->Tolerance());
    w.integer(f->NaturalRestriction() ? 1 : 0);
  }
  w.integer(t->NbChildren());
  for (TopoDS_Iterator it(self, false, false); it.More(); it.Next()) {
    // Each use of a child is its object index, its orientation and its location, both relative to
    // this object. The index is lower than this object's own, because visit() recorded the child
    // first.
    w.integer(objectIndex_.at(it.Value().TShape().get()));
    w.integer(static_cast<int>(it.Value().Orientation()));
    w.integer(location(it.Value().Location()));
  }
  w.endLine();
}

void ShapeWriter::write(Writer& w) {
  // Every location and piece of geometry is known once all objects are.
  w.word("transforms");
  w.integer(static_cast<int>(datums_.size()));
  w.endLine();
  // A transform as OCCT holds it (form, scale, matrix, translation), so that
  // it comes back bit for bit: rebuilding one from its values would make the
  // rotation orthogonal again and change its last bits on every round trip.
  for (const Handle(TopLoc_Datum3D)& d : datums_) {
    const gp_Trsf& t = d->Transformation();
    w.integer(static_cast<int>(t.Form()));
    w.real(t.ScaleFactor());
    const gp_Mat& m = t.HVectorialPart();
    for (int row = 1; row <= 3; ++row)
      for (int col = 1; col <= 3; ++col) w.real(m(row, col));
    for (int i = 1; i <= 3; ++i) w.real(t.TranslationPart().Coord(i));
    w.endLine();
  }
  w.word("locations");
  w.integer(locations_.Extent());
  w.endLine();
  // Starts at 1: the identity has index 0 by convention and is not written, and the reader puts it
  // back itself.
  for (int i = 1; i <= locations_.Extent(); ++i) writeLocation(w, locations_(i));
  geom_.write(w);
  w.word("topology");
  w.integer(static_cast<int>(objects_.size()));
  w.endLine();
  for (const Handle(TopoDS_TShape)& t : objects_) writeObject(w, t);
  w.word("root");
  // The walk ends with the root, so this is the index of the last object written.
  w.integer(objectIndex_.at(root_.TShape().get()));
  w.integer(static_cast<int>(root_.Orientation()));
  w.integer(location(root_.Location()));
  w.endLine();
}

// ================================================================= reading

// A rigid motion. Version 1 wrote twelve values (a 3x4 matrix, rebuilt
// here through OCCT, which orthogonalises it); later versions OCCT's own
// fields, set as they stand. Either way it must place shapes (Limits.h).
gp_Trsf readTransform(Reader& r) {
  gp_Trsf t;
  if (r.version() == 1) {
    double v[12];
    for (double& x : v) x = r.finite(-kBig, kBig);
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) {
        // Dot product of rows a and b of the rotation part; the fourth value of each row is
        // translation and stays out. For a = b = 1 the sum v[4]² + v[5]² + v[6]² must be 1 within
        // the tolerance, and for different rows it must be 0. The negated test also refuses a NaN.
        double dot =
            v[4 * a] * v[4 * b] + v[4 * a + 1] * v[4 * b + 1] + v[4 * a + 2] * v[4 * b + 2];
        if (!(std::abs(dot - (a == b ? 1.0 : 0.0)) <= kRigidTolerance)) throw CorruptData();
      }
    t.SetValues(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
  } else {
    auto form = static_cast<gp_TrsfForm>(r.integer(gp_Identity, gp_Other));
    double scale = r.finite(1.0 - kRigidTolerance, 1.0 + kRigidTolerance);
    gp_Mat m;
    // A coarse bound, as no entry of a rotation exceeds 1 in size; isPlacement has the last word
    // once the transform is put together.
    for (int row = 1; row <= 3; ++row)
      for (int col = 1; col <= 3; ++col) m(row, col) = r.finite(-2.0, 2.0);
    gp_XYZ v;
    for (int i = 1; i <= 3; ++i) v.SetCoord(i, r.finite(-kBig, kBig));
    t.SetScaleFactor(scale);
    // gp_Trsf has no setter that keeps a matrix as given; its accessors
    // answer references to the fields of this (non-const) object.
    const_cast<gp_Mat&>(t.HVectorialPart()) = m;
    const_cast<gp_XYZ&>(t.TranslationPart()) = v;
    // Set last because SetScaleFactor adjusts the form on its own, which would replace the one
    // stored in the file.
    t.SetForm(form);
  }
  if (!isPlacement(t)) throw CorruptData();
  return t;
}

// Fills its tables section by section, and an index is accepted only up to the current size of its
// table. An object can thus name only earlier objects as children, which rules out cycles. It
// serves for one read(), and objects() is meaningful after that.
class ShapeReader {
 public:
  explicit ShapeReader(Reader& r) : r_(r) {}
  TopoDS_Shape read();
  int objects() const { return static_cast<int>(objects_.size()); }

 private:
  const TopLoc_Location& location();
  int locationIndex();
  void readVertex(const Handle(BRep_TVertex)& v);
  void readEdge(const Handle(BRep_TEdge)& e);
  void readFace(const Handle(BRep_TFace)& f);
  TopoDS_Shape placed(int object, int* chain);

  Reader& r_;
  std::vector<Handle(TopLoc_Datum3D)> datums_;
  std::vector<TopLoc_Location> locations_;  // [0] is the identity
  std::vector<int> chain_;                  // items of each location
  GeomReader geom_;
  std::vector<Handle(TopoDS_TShape)> objects_;
  std::vector<int> nesting_;
  std::vector<double> nodes_, work_;  // of exploring each object (Limits.h)
};

int ShapeReader::locationIndex() {
  return r_.integer(0, static_cast<int>(locations_.size()) - 1);
}

const TopLoc_Location& ShapeReader::location() {
  return locations_[static_cast<std::size_t>(locationIndex())];
}

// Range of a representation: finite, first not after last.
void readRange(Reader& r, double* first, double* last) {
  *first = r.finite(-kBig, kBig);
  *last = r.finite(-kBig, kBig);
  if (*first > *last) throw CorruptData();
}

GeomAbs_Shape readContinuity(Reader& r) {
  return static_cast<GeomAbs_Shape>(r.integer(GeomAbs_C0, GeomAbs_CN));
}

void ShapeReader::readVertex(const Handle(BRep_TVertex)& v) {
  double x = r_.finite(-kBig, kBig), y = r_.finite(-kBig, kBig), z = r_.finite(-kBig, kBig);
  v->Pnt(gp_Pnt(x, y, z));
  v->Tolerance(r_.finite(0.0, kBig));
  int n = r_.count(3);
  for (int i = 0; i < n; ++i) {
    Handle(BRep_PointRepresentation) p;
    switch (r_.integer(P_onCurve, P_onSurface)) {
      case P_onCurve: {
        // Values are taken into locals one by one because C++ does not fix the order in which
        // arguments are evaluated. With at most one read left inside a constructor call, the
        // fields are still consumed in file order.
        double t = r_.finite(-kBig, kBig);
        Handle(Geom_Curve) c = geom_.curve(r_, true);
        p = new BRep_PointOnCurve(t, c, location());
        break;
      }
      case P_onCurveOnSurface: {
        double t = r_.finite(-kBig, kBig);
        Handle(Geom2d_Curve) c = geom_.pcurve(r_, true);
        Handle(Geom_Surface) s = geom_.surface(r_, true);
        p = new BRep_PointOnCurveOnSurface(t, c, s, location());
        break;
      }
      case P_onSurface: {
        double u = r_.finite(-kBig, kBig), w = r_.finite(-kBig, kBig);
        Handle(Geom_Surface) s = geom_.surface(r_, true);
        p = new BRep_PointOnSurface(u, w, s, location());
        break;
      }
    }
    v->ChangePoints().Append(p);
  }
}

void ShapeReader::readEdge(const Handle(BRep_TEdge)& e) {
  e->Tolerance(r_.finite(0.0, kBig));
  e->SameParameter(r_.integer(0, 1) == 1);
  e->SameRange(r_.integer(0, 1) == 1);
  e->Degenerated(r_.integer(0, 1) == 1);
  int n = r_.count(4);
  for (int i = 0; i < n; ++i) {
    Handle(BRep_CurveRepresentation) rep;
    double first = 0, last = 0;
    switch (r_.integer(R_curve3d, R_regularity)) {
      case R_curve3d: {
        Handle(Geom_Curve) c = geom_.curve(r_, true);
        const TopLoc_Location& l = location();
        readRange(r_, &first, &last);
        Handle(BRep_Curve3D) g = new BRep_Curve3D(c, l);
        g->SetRange(first, last);
        rep = g;
        break;
      }
      case R_curveOnSurface: {
        Handle(Geom2d_Curve) c = geom_.pcurve(r_, true);
        Handle(Geom_Surface) s = geom_.surface(r_, true);
        const TopLoc_Location& l = location();
        readRange(r_, &first, &last);
        Handle(BRep_CurveOnSurface) g = new BRep_CurveOnSurface(c, s, l);
        g->SetRange(first, last);
        rep = g;
        break;
      }
      case R_curveOnClosedSurface: {
        Handle(Geom2d_Curve) c1 = geom_.pcurve(r_, true);
        Handle(Geom2d_Curve) c2 = geom_.pcurve(r_, true);
        Handle(Geom_Surface) s = geom_.surface(r_, true);
        const TopLoc_Location& l = location();
        readRange(r_, &first, &last);
        GeomAbs_Shape cont = readContinuity(r_);
        Handle(BRep_CurveOnClosedSurface) g = new BRep_CurveOnClosedSurface(c1, c2, s, l, cont);
        g->SetRange(first, last);
        rep = g;
        break;
      }
      case R_regularity: {
        Handle(Geom_Surface) s1 = geom_.surface(r_, true);
        Handle(Geom_Surface) s2 = geom_.surface(r_, true);
        // References into locations_ stay valid here, since that table is complete before the
        // topology section begins.
        const TopLoc_Location& l2 = location();
        const TopLoc_Location& l1 = location();
        rep = new BRep_CurveOn2Surfaces(s1, s2, l1, l2, readContinuity(r_));
        break;
      }
    }
    e->ChangeCurves().Append(rep);
  }
}

void ShapeReader::readFace(const Handle(BRep_TFace)& f) {
  // Edges and vertices pass true, because the writer drops their representations when geometry is
  // missing; a face is written whatever its surface is, and passes false.
  f->Surface(geom_.surface(r_, false));
  f->Location(location());
  f->Tolerance(r_.finite(0.0, kBig));
  f->NaturalRestriction(r_.integer(0, 1) == 1);
}

// Reads the rest of one use of an object, whose index the caller has already read: first the
// orientation, then the location. The chain length is handed back so that the caller can add up
// the exploration work.
TopoDS_Shape ShapeReader::placed(int object, int* chain) {
  TopoDS_Shape s = bare(objects_[static_cast<std::size_t>(object - 1)]);
  s.Orientation(static_cast<TopAbs_Orientation>(r_.integer(TopAbs_FORWARD, TopAbs_EXTERNAL)));
  std::size_t l = static_cast<std::size_t>(locationIndex());
  // False keeps OCCT from raising its own exception over a scaled or mirrored location; the
  // transforms were already judged in readTransform.
  s.Location(locations_[l], false);
  *chain = chain_[l];
  return s;
}

TopoDS_Shape ShapeReader::read() {
  r_.word("transforms");
  int n = r_.count(12);
  for (int i = 0; i < n; ++i) datums_.push_back(new TopLoc_Datum3D(readTransform(r_)));

  r_.word("locations");
  n = r_.count(1);
  locations_.reserve(static_cast<std::size_t>(n) + 1);
  // Slot 0 is the identity, so the locations of the file begin at 1 as they did in the writer.
  locations_.emplace_back();
  chain_.reserve(static_cast<std::size_t>(n) + 1);
  chain_.push_back(0);
  for (int i = 0; i < n; ++i) {
    int items = r_.count(2, kMaxChain);
    // An empty chain would be the identity, which already has index 0. A zero power below is
    // refused for the same reason: such an item does nothing, and OCCT's chains do not hold one.
    if (items == 0) throw CorruptData();
    std::vector<std::pair<int, int>> chain;
    for (int k = 0; k < items; ++k) {
      int d = r_.integer(1, static_cast<int>(datums_.size()));
      int p = r_.integer(-kMaxPower, kMaxPower);
      if (p == 0) throw CorruptData();
      chain.emplace_back(d, p);
    }
    // The first item written is the head of the chain, the last datum
    // applied: build from the tail.
    TopLoc_Location l;
    // OCCT puts the item multiplied last at the head. For the items (1, 1) and (2, -1) the loop
    // starts with datum 2 to the power -1 and then multiplies by datum 1, so walking the result
    // meets datum 1 first again.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
      l = l * TopLoc_Location(datums_[static_cast<std::size_t>(it->first - 1)]).Powered(it->second);
    locations_.push_back(l);
    // The count as written is kept, even if OCCT merges neighbouring items of the same datum into
    // a shorter chain.
    chain_.push_back(items);
  }

  geom_.read(r_);

  r_.word("topology");
  n = r_.count(3);
  objects_.reserve(static_cast<std::size_t>(n));
  TopoDS_Builder builder;
  for (int i = 0; i < n; ++i) {
    auto type = static_cast<TopAbs_ShapeEnum>(r_.integer(TopAbs_COMPOUND, TopAbs_VERTEX));
    int flags = r_.integer(0, 127);
    Handle(TopoDS_TShape) t;
    switch (type) {
      case TopAbs_VERTEX: {
        Handle(BRep_TVertex) v = new BRep_TVertex();
        readVertex(v);
        t = v;
        break;
      }
      case TopAbs_EDGE: {
        Handle(BRep_TEdge) e = new BRep_TEdge();
        readEdge(e);
        t = e;
        break;
      }
      case TopAbs_FACE: {
        Handle(BRep_TFace) f = new BRep_TFace();
        readFace(f);
        t = f;
        break;
      }
      case TopAbs_WIRE: t = new TopoDS_TWire(); break;
      case TopAbs_SHELL: t = new TopoDS_TShell(); break;
      case TopAbs_SOLID: t = new TopoDS_TSolid(); break;
      case TopAbs_COMPSOLID: t = new TopoDS_TCompSolid(); break;
      default: t = new TopoDS_TCompound(); break;
    }
    // Shares its TShape with t, so the children and flags set through self end up in the object
    // that is stored.
    TopoDS_Shape self = bare(t);
    int children = r_.count(3);
    int nesting = 0;
    double nodes = 1, work = 1;
    for (int k = 0; k < children; ++k) {
      // The object being built is not in objects_ yet, so it cannot name itself; the first object
      // can have no children at all.
      int c = r_.integer(1, static_cast<int>(objects_.size()));
      const Handle(TopoDS_TShape)& ct = objects_[static_cast<std::size_t>(c - 1)];
      // Tested before Add, which would otherwise refuse the pair with an exception of OCCT's own.
      if ((kHolders[ct->ShapeType()] & bit(type)) == 0) throw CorruptData();
      nesting = std::max(nesting, nesting_[static_cast<std::size_t>(c - 1)] + 1);
      int chain = 0;
      builder.Add(self, placed(c, &chain));
      nodes += nodes_[static_cast<std::size_t>(c - 1)];
      work += work_[static_cast<std::size_t>(c - 1)] + chain * nodes_[static_cast<std::size_t>(c - 1)];
    }
    // Exploring the shape (TopExp) follows every path to every object, so
    // both its depth and its work must stay reasonable (Limits.h).
    if (nesting > kMaxNesting || work > maxExplorationWork(n)) throw CorruptData();
    // Has to follow the loop: Add refuses a holder whose flags say it is not free, and marks the
    // holder as modified, so flags set earlier could block the children or be changed by them.
    setShapeFlags(self, flags);
    objects_.push_back(t);
    nesting_.push_back(nesting);
    nodes_.push_back(nodes);
    work_.push_back(work);
  }

  r_.word("root");
  int chain = 0;
  // The root's chain length is not charged to the work; the writer leaves it out too, so both
  // sides judge the same total.
  TopoDS_Shape root = placed(r_.integer(1, static_cast<int>(objects_.size())), &chain);
  return root;
}

}  // namespace

// A shape refused while it is being gathered leaves w untouched, but a refusal inside write(),
// such as a bad range, comes after some records are already out. The caller must then discard what
// w holds.
void writeShape(Writer& w, const TopoDS_Shape& shape, int* objects) {
  if (shape.IsNull()) throw Unsupported();
  ShapeWriter writer(shape);
  writer.write(w);
  if (objects) *objects = writer.objects();
}

// The object count equals the one writeShape reported for the same shape, as each distinct object
// has one record.
TopoDS_Shape readShape(Reader& r, int* objects) {
  ShapeReader reader(r);
  TopoDS_Shape shape = reader.read();
  if (objects) *objects = reader.objects();
  return shape;
}

}  // namespace xmt
}  // namespace noxk
