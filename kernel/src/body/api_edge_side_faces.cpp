// BLEENQ: the faces either side of an edge, in the order a blend along the
// edge would name them: first the face its positive fin bounds (the face on
// the left walking along the edge with the material below), then the face
// of its negative fin (on the right). No blend data is kept in this kernel,
// so the enquiry makes no entities of its own: both lists it hands out are
// empty.
#include <TopAbs_Orientation.hxx>

#include "kernel/src/body/TopolQuery.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/lists/ListPayload.h"
#include "kernel/src/lists/MadeLists.h"
#include "kernel/src/topology/TopologyView.h"

using noxk::Session;
namespace topol = noxk::topol;

extern "C" {

void BLEENQ(const PK_ENTITY_t* edge, PK_ENTITY_t* faces, PK_ENTITY_t* entities,
            PK_ENTITY_t* lists, int* ifail) {
  NOXK_KI_ENTRY("BLEENQ", ifail, true, [&]() -> int {
    if (!edge || !faces || !entities || !lists) return KERR_null_argument;
    topol::Sub e;
    if (int code = topol::find(*edge, PK_CLASS_edge, &e)) return code;
    noxk::TopologyView& view = e.view();
    int left = 0, right = 0;
    for (int fi : view.finsOfEdge(e.index)) {
      const noxk::FinView& fin = view.fins()[static_cast<std::size_t>(fi)];
      int& side = fin.edge.Orientation() == TopAbs_FORWARD ? left : right;
      if (side == 0) side = e.tagAt(PK_CLASS_face, fin.face);
    }
    // A wire edge has no face on either side.
    if (left == 0 && right == 0) return KERR_bad_argument;
    Session& s = Session::get();
    noxk::MadeLists made(s);
    const int a = noxk::newIntList(s, LIST_TYPE_tag, std::vector<int>{}, made.tags());
    const int b = noxk::newIntList(s, LIST_TYPE_tag, std::vector<int>{}, made.tags());
    *entities = a;
    *lists = b;
    made.keep();
    faces[0] = left;
    faces[1] = right;
    return KERR_ok;
  });
}

}  // extern "C"
