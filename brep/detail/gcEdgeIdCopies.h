// The library's own steps of edge-id propagation, shared by the edge's
// members and the sweeps that label their faces.
#pragma once

class gcEdge_w;
class gcFace_w;
class mgLine_c;

// One "FROM_DERIVEDEDGE_ID" on the face per "DERIVEDEDGE_ID" of the edge; 1
// when there was at least one.
int gc_copyDerivedEdgeIds(gcEdge_w* edge, gcFace_w* face);
// One "FROM_CLOSINGEDGE_ID" on the face per "CLOSINGEDGE_ID" of the edge,
// each with the whole integer array of its source; 1 when there was one.
int gc_copyClosingEdgeIds(gcEdge_w* edge, gcFace_w* face);
// Moves the edge's sketch tolerance ("QJTolerance") onto the kernel's
// tolerance of the edge and of its partner across the face (the other
// loop's first edge on a face of two loops; about an axis, the fin on the
// far side of a three-sided face, the other of two, the opposite of four;
// else the opposite edge). 1 when moved; 0 when the face has no loops, the
// edge no tolerance or no partner is found, and nothing changes.
int gc_transferSketchTolerance(gcEdge_w* edge, gcFace_w* face, mgLine_c* axis);
// What propagateEdgeIds(faces[i], 0, nullptr, 0) of each edges[i] gives (its
// ids, derived ids and closing ids onto the face), for n pairs of tags in one
// kernel call; pair by pair where the kernel refuses the call.
void gc_propagateEdgeIdsToFaces(int n, const int* edges, const int* faces);
