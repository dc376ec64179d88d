// CRSOFA and PK_TOPOL_make_general_body: bodies made of copies of faces.
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <ShapeFix_Solid.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <algorithm>

#include "kernel/api/pk_body_local.h"
#include "kernel/src/body/BodyShape.h"
#include "kernel/src/body/LocalEdit.h"
#include "kernel/src/core/Attrib.h"
#include "kernel/src/core/Entry.h"
#include "kernel/src/lists/ListPayload.h"

using noxk::Session;

namespace {

// Edges closer than this are sewn together.
constexpr double kSewing = 1e-6;

// The faces of the tags, from any bodies, each once.
int readAnyFaces(Session& s, const std::vector<int>& tags, std::vector<TopoDS_Shape>* out) {
  if (tags.empty()) return KERR_bad_argument;
  // A repeated tag is refused, not dropped: for {5, 9, 5} the search ahead of index 2 finds the
  // first 5. On success the shapes therefore run parallel to the tags, which CRSOFA relies on when
  // it copies attributes.
  for (std::size_t i = 0; i < tags.size(); ++i) {
    if (std::find(tags.begin(), tags.begin() + static_cast<long>(i), tags[i]) !=
        tags.begin() + static_cast<long>(i))
      return KERR_bad_argument;
    // A FaceSet has one body, so each tag is read into its own set and the faces may come from
    // different bodies.
    noxk::FaceSet one;
    if (int code = noxk::readFaces(s, {tags[i]}, &one)) return code;
    out->push_back(one.faces[0]);
  }
  return KERR_ok;
}

// Puts the faces under one shape so that a single copier run takes them all; an edge shared by two
// of them is then still shared in the copy.
TopoDS_Compound compoundOf(const std::vector<TopoDS_Shape>& faces) {
  TopoDS_Compound c;
  BRep_Builder b;
  b.MakeCompound(c);
  for (const TopoDS_Shape& f : faces) b.Add(c, f);
  return c;
}

// Gathers every face of a lump into one shell, however the faces were grouped in it, because
// solidOf and the sheet bodies work on a shell.
TopoDS_Shell shellOf(const TopoDS_Shape& lump) {
  TopoDS_Shell shell;
  BRep_Builder b;
  b.MakeShell(shell);
  for (TopExp_Explorer ex(lump, TopAbs_FACE); ex.More(); ex.Next()) b.Add(shell, ex.Current());
  return shell;
}

// A closed shell as a solid with its material inside; null when it is not
// closed or will not make a sound solid.
TopoDS_Shape solidOf(TopoDS_Shell shell) {
  // A newly built shell does not carry the closed flag, so it is worked out from the edges. The
  // flag sits on the underlying shape, which the caller's shell shares, so it is set there too.
  shell.Closed(BRep_Tool::IsClosed(shell));
  if (!shell.Closed()) return TopoDS_Shape();
  BRepBuilderAPI_MakeSolid make(shell);
  if (!make.IsDone()) return TopoDS_Shape();
  // A closed shell may still face inwards; ShapeFix_Solid turns it so that the material is
  // enclosed, and the checker then decides whether the result is kept.
  ShapeFix_Solid fix(make.Solid());
  fix.Perform();
  const TopoDS_Shape solid = fix.Solid();
  if (solid.IsNull() || !BRepCheck_Analyzer(solid).IsValid()) return TopoDS_Shape();
  return solid;
}

}  // namespace

extern "C" {

void CRSOFA(const PK_ENTITY_t* faces, const int* nopts, const int* opts, PK_ENTITY_t* bodies,
            int* nbodies, PK_ENTITY_t* states, int* ifail) {
  NOXK_KI_ENTRY("CRSOFA", ifail, true, [&]() -> int {
    if (!faces || !bodies || !nbodies || !states) return KERR_null_argument;
    *bodies = *states = 0;
    *nbodies = 0;
    const int n = nopts ? *nopts : 0;
    if (n < 0 || n > 1 || (n == 1 && (!opts || (opts[0] != FACES_solid && opts[0] != FACES_sheet))))
      return KERR_bad_argument;
    // No option means sheets, the same as FACES_sheet.
    const bool solid = n == 1 && opts[0] == FACES_solid;
    Session& s = Session::get();
    int code = 0;
    noxk::ListPayload* list = noxk::findList(s, *faces, LIST_TYPE_tag, &code);
    if (!list) return code;
    const std::vector<int> tags(list->ints.begin(), list->ints.end());
    std::vector<TopoDS_Shape> shapes;
    if (int c = readAnyFaces(s, tags, &shapes)) return c;

    // Geometry is copied along with topology, so sewing works on the copies and the source bodies
    // keep their own surfaces and edges.
    BRepBuilderAPI_Copy copier(compoundOf(shapes), Standard_True, Standard_False);
    BRepBuilderAPI_Sewing sew(kSewing);
    sew.Add(copier.Shape());
    sew.Perform();
    const TopoDS_Shape sewn = sew.SewedShape();
    std::vector<TopoDS_Shape> pieces;
    std::vector<int> kinds, pieceStates;
    // One body comes from each connected lump. With FACES_solid, the six faces of a box and one
    // loose face far from it give two bodies: a solid with BODY_state_ok, and a sheet with
    // BODY_state_failed because its shell is not closed.
    for (const TopoDS_Shape& lump : noxk::connectedLumps(sewn)) {
      TopoDS_Shell shell = shellOf(lump);
      TopoDS_Shape made = solid ? solidOf(shell) : TopoDS_Shape();
      const bool failed = solid && made.IsNull();
      pieces.push_back(made.IsNull() ? TopoDS_Shape(shell) : made);
      kinds.push_back(made.IsNull() ? TOKEN_BODY_sheet : TOKEN_BODY_solid);
      pieceStates.push_back(failed ? BODY_state_failed : BODY_state_ok);
    }

    std::vector<int> made;
    try {
      for (std::size_t i = 0; i < pieces.size(); ++i)
        made.push_back(noxk::makeBody(s, pieces[i], kinds[i]));
      // Each copy takes the attributes of the face it was copied from.
      for (std::size_t i = 0; i < shapes.size(); ++i) {
        // The way from a source face to its final one has two steps, first through the copier and
        // then through the sewing if that replaced the face. The bodies are then searched until
        // one holds it.
        TopoDS_Shape image = copier.ModifiedShape(shapes[i]);
        if (sew.IsModified(image)) image = sew.Modified(image);
        for (int body : made) {
          noxk::BodyPayload* b = noxk::findBody(s, body, &code);
          const int at = b->view().faceIndex(image);
          if (at < 0) continue;
          noxk::copyAttributes(s, tags[i], noxk::subEntityTagAt(s, body, *b, PK_CLASS_face, at));
          break;
        }
      }
      std::vector<int> lists;
      *bodies = noxk::newIntList(s, LIST_TYPE_tag, made, &lists);
      *states = noxk::newIntList(s, LIST_TYPE_int, pieceStates, &lists);
    } catch (...) {
      // A throw part way must not leave bodies behind whose tags the caller never gets. The first
      // list goes too if making the second one failed.
      for (int t : made) s.entities().destroy(s, t);
      if (*bodies) s.entities().destroy(s, *bodies);
      *bodies = *states = 0;
      throw;
    }
    *nbodies = static_cast<int>(made.size());
    return KERR_ok;
  });
}

PK_ERROR_code_t PK_TOPOL_make_general_body(int n_faces, const PK_ENTITY_t* faces,
                                           PK_ENTITY_t* body) {
  NOXK_PK_ENTRY("PK_TOPOL_make_general_body", true, [&]() -> int {
    if (!body || (n_faces > 0 && !faces)) return KERR_null_argument;
    *body = 0;
    if (n_faces <= 0) return KERR_bad_argument;
    Session& s = Session::get();
    std::vector<TopoDS_Shape> shapes;
    if (int c = readAnyFaces(s, std::vector<int>(faces, faces + n_faces), &shapes)) return c;
    // The copies are neither sewn nor split into lumps here: they go into one general body as a
    // compound, connected or not.
    BRepBuilderAPI_Copy copier(compoundOf(shapes), Standard_True, Standard_False);
    *body = noxk::makeBody(s, copier.Shape(), TOKEN_BODY_general);
    return KERR_ok;
  });
}

}  // extern "C"
