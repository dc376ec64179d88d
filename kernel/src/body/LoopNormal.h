// The normal of a closed loop of edges by the right-hand rule about the way
// it runs, for surfaces and faces that must face the way a boundary turns.
#pragma once

#include <TopoDS_Edge.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>
#include <vector>

namespace noxk {

// Appends `samples` points of the edge, from its start as oriented, its far
// end left to the next edge. An edge without a curve adds none.
void sampleOrientedEdge(const TopoDS_Edge& edge, int samples, std::vector<gp_Pnt>* pts);

// Newell's normal of the closed polygon through the points in order; its
// length is twice the polygon's area.
gp_Vec newellNormal(const std::vector<gp_Pnt>& pts);

}  // namespace noxk
