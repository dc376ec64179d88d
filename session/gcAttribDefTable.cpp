/*
 * Drives two operations from one constant table: making the session's pointer-attribute
 * definitions, and telling whether a definition's values still hold after a restore. Each row
 * carries the address of a static member, where creation stores the new definition and where the
 * test later reads it. The test can therefore recognise a definition only once creation has run.
 * The tolerance definition is made last, outside the table.
 */
#include "session/gcAttribDefTable.h"

#include "kernel/api/nox_kernel.h"
#include "session/gcFaceIdAttrib_w.h"
#include "session/gcPointerAttrib_w.h"
#include "session/gcTolerAttrib_w.h"

#include <vector>

namespace {

// Owner -1: face, loop, edge and vertex.
constexpr int kTopology = -1;

// One definition: the arguments for gcPointerAttrib_w::defineAttribute, the place for its result
// and the nature of its values. The rows are initialised by position, so a member added or moved
// here must be matched in each of them.
struct Row {
  const char* name;
  // One kernel class, or kTopology where the attribute may hang on several kinds of entity.
  int owner;
  int flag;  // 1: class 5806, 0: class 5801
  // Fields in each attribute, from 1 to 3 in this table; SOURCEEDGE_ID has 3.
  int fields;
  // The address of the static rather than its value, so the constant table follows the definitions
  // made by a later start.
  gcAttribDef_w** slot;
  // 1 when the values are addresses of host or library objects of the
  // process that made them, which mean nothing once a body is restored;
  // 0 for ids, tracking values, stamps and flags, which stay meaningful.
  int hostPointer;
};

// Saved parts carry these definitions: names, owners, classes and field
// counts must not change, and the order is the order of creation.
const Row kRows[] = {
    {"FACE_ID", PK_CLASS_face, 1, 2, &gcFaceIdAttrib_w::faceId_ad, 1},
    {"BODY_RECIPE", PK_CLASS_body, 0, 1, &gcPointerAttrib_w::bodyRecipe_ad, 1},
    {"LOOP_REF_WRAP", PK_CLASS_loop, 0, 1, &gcPointerAttrib_w::loopRefWraper_ad, 1},
    {"ENT_TIME_STAMP", PK_CLASS_body, 0, 1, &gcPointerAttrib_w::entTimeStamp_ad, 0},
    {"EDGE_ID", PK_CLASS_edge, 1, 1, &gcFaceIdAttrib_w::edgeId_ad, 0},
    {"TEMP_SURFID", PK_CLASS_face, 1, 2, &gcFaceIdAttrib_w::tempSurfId_ad, 1},
    {"DERIVEDEDGE_ID", PK_CLASS_edge, 1, 1, &gcFaceIdAttrib_w::derivedEdgeId_ad, 0},
    {"CLOSINGEDGE_ID", PK_CLASS_edge, 1, 2, &gcFaceIdAttrib_w::thinClosingEdgeId_ad, 0},
    {"SOURCEEDGE_ID", kTopology, 1, 3, &gcFaceIdAttrib_w::edgeSource_ad, 0},
    {"FROM_EDGE_ID", PK_CLASS_face, 1, 1, &gcFaceIdAttrib_w::fromEdgeId_ad, 0},
    {"REVERSED_FROM_EDGE_ID", PK_CLASS_face, 1, 1, &gcFaceIdAttrib_w::reversedFromEdgeId_ad, 0},
    {"FROM_EDGE2_ID", PK_CLASS_face, 1, 1, &gcFaceIdAttrib_w::fromEdgeId2_ad, 0},
    {"FROM_DERIVEDEDGE_ID", PK_CLASS_face, 1, 1, &gcFaceIdAttrib_w::fromDerivedEdgeId_ad, 0},
    {"FROM_CLOSINGEDGE_ID", PK_CLASS_face, 1, 2, &gcFaceIdAttrib_w::fromThinClosingEdgeId_ad, 0},
    {"TRACK_EDGE", PK_CLASS_edge, 1, 1, &gcPointerAttrib_w::trackEdge_ad, 0},
    {"TRACK_FACE", PK_CLASS_face, 1, 1, &gcPointerAttrib_w::trackFace_ad, 0},
    {"TRACK_FACE2", PK_CLASS_face, 1, 1, &gcPointerAttrib_w::trackFace2_ad, 0},
    {"TRACK_BODY", PK_CLASS_body, 0, 1, &gcPointerAttrib_w::trackBody_ad, 0},
    {"FLIP_SWEEP_FROM_WIRE", PK_CLASS_body, 0, 1, &gcPointerAttrib_w::flipSheetFromWire_ad, 0},
    {"PARENT_SKETCH_ENT", PK_CLASS_edge, 0, 1, &gcPointerAttrib_w::parentSketEnt_ad, 1},
    {"FROM_SKETCH_ENT_PTR", PK_CLASS_face, 0, 1, &gcFaceIdAttrib_w::fromSketchEntPtr_ad, 1},
    {"SILHOUETTE_DATA", PK_CLASS_curve, 0, 1, &gcPointerAttrib_w::silhData_ad, 1},
    {"XFORM_DATA", PK_CLASS_body, 0, 1, &gcPointerAttrib_w::xFormData_ad, 1},
    {"SURFACE_AUTOMATION", PK_CLASS_surf, 0, 1, &gcPointerAttrib_w::automation_ad[0], 1},
    {"BODY_AUTOMATION_2", PK_CLASS_body, 1, 1, &gcPointerAttrib_w::automation_ad[1], 1},
    {"FACE_AUTOMATION_2", PK_CLASS_face, 1, 1, &gcPointerAttrib_w::automation_ad[2], 1},
    {"EDGE_AUTOMATION_2", PK_CLASS_edge, 1, 1, &gcPointerAttrib_w::automation_ad[3], 1},
    {"VERTEX_AUTOMATION_2", PK_CLASS_vertex, 1, 1, &gcPointerAttrib_w::automation_ad[4], 1},
    {"LOOP_AUTOMATION_2", PK_CLASS_loop, 1, 1, &gcPointerAttrib_w::automation_ad[5], 1},
    {"SHELL_AUTOMATION", PK_CLASS_shell, 1, 1, &gcPointerAttrib_w::automation_ad[6], 1},
    {"ATTRIB_AUTOMATION", kTopology, 1, 1, &gcPointerAttrib_w::attribAutomation_ad, 1},
    {"FACE_HATCH", PK_CLASS_face, 1, 1, &gcPointerAttrib_w::faceHatchPtr_ad, 1},
    {"SURFACE_XHATCH", PK_CLASS_body, 0, 1, &gcPointerAttrib_w::surfaceCutBody_ad, 1},
    {"INVISIBLE_FACE", PK_CLASS_face, 0, 1, &gcPointerAttrib_w::invisibleFace_ad, 0},
    {"CURVA_FLAG_DATA", PK_CLASS_face, 0, 1, &gcPointerAttrib_w::CurvatureFlag_ad, 1},
};
// Adding or dropping a row stops the build until this count is changed too.
static_assert(sizeof kRows / sizeof kRows[0] == 35, "35 pointer-attribute definitions");

}  // namespace

// Matches by pointer, not by name. The definition held in edgeId_ad finds the EDGE_ID row, whose
// hostPointer is 0, and gives true; the one in faceId_ad finds a 1 and gives false. Null is turned
// away first because a refused definition leaves its static null, and a null argument would match
// that row.
bool gc_meansTheSameAfterRestore(const gcAttribDef_w* def) {
  if (!def) return false;
  for (const Row& row : kRows)
    if (*row.slot == def) return row.hostPointer == 0;
  return false;  // a host's own pointer definition
}

// Walks the rows from top to bottom, which keeps the order of creation. A repeated call overwrites
// the statics with the new results.
void gc_defineSessionAttributes() {
  for (const Row& row : kRows)
    *row.slot = gcPointerAttrib_w::defineAttribute(row.name, row.owner, row.flag, row.fields);
  gcTolerAttrib_w::entToleranced_ad = gcTolerAttrib_w::defineAttribute();
}
