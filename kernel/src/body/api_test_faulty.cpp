// Test instrumentation: bodies damaged on purpose, one per fault the body
// check reports. No modelling call makes such a body (the makers and the
// Booleans produce sound ones, and receive refuses structural damage), yet
// the check, its callers and the Booleans' body checking must be seen to
// find real faults, so these bodies are built from OCCT shapes directly.
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Plane.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>

#include "kernel/api/nox_test_hooks.h"
#include "kernel/src/body/BodyPayload.h"
#include "kernel/src/core/Entry.h"

namespace {

TopoDS_Shape boxShape(double x = 0) {
  return BRepPrimAPI_MakeBox(gp_Pnt(x, 0, 0), 10, 10, 10).Shape();
}

TopoDS_Shape nth(const TopoDS_Shape& s, TopAbs_ShapeEnum type, int i) {
  TopTools_IndexedMapOfShape map;
  TopExp::MapShapes(s, type, map);
  return map(i);
}

// The box's faces into a new shell, face i reversed when reverse is set and
// left out when drop is set.
TopoDS_Shell shellOfBox(const TopoDS_Shape& box, int i, bool reverse, bool drop) {
  BRep_Builder b;
  TopoDS_Shell shell;
  b.MakeShell(shell);
  int n = 0;
  for (TopExp_Explorer f(box, TopAbs_FACE); f.More(); f.Next()) {
    ++n;
    if (n == i && drop) continue;
    b.Add(shell, n == i && reverse ? f.Current().Reversed() : f.Current());
  }
  return shell;
}

TopoDS_Solid solidOf(std::initializer_list<TopoDS_Shell> shells) {
  BRep_Builder b;
  TopoDS_Solid solid;
  b.MakeSolid(solid);
  for (const TopoDS_Shell& s : shells) b.Add(solid, s);
  return solid;
}

// A planar face on z = 0 bounded by the wire.
TopoDS_Shape faceOn(const TopoDS_Wire& wire) {
  BRep_Builder b;
  TopoDS_Face face;
  b.MakeFace(face, new Geom_Plane(gp_Pln()), 1e-7);
  b.Add(face, wire);
  return face;
}

TopoDS_Wire polygon(std::initializer_list<gp_Pnt> points) {
  BRepBuilderAPI_MakePolygon p;
  for (const gp_Pnt& q : points) p.Add(q);
  p.Close();
  return p.Wire();
}

TopoDS_Shape faultyShape(int fault, int* kind) {
  BRep_Builder b;
  *kind = TOKEN_BODY_solid;
  switch (fault) {
    case FAULT_corrupt: {
      // A face of a box holding a loop without edges.
      TopoDS_Shape box = boxShape();
      TopoDS_Wire empty;
      b.MakeWire(empty);
      TopoDS_Shape face = nth(box, TopAbs_FACE, 1);
      face.Free(true);
      b.Add(face, empty);
      return box;
    }
    case FAULT_missing_geometry: {
      // A sphere whose pole edge lost its degenerate flag: an edge with no
      // curve that claims to have one.
      TopoDS_Shape sphere = BRepPrimAPI_MakeSphere(5).Shape();
      for (TopExp_Explorer e(sphere, TopAbs_EDGE); e.More(); e.Next())
        if (BRep_Tool::Degenerated(TopoDS::Edge(e.Current()))) {
          b.Degenerated(TopoDS::Edge(e.Current()), false);
          break;
        }
      return sphere;
    }
    case FAULT_edge_off_face: {
      // A box edge whose curve was moved 0.5 off its two faces.
      TopoDS_Shape box = boxShape();
      TopoDS_Edge edge = TopoDS::Edge(nth(box, TopAbs_EDGE, 1));
      double first = 0, last = 0;
      Handle(Geom_Curve) c = BRep_Tool::Curve(edge, first, last);
      Handle(Geom_Curve) moved = Handle(Geom_Curve)::DownCast(c->Translated(
          gp_Pnt(0, 0, 0), gp_Pnt(0.5, 0.5, 0.5)));
      b.UpdateEdge(edge, moved, BRep_Tool::Tolerance(edge));
      return box;
    }
    case FAULT_vertex_off_face: {
      // A box corner moved 0.5 off its edges and faces.
      TopoDS_Shape box = boxShape();
      TopoDS_Vertex v = TopoDS::Vertex(nth(box, TopAbs_VERTEX, 1));
      gp_Pnt p = BRep_Tool::Pnt(v);
      b.UpdateVertex(v, gp_Pnt(p.X() + 0.5, p.Y() + 0.5, p.Z() + 0.5), BRep_Tool::Tolerance(v));
      return box;
    }
    case FAULT_loop_self_crossing:
      // A bow tie: the loop crosses itself in the middle.
      *kind = TOKEN_BODY_sheet;
      return faceOn(polygon({gp_Pnt(0, 0, 0), gp_Pnt(10, 10, 0), gp_Pnt(10, 0, 0),
                             gp_Pnt(0, 10, 0)}));
    case FAULT_loops_crossing: {
      // A square with a hole that reaches out through its boundary.
      *kind = TOKEN_BODY_sheet;
      TopoDS_Shape face = faceOn(
          polygon({gp_Pnt(0, 0, 0), gp_Pnt(10, 0, 0), gp_Pnt(10, 10, 0), gp_Pnt(0, 10, 0)}));
      TopoDS_Wire hole =
          polygon({gp_Pnt(5, 5, 0), gp_Pnt(5, 15, 0), gp_Pnt(15, 15, 0), gp_Pnt(15, 5, 0)});
      b.Add(face, hole);
      return face;
    }
    case FAULT_bad_loop: {
      // A sheet with a gap: its square loop stops 0.5 short of closing.
      *kind = TOKEN_BODY_sheet;
      TopoDS_Wire wire;
      b.MakeWire(wire);
      const gp_Pnt p[5] = {gp_Pnt(0, 0, 0), gp_Pnt(10, 0, 0), gp_Pnt(10, 10, 0), gp_Pnt(0, 10, 0),
                           gp_Pnt(0, 0.5, 0)};
      TopoDS_Vertex v[5];
      for (int i = 0; i < 5; ++i) b.MakeVertex(v[i], p[i], 1e-7);
      for (int i = 0; i < 4; ++i) b.Add(wire, BRepBuilderAPI_MakeEdge(v[i], v[i + 1]).Edge());
      return faceOn(wire);
    }
    case FAULT_orientation:
      // A box whose shell has one face turned the wrong way.
      return solidOf({shellOfBox(boxShape(), 1, true, false)});
    case FAULT_open_shell:
      // A box solid with a face missing.
      return solidOf({shellOfBox(boxShape(), 1, false, true)});
    case FAULT_self_intersection:
      // One solid bounded by the shells of two boxes that overlap.
      return solidOf({shellOfBox(boxShape(), 0, false, false),
                      shellOfBox(BRepPrimAPI_MakeBox(gp_Pnt(5, 5, 5), 10, 10, 10).Shape(), 0,
                                 false, false)});
    case FAULT_edge_crossing:
      // A closed wire in the shape of a bow tie.
      *kind = TOKEN_BODY_wire;
      return polygon({gp_Pnt(0, 0, 0), gp_Pnt(10, 10, 0), gp_Pnt(10, 0, 0), gp_Pnt(0, 10, 0)});
    case FAULT_small_edge: {
      // A box edge whose end vertices grew tolerances that swallow it.
      TopoDS_Shape box = boxShape();
      TopoDS_Edge edge = TopoDS::Edge(nth(box, TopAbs_EDGE, 1));
      TopoDS_Vertex v1, v2;
      TopExp::Vertices(edge, v1, v2);
      b.UpdateVertex(v1, 6.0);
      b.UpdateVertex(v2, 6.0);
      return box;
    }
    case FAULT_degenerate_edge: {
      // A box edge of full length flagged as degenerate.
      TopoDS_Shape box = boxShape();
      b.Degenerated(TopoDS::Edge(nth(box, TopAbs_EDGE, 1)), true);
      return box;
    }
    case FAULT_disconnected: {
      // One sheet of two squares apart.
      *kind = TOKEN_BODY_sheet;
      TopoDS_Compound two;
      b.MakeCompound(two);
      b.Add(two, BRepBuilderAPI_MakeFace(gp_Pln(), 0, 10, 0, 10).Face());
      b.Add(two, BRepBuilderAPI_MakeFace(gp_Pln(), 20, 30, 0, 10).Face());
      return two;
    }
    case FAULT_benign_tolerance: {
      // A box edge whose tolerance grew past its vertices'.
      TopoDS_Shape box = boxShape();
      b.UpdateEdge(TopoDS::Edge(nth(box, TopAbs_EDGE, 1)), 1e-4);
      return box;
    }
    default:
      return TopoDS_Shape();
  }
}

}  // namespace

extern "C" {

PK_ERROR_code_t NOXK_test_make_faulty_body(int fault, PK_ENTITY_t* body) {
  NOXK_PK_ENTRY("NOXK_test_make_faulty_body", true, [&]() -> int {
    if (!body) return KERR_null_argument;
    *body = 0;
    int kind = 0;
    TopoDS_Shape shape = faultyShape(fault, &kind);
    if (shape.IsNull()) return KERR_bad_argument;
    *body = noxk::makeBody(noxk::Session::get(), shape, kind);
    return KERR_ok;
  });
}

}  // extern "C"
