// The faces and edges a rendering call draws, gathered before anything is
// sent: a callback may call the kernel (even change the entity table), so
// nothing of a body's records is held across a callback, only these copies.
#pragma once

#include <TopoDS_Shape.hxx>
#include <gp_Trsf.hxx>
#include <vector>

namespace noxk {

class Session;

struct RenderFace {
  int tag = 0;
  TopoDS_Shape face;  // oriented as the body has it
};

struct RenderEdge {
  int tag = 0;
  TopoDS_Shape edge;
  bool smooth = false;  // G1 or better between its two faces
};

struct RenderBody {
  int tag = 0;
  int instance = -1;  // position in the entities list (option 7), else -1
  TopoDS_Shape shape;   // the whole body, placed
  std::vector<RenderFace> faces;
  std::vector<RenderEdge> edges;
};

// The bodies to draw for an entity: a body (all faces and edges), a face
// (it and its edges), an edge, or a tag list of them (each body once, faces
// and edges once each). With lists (option 7) each body is placed by the
// transform at its position in the transforms list (0: in place).
// KERR_ok, KERR_bad_tag, KERR_wrong_class, KERR_bad_argument.
int gatherTargets(Session& s, int entity, int transforms, bool lists,
                  std::vector<RenderBody>* out);

}  // namespace noxk
