// What the geometric queries measure: an entity as an OCCT shape, and the
// way back from a sub-shape OCCT names to the callers' sub-entity tag.
#pragma once

#include "kernel/src/lists/ListPayload.h"

#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>

#include "kernel/src/body/BodyPayload.h"

namespace noxk {

struct QueryShape {
  int tag = 0;  // the entity asked about
  int cls = 0;  // its class
  TopoDS_Shape shape;            // body or sub-shape; an edge over a curve; a vertex
  int bodyTag = 0;               // the body it is (in), 0 for free geometry
  BodyPayload* body = nullptr;
  bool solid = false;  // a body or region with solids
  bool curveLike = false;  // one parameter: a curve, an edge, a loop
};

// The shape for a query on the entity; 0 or a failure code.
int queryShapeOf(Session& s, int tag, QueryShape* out);

// The tag of the callers' face, edge or vertex behind a sub-shape of the
// query's shape. A hidden vertex or seam gives the entity asked about, or
// in a body the first edge or face that holds it; free geometry gives the
// entity itself.
int subEntityOf(Session& s, const QueryShape& q, const TopoDS_Shape& support);

// The faces of a solid (what its boundary distance is measured to).
TopoDS_Shape boundaryOf(const TopoDS_Shape& solid);

// Parameters at p of a closest-point solution on the query's shape: kind 0
// at a vertex, 1 on an edge (parameter t), 2 in a face (u, v). A face query
// always gets (u, v), an edge query one parameter, as CLPTEN gives them.
void solutionParams(const QueryShape& q, const TopoDS_Shape& support, int kind, double t,
                    double u, double v, const gp_Pnt& p, double params[2]);


// Inside, outside or on the solid within tol: QUERY_in / QUERY_out / QUERY_on.
int classifySolid(const TopoDS_Shape& solid, const gp_Pnt& p, double tol);

}  // namespace noxk
