/*
 * Turns OCCT curves, 2D curves and surfaces into three tables of numbered records, and such tables
 * back into geometry. GeomWriter gives out an index for each geometry it is handed, adding the
 * basis of a derived entry before the entry itself, and write() then puts the tables out, after
 * which no entry can be added. GeomReader::read() rebuilds the tables in the same order, so that a
 * basis index points to an entry already made. Indices start at 1, and 0 stands for no geometry.
 * The writer throws Unsupported for what it cannot record, the reader CorruptData for what it
 * cannot accept.
 */
#include "kernel/src/transmit/GeomCodec.h"

#include <BSplCLib.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_BezierCurve.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Ellipse.hxx>
#include <Geom2d_Hyperbola.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_OffsetCurve.hxx>
#include <Geom2d_Parabola.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Hyperbola.hxx>
#include <Geom_Line.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_Parabola.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <gp.hxx>

#include "kernel/src/transmit/Limits.h"

#include <algorithm>
#include <cmath>

namespace noxk {
namespace xmt {

namespace {

// These numbers stand in the file, so existing ones must not change. The reader accepts the range
// from C_line to C_offset, so a kind added after C_offset needs that bound moved as well.
enum CurveKind {
  C_line = 1, C_circle, C_ellipse, C_hyperbola, C_parabola, C_bezier, C_bspline, C_trimmed,
  C_offset
};
// File values too, read back in the range from S_plane to S_offset.
enum SurfaceKind {
  S_plane = 1, S_cylinder, S_cone, S_sphere, S_torus, S_extrusion, S_revolution, S_bezier,
  S_bspline, S_trimmed, S_offset
};

constexpr int kMaxBezierPoles = 26;  // degree 25, OCCT's maximum
constexpr double kHalfPi = 1.5707963267948966;

// ------------------------------------------------------- writing helpers

void put(Writer& w, const gp_XYZ& v) {
  // Going through putCoordinate makes a NaN or a value beyond kBig stop the save instead of
  // producing a file that the reader would refuse.
  putCoordinate(w, v.X());
  putCoordinate(w, v.Y());
  putCoordinate(w, v.Z());
}
void put(Writer& w, const gp_XY& v) {
  putCoordinate(w, v.X());
  putCoordinate(w, v.Y());
}
void put(Writer& w, const gp_Ax1& a) {
  put(w, a.Location().XYZ());
  put(w, a.Direction().XYZ());
}
// Y follows from the other two axes but is written all the same: ax2() uses it to restore the
// frame to the last bit instead of computing it again.
void put(Writer& w, const gp_Ax2& a) {
  put(w, a.Location().XYZ());
  put(w, a.Direction().XYZ());
  put(w, a.XDirection().XYZ());
  put(w, a.YDirection().XYZ());
}
// The Y axis says whether the frame is right-handed.
void put(Writer& w, const gp_Ax3& a) {
  put(w, a.Location().XYZ());
  put(w, a.Direction().XYZ());
  put(w, a.XDirection().XYZ());
  put(w, a.YDirection().XYZ());
}
void put(Writer& w, const gp_Ax2d& a) {
  put(w, a.Location().XY());
  put(w, a.Direction().XY());
}
// With no main direction in 2D, the written Y alone tells on which side of X the frame turns.
void put(Writer& w, const gp_Ax22d& a) {
  put(w, a.Location().XY());
  put(w, a.XDirection().XY());
  put(w, a.YDirection().XY());
}

template <class Spline>
void putKnots(Writer& w, const Spline& c) {
  // Knots are written once each, with their multiplicities after all the values. A cubic with four
  // poles and one span from 0 to 1 gives 2, then 0 1, then 4 4.
  w.integer(c.NbKnots());
  for (int i = 1; i <= c.NbKnots(); ++i) putCoordinate(w, c.Knot(i));
  for (int i = 1; i <= c.NbKnots(); ++i) w.integer(c.Multiplicity(i));
}

template <class Dim, class Curve>
void putPolesAndWeights(Writer& w, const Curve& c) {
  // The rational flag and the count come first because the reader needs them to size its arrays.
  // Weights follow all the poles, and only when the flag is 1.
  w.integer(c.IsRational() ? 1 : 0);
  w.integer(c.NbPoles());
  for (int i = 1; i <= c.NbPoles(); ++i) put(w, Dim::coords(c.Pole(i)));
  if (c.IsRational())
    for (int i = 1; i <= c.NbPoles(); ++i) putCoordinate(w, c.Weight(i));
}

template <class Surface>
void putSurfacePoles(Writer& w, const Surface& s, bool rational) {
  w.integer(rational ? 1 : 0);
  w.integer(s.NbUPoles());
  w.integer(s.NbVPoles());
  // U is the outer loop here, for the weights below and in surfacePoles(); changing one alone
  // would transpose the net.
  for (int i = 1; i <= s.NbUPoles(); ++i)
    for (int j = 1; j <= s.NbVPoles(); ++j) put(w, s.Pole(i, j).XYZ());
  if (rational)
    for (int i = 1; i <= s.NbUPoles(); ++i)
      for (int j = 1; j <= s.NbVPoles(); ++j) putCoordinate(w, s.Weight(i, j));
}

// ------------------------------------------------------- reading helpers

double coordinate(Reader& r) { return r.finite(-kBig, kBig); }
double nonNegative(Reader& r) { return r.finite(0.0, kBig); }

gp_XYZ xyz(Reader& r) {
  // x and y are read in a statement of their own because C++ does not fix the order in which
  // arguments are evaluated; three reads inside the call could swap coordinates.
  double x = coordinate(r), y = coordinate(r);
  return gp_XYZ(x, y, coordinate(r));
}
gp_XY xy(Reader& r) {
  double x = coordinate(r);
  return gp_XY(x, coordinate(r));
}
// A unit vector as written: OCCT's constructor divides by the length it
// computes, which is not always exactly 1 for a vector that was unit when
// written. gp_Dir has no setter that keeps values; its accessor answers a
// reference to the field of this (non-const) object. A vector that is not
// unit (a file written by other means) is normalised as before.
constexpr double kUnitTolerance = 1e-9;
gp_Dir exactDir(const gp_XYZ& v) {
  gp_Dir d(v);
  // The cast writes over the normalised value in d itself, which is not const, so the bits from
  // the file survive a save and restore.
  if (std::abs(v.Modulus() - 1.0) <= kUnitTolerance) const_cast<gp_XYZ&>(d.XYZ()) = v;
  return d;
}
gp_Dir2d exactDir2d(const gp_XY& v) {
  gp_Dir2d d(v);
  if (std::abs(v.Modulus() - 1.0) <= kUnitTolerance) const_cast<gp_XY&>(d.XY()) = v;
  return d;
}
gp_Dir direction(Reader& r) {
  gp_XYZ v = xyz(r);
  // So short a vector gives no usable direction, and gp_Dir raises an exception on a null one;
  // this turns the case into CorruptData.
  if (!(v.Modulus() > 1e-12)) throw CorruptData();
  return exactDir(v);
}
gp_Dir2d direction2d(Reader& r) {
  gp_XY v = xy(r);
  if (!(v.Modulus() > 1e-12)) throw CorruptData();
  return exactDir2d(v);
}
gp_Ax1 ax1(Reader& r) {
  // The point is read before the call so that it surely comes before the direction, as it was
  // written.
  gp_Pnt p(xyz(r));
  return gp_Ax1(p, direction(r));
}
// Main direction and x direction must not be parallel.
void frame(Reader& r, gp_Pnt* p, gp_Dir* n, gp_Dir* x) {
  *p = gp_Pnt(xyz(r));
  *n = direction(r);
  *x = direction(r);
  // For unit vectors the cross product's length is the sine of the angle between them. Parallel
  // axes would make OCCT's frame constructors raise an exception.
  if (!(n->XYZ().Crossed(x->XYZ()).Modulus() > 1e-9)) throw CorruptData();
}
// The axes of a frame as written, when they are orthonormal (to the
// tolerance of a unit vector) and Y is +-(N x X) as `handed` says; the
// frame stays as OCCT made it otherwise.
template <class Frame>
void keepAxes(Frame& a, const gp_Dir& n, const gp_Dir& x, const gp_Dir& y) {
  const gp_XYZ &nv = n.XYZ(), &xv = x.XYZ(), &yv = y.XYZ();
  // Axes that are not perpendicular to each other within the tolerance would break what OCCT
  // assumes of a frame, so the computed ones stay.
  if (std::abs(nv.Dot(xv)) > kUnitTolerance || std::abs(nv.Dot(yv)) > kUnitTolerance ||
      std::abs(xv.Dot(yv)) > kUnitTolerance)
    return;
  const gp_XYZ& ay = a.YDirection().XYZ();
  // Both are unit vectors, so a product near 1 means the same direction. A mirrored Y gives about
  // -1 and leaves the frame as it is, which is why ax3() reverses its frame before it calls here.
  if (ay.Dot(yv) < 1.0 - kUnitTolerance) return;
  // The fields are written directly because OCCT's setters would compute the other axes again and
  // lose the last bits. All three are replaced together, so the frame never mixes written and
  // computed axes.
  const_cast<gp_Dir&>(a.Direction()) = n;
  const_cast<gp_Dir&>(a.XDirection()) = x;
  const_cast<gp_Dir&>(a.YDirection()) = y;
}
gp_Ax2 ax2(Reader& r) {
  gp_Pnt p;
  gp_Dir n, x;
  frame(r, &p, &n, &x);
  gp_Ax2 a(p, n, x);
  // Older files have no Y in this record; reading one there would take the values of whatever
  // comes next.
  if (r.version() >= 2) keepAxes(a, n, x, direction(r));
  return a;
}
gp_Ax3 ax3(Reader& r) {
  gp_Pnt p;
  gp_Dir n, x;
  frame(r, &p, &n, &x);
  gp_Ax3 a(p, n, x);
  // Version 1 has a flag in place of Y: 0 marks a left-handed frame, 1 a right-handed one.
  if (r.version() == 1) {
    if (r.integer(0, 1) == 0) a.YReverse();
    return a;
  }
  gp_Dir y = direction(r);
  // The constructor gives a right-handed frame. With N = (0, 0, 1) and X = (1, 0, 0) it makes Y =
  // (0, 1, 0); a written Y of (0, -1, 0) gives the product -1, so the frame is turned left-handed
  // first.
  if (a.YDirection().XYZ().Dot(y.XYZ()) < 0) a.YReverse();
  keepAxes(a, n, x, y);
  return a;
}
gp_Ax2d ax2d(Reader& r) {
  gp_Pnt2d p(xy(r));
  return gp_Ax2d(p, direction2d(r));
}
gp_Ax22d ax22d(Reader& r) {
  gp_Pnt2d p(xy(r));
  gp_Dir2d x = direction2d(r), y = direction2d(r);
  // In 2D the cross product is the sine of the angle from X to Y. Near zero the two are parallel,
  // and no side can be told for Y.
  if (!(std::abs(x.XY().Crossed(y.XY())) > 1e-9)) throw CorruptData();
  gp_Ax22d a(p, x, y);
  // The constructor makes Y exactly perpendicular to X: keep the written Y
  // when it is (it is, from OCCT's frames, up to its last bits).
  if (std::abs(x.XY().Dot(y.XY())) <= kUnitTolerance &&
      a.YDirection().XY().Dot(y.XY()) >= 1.0 - kUnitTolerance)
    const_cast<gp_Dir2d&>(a.YDirection()) = y;
  return a;
}
double weight(Reader& r) {
  double v = r.finite(0.0, kBig);
  // OCCT's rational constructors raise an exception on weights that are not above this resolution,
  // so zero is refused here.
  if (!(v > gp::Resolution())) throw CorruptData();
  return v;
}
// Two ellipse-like radii: major at least minor, both at least 0.
void radii(Reader& r, double* major, double* minor, bool ordered) {
  *major = nonNegative(r);
  *minor = nonNegative(r);
  // Ellipses ask for the order because OCCT refuses a major radius below the minor one. Hyperbolas
  // and tori may have either radius the larger.
  if (ordered && *major < *minor) throw CorruptData();
}
void range(Reader& r, double* lo, double* hi) {
  *lo = coordinate(r);
  *hi = coordinate(r);
  // Equal bounds are refused too, since OCCT cannot trim to an empty range.
  if (!(*lo < *hi)) throw CorruptData();
}

// Knot values strictly increasing, multiplicities within what the degree
// allows, and together giving exactly `poles` poles.
void knots(Reader& r, int degree, bool periodic, int poles, TColStd_Array1OfReal* values,
           TColStd_Array1OfInteger* mults) {
  // Each knot takes two values, its parameter and its multiplicity, so the count is bounded by
  // half the values that can be left.
  int n = r.count(2);
  // One span needs two knots.
  if (n < 2) throw CorruptData();
  // The callers pass small placeholder arrays; false means their old contents are not carried
  // over.
  values->Resize(1, n, false);
  mults->Resize(1, n, false);
  for (int i = 1; i <= n; ++i) {
    (*values)(i) = coordinate(r);
    // A repeated knot must show in its multiplicity, not as a second equal value.
    if (i > 1 && !((*values)(i) > (*values)(i - 1))) throw CorruptData();
  }
  for (int i = 1; i <= n; ++i) (*mults)(i) = r.integer(1, degree + 1);
  // The spline constructors need this to hold. Degree 3 with multiplicities 4, 1, 4 and no period
  // gives 9 - 3 - 1 = 5 poles, so a record with any other number of poles is refused.
  if (BSplCLib::NbPoles(degree, periodic, *mults) != poles) throw CorruptData();
}

// What the curve records of the two dimensions differ in: OCCT's classes,
// how a point is read and written, the frames of lines and conics, and the
// offset, which a 3D curve makes along a direction the file gives.
struct Curves3d {
  using Curve = Geom_Curve;
  using Line = Geom_Line;
  using Circle = Geom_Circle;
  using Ellipse = Geom_Ellipse;
  using Hyperbola = Geom_Hyperbola;
  using Parabola = Geom_Parabola;
  using Bezier = Geom_BezierCurve;
  using BSpline = Geom_BSplineCurve;
  using Trimmed = Geom_TrimmedCurve;
  using Offset = Geom_OffsetCurve;
  using Points = TColgp_Array1OfPnt;
  // The number of reals in a pole, by which the readers bound a pole count before they allocate.
  static constexpr int kCoords = 3;

  static const gp_XYZ& coords(const gp_Pnt& p) { return p.XYZ(); }
  static gp_Pnt point(Reader& r) { return gp_Pnt(xyz(r)); }
  static gp_Ax1 lineFrame(Reader& r) { return ax1(r); }
  static gp_Ax2 conicFrame(Reader& r) { return ax2(r); }
  static void putOffset(Writer& w, const Offset& o) {
    // Distance first and then direction, the order in which offset() reads them.
    putCoordinate(w, o.Offset());
    put(w, o.Direction().XYZ());
  }
  static Handle(Curve) offset(Reader& r, const Handle(Curve)& basis) {
    double distance = coordinate(r);
    gp_Dir d = direction(r);
    // The last argument tells OCCT not to test the basis for continuity, so a basis that is only
    // C0 does not make the constructor raise an exception.
    return new Offset(basis, distance, d, true);
  }
};

struct Curves2d {
  using Curve = Geom2d_Curve;
  using Line = Geom2d_Line;
  using Circle = Geom2d_Circle;
  using Ellipse = Geom2d_Ellipse;
  using Hyperbola = Geom2d_Hyperbola;
  using Parabola = Geom2d_Parabola;
  using Bezier = Geom2d_BezierCurve;
  using BSpline = Geom2d_BSplineCurve;
  using Trimmed = Geom2d_TrimmedCurve;
  using Offset = Geom2d_OffsetCurve;
  using Points = TColgp_Array1OfPnt2d;
  static constexpr int kCoords = 2;

  static const gp_XY& coords(const gp_Pnt2d& p) { return p.XY(); }
  static gp_Pnt2d point(Reader& r) { return gp_Pnt2d(xy(r)); }
  static gp_Ax2d lineFrame(Reader& r) { return ax2d(r); }
  static gp_Ax22d conicFrame(Reader& r) { return ax22d(r); }
  static void putOffset(Writer& w, const Offset& o) { putCoordinate(w, o.Offset()); }
  static Handle(Curve) offset(Reader& r, const Handle(Curve)& basis) {
    // There is no direction to read: in the plane, the sign of the distance picks the side.
    return new Offset(basis, coordinate(r), true);
  }
};

// The record kind of an entry (0: none the file has): its exact type first,
// then the kinds it derives from, in the order the records are tried.
template <class T>
bool is(const Handle(Standard_Type)& exact, const Handle(T)& g, const Handle(Standard_Type)& k) {
  // Comparing the type handles settles the usual case without the walk up the base classes that
  // IsKind makes.
  return exact == k || g->IsKind(k);
}

// The record kind of a curve of the dimension (0: none the file has).
template <class Dim>
int curveKind(const Handle(typename Dim::Curve)& c) {
  const Handle(Standard_Type)& k = c->DynamicType();
  if (is(k, c, Dim::Line::get_type_descriptor())) return C_line;
  if (is(k, c, Dim::Circle::get_type_descriptor())) return C_circle;
  if (is(k, c, Dim::Ellipse::get_type_descriptor())) return C_ellipse;
  if (is(k, c, Dim::Hyperbola::get_type_descriptor())) return C_hyperbola;
  if (is(k, c, Dim::Parabola::get_type_descriptor())) return C_parabola;
  if (is(k, c, Dim::Bezier::get_type_descriptor())) return C_bezier;
  if (is(k, c, Dim::BSpline::get_type_descriptor())) return C_bspline;
  if (is(k, c, Dim::Trimmed::get_type_descriptor())) return C_trimmed;
  if (is(k, c, Dim::Offset::get_type_descriptor())) return C_offset;
  // addCurve() turns this 0 into Unsupported, so it does not reach the file.
  return 0;
}

int surfaceKind(const Handle(Geom_Surface)& s) {
  const Handle(Standard_Type)& k = s->DynamicType();
  if (is(k, s, STANDARD_TYPE(Geom_Plane))) return S_plane;
  if (is(k, s, STANDARD_TYPE(Geom_CylindricalSurface))) return S_cylinder;
  if (is(k, s, STANDARD_TYPE(Geom_ConicalSurface))) return S_cone;
  if (is(k, s, STANDARD_TYPE(Geom_SphericalSurface))) return S_sphere;
  if (is(k, s, STANDARD_TYPE(Geom_ToroidalSurface))) return S_torus;
  if (is(k, s, STANDARD_TYPE(Geom_SurfaceOfLinearExtrusion))) return S_extrusion;
  if (is(k, s, STANDARD_TYPE(Geom_SurfaceOfRevolution))) return S_revolution;
  if (is(k, s, STANDARD_TYPE(Geom_BezierSurface))) return S_bezier;
  if (is(k, s, STANDARD_TYPE(Geom_BSplineSurface))) return S_bspline;
  if (is(k, s, STANDARD_TYPE(Geom_RectangularTrimmedSurface))) return S_trimmed;
  if (is(k, s, STANDARD_TYPE(Geom_OffsetSurface))) return S_offset;
  return 0;
}

// One curve record of the dimension; `at` gives a basis entry's index.
template <class Dim, class IndexOf>
void putCurve(Writer& w, const Handle(typename Dim::Curve)& c, int kind, const IndexOf& at) {
  // The kind goes first so that the reader can choose how to read the rest. It comes from
  // curveKind(), which has tested the type; the static casts below rest on that.
  w.integer(kind);
  if (kind == C_line) {
    put(w, static_cast<const typename Dim::Line*>(c.get())->Position());
  } else if (kind == C_circle) {
    const auto* ci = static_cast<const typename Dim::Circle*>(c.get());
    put(w, ci->Position());
    putNonNegative(w, ci->Radius());
  } else if (kind == C_ellipse) {
    const auto* e = static_cast<const typename Dim::Ellipse*>(c.get());
    put(w, e->Position());
    putNonNegative(w, e->MajorRadius());
    putNonNegative(w, e->MinorRadius());
  } else if (kind == C_hyperbola) {
    const auto* h = static_cast<const typename Dim::Hyperbola*>(c.get());
    put(w, h->Position());
    putNonNegative(w, h->MajorRadius());
    putNonNegative(w, h->MinorRadius());
  } else if (kind == C_parabola) {
    const auto* p = static_cast<const typename Dim::Parabola*>(c.get());
    put(w, p->Position());
    putNonNegative(w, p->Focal());
  } else if (kind == C_bezier) {
    putPolesAndWeights<Dim>(w, *static_cast<const typename Dim::Bezier*>(c.get()));
  } else if (kind == C_bspline) {
    const auto* s = static_cast<const typename Dim::BSpline*>(c.get());
    // The reader needs the degree and the periodic flag to check the knots, and the number of
    // poles as well, so the knots come last in the record.
    w.integer(s->Degree());
    w.integer(s->IsPeriodic() ? 1 : 0);
    putPolesAndWeights<Dim>(w, *s);
    putKnots(w, *s);
  } else if (kind == C_trimmed) {
    const auto* t = static_cast<const typename Dim::Trimmed*>(c.get());
    // The lookup finds the basis because addCurve() enters it before the curve that uses it.
    w.integer(at(t->BasisCurve().get()));
    putCoordinate(w, t->FirstParameter());
    putCoordinate(w, t->LastParameter());
  } else if (kind == C_offset) {
    const auto* o = static_cast<const typename Dim::Offset*>(c.get());
    w.integer(at(o->BasisCurve().get()));
    Dim::putOffset(w, *o);
  }
  w.endLine();
}

}  // namespace

// ================================================================= writer

void putCoordinate(Writer& w, double v) {
  if (!(std::abs(v) <= kBig)) throw Unsupported();  // also NaN
  w.real(v);
}

void putNonNegative(Writer& w, double v) {
  // Written as a negated test so that NaN, for which both comparisons are false, is refused as
  // well.
  if (!(v >= 0.0 && v <= kBig)) throw Unsupported();
  w.real(v);
}

// The depth of a trimmed, offset, extruded or revolved entry over its basis
// (already added), as the reader counts it.
int GeomWriter::derivedDepth(const Standard_Transient* basis) {
  auto found = depth_.find(basis);
  // Plain entries are not kept in depth_, so a basis that is not found counts as 0. Over a line,
  // an offset curve gets 1 and a trimmed curve on that offset 2.
  int d = (found == depth_.end() ? 0 : found->second) + 1;
  // The reader refuses deeper nesting, so such a geometry is stopped here and not first when the
  // file is read back.
  if (d > kMaxGeometryDepth) throw Unsupported();
  return d;
}

int GeomWriter::add(const Standard_Transient* entry, int index, int depth) {
  if (written_) throw Unsupported();  // only a writer fault could get here
  index_.emplace(entry, index);
  if (depth > 0) depth_.emplace(entry, depth);
  return index;
}

template <class Dim>
int GeomWriter::addCurve(const Handle(typename Dim::Curve)& c,
                         std::vector<Handle(typename Dim::Curve)>* table, std::vector<int>* kinds) {
  // A null curve takes no record; its index 0 is what GeomReader::curve() turns back into a null
  // handle.
  if (c.IsNull()) return 0;
  // Entries are known by address, so a curve used in several places gets one record and is shared
  // again after reading. The tables hold handles, which keep the objects alive, so an address
  // cannot pass to another curve meanwhile.
  auto found = index_.find(c.get());
  if (found != index_.end()) return found->second;
  int kind = curveKind<Dim>(c), depth = 0;
  if (kind == 0) throw Unsupported();
  if (kind == C_trimmed || kind == C_offset) {
    const Handle(typename Dim::Curve)& basis =
        kind == C_trimmed
            ? static_cast<const typename Dim::Trimmed*>(c.get())->BasisCurve()
            : static_cast<const typename Dim::Offset*>(c.get())->BasisCurve();
    // The basis must enter the table before this curve, because the reader takes only indices of
    // entries it has already built. The call handles a basis that is itself derived, and does
    // nothing for one already added.
    addCurve<Dim>(basis, table, kinds);
    depth = derivedDepth(basis.get());
  }
  // Tested before the tables grow, so that they still match what write() put out when the
  // exception is thrown.
  if (written_) throw Unsupported();
  table->push_back(c);
  kinds->push_back(kind);
  // The size after the push is the index counted from 1.
  return add(c.get(), static_cast<int>(table->size()), depth);
}

int GeomWriter::curve(const Handle(Geom_Curve)& c) {
  return addCurve<Curves3d>(c, &curves_, &curveKinds_);
}

int GeomWriter::pcurve(const Handle(Geom2d_Curve)& c) {
  return addCurve<Curves2d>(c, &pcurves_, &pcurveKinds_);
}

// Works as addCurve() does, but a surface can rest on entries of two tables: swept surfaces on a
// curve, trimmed and offset ones on another surface.
int GeomWriter::surface(const Handle(Geom_Surface)& s) {
  if (s.IsNull()) return 0;
  auto found = index_.find(s.get());
  if (found != index_.end()) return found->second;
  int kind = surfaceKind(s), depth = 0;
  if (kind == 0) throw Unsupported();
  if (kind == S_extrusion || kind == S_revolution) {
    const Handle(Geom_Curve)& basis =
        kind == S_extrusion ? static_cast<const Geom_SurfaceOfLinearExtrusion*>(s.get())->BasisCurve()
                            : static_cast<const Geom_SurfaceOfRevolution*>(s.get())->BasisCurve();
    curve(basis);
    // Depth carries over from curves to surfaces: an extrusion of a trimmed line stands at 2, the
    // trimmed line at 1.
    depth = derivedDepth(basis.get());
  } else if (kind == S_trimmed || kind == S_offset) {
    const Handle(Geom_Surface)& basis =
        kind == S_trimmed
            ? static_cast<const Geom_RectangularTrimmedSurface*>(s.get())->BasisSurface()
            : static_cast<const Geom_OffsetSurface*>(s.get())->BasisSurface();
    // The basis surface gets the lower index, as the reader requires within this table.
    surface(basis);
    depth = derivedDepth(basis.get());
  }
  if (written_) throw Unsupported();
  surfaces_.push_back(s);
  surfaceKinds_.push_back(kind);
  return add(s.get(), static_cast<int>(surfaces_.size()), depth);
}

void GeomWriter::write(Writer& w) {
  // Set before anything goes out, since each table starts with its size and an entry added later
  // would be missing from the count.
  written_ = true;
  auto at = [this](const Standard_Transient* t) { return index_.at(t); };

  // Curves must come before surfaces because extrusions and revolutions refer to them.
  // GeomReader::read() expects the three section words in this order.
  w.word("curves");
  w.integer(static_cast<long long>(curves_.size()));
  w.endLine();
  for (std::size_t i = 0; i < curves_.size(); ++i) putCurve<Curves3d>(w, curves_[i], curveKinds_[i], at);

  w.word("pcurves");
  w.integer(static_cast<long long>(pcurves_.size()));
  w.endLine();
  for (std::size_t i = 0; i < pcurves_.size(); ++i)
    putCurve<Curves2d>(w, pcurves_[i], pcurveKinds_[i], at);

  w.word("surfaces");
  w.integer(static_cast<long long>(surfaces_.size()));
  w.endLine();
  for (std::size_t i = 0; i < surfaces_.size(); ++i) {
    const Handle(Geom_Surface)& s = surfaces_[i];
    const int kind = surfaceKinds_[i];
    if (kind == S_plane) {
      const auto* pl = static_cast<const Geom_Plane*>(s.get());
      w.integer(S_plane);
      put(w, pl->Position());
    } else if (kind == S_cylinder) {
      const auto* cy = static_cast<const Geom_CylindricalSurface*>(s.get());
      w.integer(S_cylinder);
      put(w, cy->Position());
      putNonNegative(w, cy->Radius());
    } else if (kind == S_cone) {
      const auto* co = static_cast<const Geom_ConicalSurface*>(s.get());
      w.integer(S_cone);
      put(w, co->Position());
      // The reader's range, a little inside OCCT's own.
      const double angle = co->SemiAngle();
      // Near 0 the cone becomes a cylinder and near a right angle a plane, and the cone
      // constructor refuses both.
      if (!(std::abs(angle) > 1e-12 && std::abs(angle) < kHalfPi - 1e-12)) throw Unsupported();
      // The angle may be negative, so putNonNegative would not do; the test above has already
      // bounded it.
      w.real(angle);
      putNonNegative(w, co->RefRadius());
    } else if (kind == S_sphere) {
      const auto* sp = static_cast<const Geom_SphericalSurface*>(s.get());
      w.integer(S_sphere);
      put(w, sp->Position());
      putNonNegative(w, sp->Radius());
    } else if (kind == S_torus) {
      const auto* to = static_cast<const Geom_ToroidalSurface*>(s.get());
      w.integer(S_torus);
      put(w, to->Position());
      putNonNegative(w, to->MajorRadius());
      putNonNegative(w, to->MinorRadius());
    } else if (kind == S_extrusion) {
      const auto* ex = static_cast<const Geom_SurfaceOfLinearExtrusion*>(s.get());
      w.integer(S_extrusion);
      w.integer(at(ex->BasisCurve().get()));
      // Only the direction is needed, as the basis curve fixes where the surface lies.
      put(w, ex->Direction().XYZ());
    } else if (kind == S_revolution) {
      const auto* rv = static_cast<const Geom_SurfaceOfRevolution*>(s.get());
      w.integer(S_revolution);
      w.integer(at(rv->BasisCurve().get()));
      put(w, rv->Axis());
    } else if (kind == S_bezier) {
      const auto* bz = static_cast<const Geom_BezierSurface*>(s.get());
      w.integer(S_bezier);
      // Being rational in one direction is enough: the weights are then written for the whole net.
      putSurfacePoles(w, *bz, bz->IsURational() || bz->IsVRational());
    } else if (kind == S_bspline) {
      const auto* bs = static_cast<const Geom_BSplineSurface*>(s.get());
      w.integer(S_bspline);
      w.integer(bs->UDegree());
      w.integer(bs->VDegree());
      w.integer(bs->IsUPeriodic() ? 1 : 0);
      w.integer(bs->IsVPeriodic() ? 1 : 0);
      // The net goes before both knot vectors so that the reader can check each against its number
      // of poles.
      putSurfacePoles(w, *bs, bs->IsURational() || bs->IsVRational());
      // The layout of putKnots(), which cannot serve here because a surface names its knots by
      // direction; U is written whole before V.
      w.integer(bs->NbUKnots());
      for (int k = 1; k <= bs->NbUKnots(); ++k) putCoordinate(w, bs->UKnot(k));
      for (int k = 1; k <= bs->NbUKnots(); ++k) w.integer(bs->UMultiplicity(k));
      w.integer(bs->NbVKnots());
      for (int k = 1; k <= bs->NbVKnots(); ++k) putCoordinate(w, bs->VKnot(k));
      for (int k = 1; k <= bs->NbVKnots(); ++k) w.integer(bs->VMultiplicity(k));
    } else if (kind == S_trimmed) {
      const auto* tr = static_cast<const Geom_RectangularTrimmedSurface*>(s.get());
      w.integer(S_trimmed);
      w.integer(at(tr->BasisSurface().get()));
      double u1, u2, v1, v2;
      // The bounds come out as u1, u2, v1, v2 and are written in that order; range() later reads
      // them as two pairs.
      tr->Bounds(u1, u2, v1, v2);
      putCoordinate(w, u1);
      putCoordinate(w, u2);
      putCoordinate(w, v1);
      putCoordinate(w, v2);
    } else if (kind == S_offset) {
      const auto* of = static_cast<const Geom_OffsetSurface*>(s.get());
      w.integer(S_offset);
      w.integer(at(of->BasisSurface().get()));
      // A negative offset lies on the other side of the surface, so the sign is kept.
      putCoordinate(w, of->Offset());
    }
    w.endLine();
  }
}

// ================================================================= reader

namespace {

template <class Table>
int basisIndex(Reader& r, const Table& table, const std::vector<int>& depth, int* level) {
  // The table holds only the entries read so far, so a record cannot refer to itself or to a later
  // one, and no cycle can arise. For the first record the range is 1 to 0, which no index meets.
  int i = r.integer(1, static_cast<int>(table.size()));
  *level = depth[static_cast<std::size_t>(i - 1)] + 1;
  // Keeps the nesting bounded, so that a long chain of derived entries in a file cannot drive
  // evaluation into deep recursion.
  if (*level > kMaxGeometryDepth) throw CorruptData();
  return i;
}

template <class Dim>
Handle(typename Dim::Curve) bsplineCurve(Reader& r) {
  using BSpline = typename Dim::BSpline;
  int degree = r.integer(1, BSpline::MaxDegree());
  bool periodic = r.integer(0, 1) == 1;
  bool rational = r.integer(0, 1) == 1;
  // The count is checked against the bytes left before the pole array is made, so a false count
  // cannot claim much memory.
  int n = r.count(Dim::kCoords);
  if (n < 2) throw CorruptData();
  typename Dim::Points poles(1, n);
  for (int i = 1; i <= n; ++i) poles(i) = Dim::point(r);
  // Without weights a single unused element stands in, as the array needs valid bounds.
  TColStd_Array1OfReal weights(1, rational ? n : 1);
  if (rational)
    for (int i = 1; i <= n; ++i) weights(i) = weight(r);
  // Placeholder sizes; knots() resizes both arrays to the count in the file.
  TColStd_Array1OfReal k(1, 2);
  TColStd_Array1OfInteger m(1, 2);
  knots(r, degree, periodic, n, &k, &m);
  // The constructor with weights is used only for a rational record, since the placeholder above
  // does not match the poles otherwise.
  if (rational) return new BSpline(poles, weights, k, m, degree, periodic);
  return new BSpline(poles, k, m, degree, periodic);
}

template <class Dim>
Handle(typename Dim::Curve) bezierCurve(Reader& r) {
  using Bezier = typename Dim::Bezier;
  bool rational = r.integer(0, 1) == 1;
  int n = r.integer(2, kMaxBezierPoles);
  // The number of poles is limited to 26 already; this refuses a truncated record before its poles
  // are read.
  r.need(static_cast<std::size_t>(n) * Dim::kCoords);
  typename Dim::Points poles(1, n);
  for (int i = 1; i <= n; ++i) poles(i) = Dim::point(r);
  if (!rational) return new Bezier(poles);
  TColStd_Array1OfReal weights(1, n);
  for (int i = 1; i <= n; ++i) weights(i) = weight(r);
  return new Bezier(poles, weights);
}

// One curve record of the dimension; its bases are earlier entries of the
// table, and *level is how deep it stands over them.
template <class Dim>
Handle(typename Dim::Curve) readCurve(Reader& r,
                                      const std::vector<Handle(typename Dim::Curve)>& table,
                                      const std::vector<int>& depth, int* level) {
  *level = 0;
  // integer() refuses any kind outside the cases below, so the null handle at the end is there
  // only to complete the function.
  switch (r.integer(C_line, C_offset)) {
    case C_line: return new typename Dim::Line(Dim::lineFrame(r));
    case C_circle: {
      // The frame is read on its own line so that it comes before the radius, whatever order the
      // arguments are evaluated in.
      const auto a = Dim::conicFrame(r);
      return new typename Dim::Circle(a, nonNegative(r));
    }
    case C_ellipse: {
      const auto a = Dim::conicFrame(r);
      double major, minor;
      radii(r, &major, &minor, true);
      return new typename Dim::Ellipse(a, major, minor);
    }
    case C_hyperbola: {
      const auto a = Dim::conicFrame(r);
      double major, minor;
      // The two radii of a hyperbola are independent, so no order is asked for.
      radii(r, &major, &minor, false);
      return new typename Dim::Hyperbola(a, major, minor);
    }
    case C_parabola: {
      const auto a = Dim::conicFrame(r);
      return new typename Dim::Parabola(a, nonNegative(r));
    }
    case C_bezier: return bezierCurve<Dim>(r);
    case C_bspline: return bsplineCurve<Dim>(r);
    case C_trimmed: {
      int b = basisIndex(r, table, depth, level);
      double lo, hi;
      range(r, &lo, &hi);
      // Kept as written: the kernel's trimmed ranges may run past a period.
      return new typename Dim::Trimmed(table[static_cast<std::size_t>(b - 1)], lo, hi, true,
                                       false);
    }
    case C_offset: {
      int b = basisIndex(r, table, depth, level);
      return Dim::offset(r, table[static_cast<std::size_t>(b - 1)]);
    }
  }
  return Handle(typename Dim::Curve)();
}

// Poles (and weights) of a surface: nu x nv, u outer.
void surfacePoles(Reader& r, int minPoles, int maxPoles, bool* rational, TColgp_Array2OfPnt* poles,
                  TColStd_Array2OfReal* weights) {
  *rational = r.integer(0, 1) == 1;
  int nu = r.integer(minPoles, maxPoles), nv = r.integer(minPoles, maxPoles);
  // A pole takes three values, or four with its weight. The product is formed in size_t because a
  // B-spline surface may claim up to 2^24 poles each way, which would overflow an int.
  r.need(static_cast<std::size_t>(nu) * static_cast<std::size_t>(nv) * (*rational ? 4 : 3));
  poles->Resize(1, nu, 1, nv, false);
  for (int i = 1; i <= nu; ++i)
    for (int j = 1; j <= nv; ++j) (*poles)(i, j) = gp_Pnt(xyz(r));
  if (!*rational) return;
  // Left at its 1 by 1 placeholder for a net without weights, which the callers then do not pass
  // on.
  weights->Resize(1, nu, 1, nv, false);
  for (int i = 1; i <= nu; ++i)
    for (int j = 1; j <= nv; ++j) (*weights)(i, j) = weight(r);
}

Handle(Geom_Surface) bezierSurface(Reader& r) {
  bool rational = false;
  TColgp_Array2OfPnt poles(1, 1, 1, 1);
  TColStd_Array2OfReal weights(1, 1, 1, 1);
  // At least two poles each way, for degree 1, and at most what OCCT allows.
  surfacePoles(r, 2, kMaxBezierPoles, &rational, &poles, &weights);
  if (rational) return new Geom_BezierSurface(poles, weights);
  return new Geom_BezierSurface(poles);
}

Handle(Geom_Surface) bsplineSurface(Reader& r) {
  int ud = r.integer(1, Geom_BSplineSurface::MaxDegree());
  int vd = r.integer(1, Geom_BSplineSurface::MaxDegree());
  bool up = r.integer(0, 1) == 1, vp = r.integer(0, 1) == 1;
  bool rational = false;
  TColgp_Array2OfPnt poles(1, 1, 1, 1);
  TColStd_Array2OfReal weights(1, 1, 1, 1);
  // The upper limit is only a coarse one for each direction; the test against the bytes left,
  // inside surfacePoles(), bounds the net itself.
  surfacePoles(r, 2, 1 << 24, &rational, &poles, &weights);
  TColStd_Array1OfReal uk(1, 2), vk(1, 2);
  TColStd_Array1OfInteger um(1, 2), vm(1, 2);
  // Rows run along U, so ColLength(), the number of rows, is the number of U poles, and
  // RowLength() the number of V poles.
  knots(r, ud, up, poles.ColLength(), &uk, &um);
  knots(r, vd, vp, poles.RowLength(), &vk, &vm);
  if (rational) return new Geom_BSplineSurface(poles, weights, uk, vk, um, vm, ud, vd, up, vp);
  return new Geom_BSplineSurface(poles, uk, vk, um, vm, ud, vd, up, vp);
}

}  // namespace

void GeomReader::read(Reader& r) {
  r.word("curves");
  // The shortest curve record, a trimmed one, has four values: the kind, the basis index and two
  // parameters.
  int n = r.count(4);
  curves_.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    int level = 0;
    // curves_ is passed as it stands so far, which limits a basis index to the curves before this
    // one.
    Handle(Geom_Curve) c = readCurve<Curves3d>(r, curves_, curveDepth_, &level);
    curves_.push_back(c);
    // Pushed together with the curve, so both vectors share their indices; later records take
    // their depth from here.
    curveDepth_.push_back(level);
  }

  r.word("pcurves");
  n = r.count(4);
  pcurves_.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    int level = 0;
    // Basis indices of 2D curves count within their own table, never in that of the 3D curves.
    Handle(Geom2d_Curve) c = readCurve<Curves2d>(r, pcurves_, pcurveDepth_, &level);
    pcurves_.push_back(c);
    pcurveDepth_.push_back(level);
  }

  r.word("surfaces");
  n = r.count(4);
  surfaces_.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    int level = 0;
    Handle(Geom_Surface) s;
    switch (r.integer(S_plane, S_offset)) {
      case S_plane: s = new Geom_Plane(ax3(r)); break;
      case S_cylinder: {
        gp_Ax3 a = ax3(r);
        s = new Geom_CylindricalSurface(a, nonNegative(r));
        break;
      }
      case S_cone: {
        gp_Ax3 a = ax3(r);
        double angle = r.finite(-kHalfPi, kHalfPi);
        // The same bounds as in GeomWriter::write(); a test changed on one side alone would let
        // files be written that cannot be read.
        if (!(std::abs(angle) > 1e-12 && std::abs(angle) < kHalfPi - 1e-12)) throw CorruptData();
        s = new Geom_ConicalSurface(a, angle, nonNegative(r));
        break;
      }
      case S_sphere: {
        gp_Ax3 a = ax3(r);
        s = new Geom_SphericalSurface(a, nonNegative(r));
        break;
      }
      case S_torus: {
        gp_Ax3 a = ax3(r);
        double major, minor;
        // No order is asked for: a torus whose minor radius is the larger crosses itself but is
        // still recorded.
        radii(r, &major, &minor, false);
        s = new Geom_ToroidalSurface(a, major, minor);
        break;
      }
      case S_extrusion: {
        // The index refers to the curve table, which is complete by now, and the level goes on
        // from the curve's depth.
        int b = basisIndex(r, curves_, curveDepth_, &level);
        s = new Geom_SurfaceOfLinearExtrusion(curves_[static_cast<std::size_t>(b - 1)],
                                              direction(r));
        break;
      }
      case S_revolution: {
        int b = basisIndex(r, curves_, curveDepth_, &level);
        s = new Geom_SurfaceOfRevolution(curves_[static_cast<std::size_t>(b - 1)], ax1(r));
        break;
      }
      case S_bezier: s = bezierSurface(r); break;
      case S_bspline: s = bsplineSurface(r); break;
      case S_trimmed: {
        int b = basisIndex(r, surfaces_, surfaceDepth_, &level);
        double u1, u2, v1, v2;
        // Each pair must increase strictly, so a patch with no width in U or V is refused.
        range(r, &u1, &u2);
        range(r, &v1, &v2);
        s = new Geom_RectangularTrimmedSurface(surfaces_[static_cast<std::size_t>(b - 1)], u1, u2,
                                               v1, v2);
        break;
      }
      case S_offset: {
        int b = basisIndex(r, surfaces_, surfaceDepth_, &level);
        s = new Geom_OffsetSurface(surfaces_[static_cast<std::size_t>(b - 1)], coordinate(r), true);
        break;
      }
    }
    // Added only once it is built, so a surface cannot be found as its own basis.
    surfaces_.push_back(s);
    surfaceDepth_.push_back(level);
  }
}

// Reads one index into the finished table, so read() must have run before. Index 0 gives a null
// handle, or CorruptData when the curve is required. Entities with the same index get the same
// object, which restores the sharing there was when the part was written.
Handle(Geom_Curve) GeomReader::curve(Reader& r, bool required) const {
  int i = r.integer(required ? 1 : 0, static_cast<int>(curves_.size()));
  return i == 0 ? Handle(Geom_Curve)() : curves_[static_cast<std::size_t>(i - 1)];
}

// Index 0 is accepted only where the caller can do without a 2D curve.
Handle(Geom2d_Curve) GeomReader::pcurve(Reader& r, bool required) const {
  int i = r.integer(required ? 1 : 0, static_cast<int>(pcurves_.size()));
  return i == 0 ? Handle(Geom2d_Curve)() : pcurves_[static_cast<std::size_t>(i - 1)];
}

// The upper bound is the size of the table, so on an empty one only 0 passes, and nothing does
// when a surface is required.
Handle(Geom_Surface) GeomReader::surface(Reader& r, bool required) const {
  int i = r.integer(required ? 1 : 0, static_cast<int>(surfaces_.size()));
  return i == 0 ? Handle(Geom_Surface)() : surfaces_[static_cast<std::size_t>(i - 1)];
}

}  // namespace xmt
}  // namespace noxk
