// PK_BODY_imprint_plane: a plane's section of a body imprinted on its faces.
#include <BRepAlgoAPI_Section.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <Bnd_Box.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <Geom_Plane.hxx>
#include <TopExp_Explorer.hxx>
#include <cmath>

#include "kernel/api/pk_body_local.h"
#include "kernel/src/body/LocalEdit.h"
#include "kernel/src/body/TopolQuery.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/surface/SurfacePayload.h"

using noxk::Session;

namespace {

// A face of the plane wide enough to cross the whole body: the body's box
// projected onto the plane, with a margin.
TopoDS_Face planeFaceOver(const gp_Pln& plane, const TopoDS_Shape& body) {
  // The box may come out somewhat larger than the body, which does no harm: the face just has to
  // cover it.
  Bnd_Box box;
  BRepBndLib::Add(body, box);
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  const gp_Pnt centre((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2);
  // Half the diagonal would reach from the centre to a corner; the full diagonal plus 1 leaves
  // ample margin. A 3 by 4 by 12 box has diagonal 13, so reach is 14 while no corner is further
  // than 6.5 from the centre.
  const double reach = gp_Pnt(x0, y0, z0).Distance(gp_Pnt(x1, y1, z1)) + 1.0;
  double u = 0, v = 0;
  const gp_Ax3& frame = plane.Position();
  // The dot products with the plane's axes give the centre's u and v, and its height off the plane
  // drops out. For a plane at the origin facing z, a centre at (5, 2, 9) gives u = 5 and v = 2.
  const gp_Vec d(frame.Location(), centre);
  u = d.Dot(gp_Vec(frame.XDirection()));
  v = d.Dot(gp_Vec(frame.YDirection()));
  return BRepBuilderAPI_MakeFace(plane, u - reach, u + reach, v - reach, v + reach).Face();
}

}  // namespace

extern "C" {

PK_ERROR_code_t PK_BODY_imprint_plane(PK_ENTITY_t body, PK_ENTITY_t plane, double tolerance,
                                      int* n_edges, PK_ENTITY_t** edges) {
  NOXK_PK_ENTRY("PK_BODY_imprint_plane", true, [&]() -> int {
    // The count is required here, while edges may be null when the caller wants the number alone.
    if (!n_edges) return KERR_null_argument;
    *n_edges = 0;
    if (edges) *edges = nullptr;
    Session& s = Session::get();
    int code = 0;
    noxk::BodyPayload* b = noxk::findBody(s, body, &code);
    if (!b) return code;
    noxk::SurfacePayload* sp = noxk::findSurface(s, plane, &code);
    if (!sp) return code;
    Handle(Geom_Plane) pl = Handle(Geom_Plane)::DownCast(sp->geom);
    if (pl.IsNull()) return KERR_wrong_class;
    // Accepts tolerances above 0 up to and including 1e-3. The same value serves the section and
    // the split, so both work to one accuracy.
    if (!std::isfinite(tolerance) || tolerance <= 0 || tolerance > 1e-3) return KERR_bad_argument;
    if (b->kind == TOKEN_BODY_minimum || b->kind == TOKEN_BODY_wire) return KERR_wrong_class;
    // Settled before planeFaceOver is called, because Bnd_Box::Get throws on the void box of an
    // empty shape.
    if (!TopExp_Explorer(b->shape, TopAbs_FACE).More()) return KERR_nothing_imprinted;

    // The final argument puts off the computation, so the settings below are in place when Build
    // runs.
    BRepAlgoAPI_Section section(b->shape, planeFaceOver(pl->Pln(), b->shape), Standard_False);
    section.SetFuzzyValue(tolerance);
    section.SetRunParallel(Standard_False);
    section.Approximation(Standard_True);
    section.Build();
    if (section.HasErrors() || !section.IsDone()) return KERR_geometry_failure;
    // A plane that misses the body, or touches it at a lone point, gives a section without edges.
    if (!TopExp_Explorer(section.Shape(), TopAbs_EDGE).More()) return KERR_nothing_imprinted;

    TopoDS_Shape result;
    Handle(BRepTools_History) history;
    if (!noxk::splitAlong(*b, section.Shape(), tolerance, &result, &history))
      return KERR_geometry_failure;
    std::vector<TopoDS_Shape> made = noxk::madeEdges(b->shape, result, history);
    // A section with edges can still add no edge to the body; the body then keeps its shape.
    if (made.empty()) return KERR_nothing_imprinted;
    noxk::replaceShape(s, body, result, history);
    std::vector<int> tags = noxk::tagsShown(s, body, PK_CLASS_edge, made);
    if (edges) return noxk::topol::handOut(tags, n_edges, edges);
    *n_edges = static_cast<int>(tags.size());
    return KERR_ok;
  });
}

}  // extern "C"
