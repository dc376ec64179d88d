// Wireframe and hidden-line output of bodies, faces, edges and entity lists:
// the display state is set, one kernel rendering call draws into the sink
// through the receiver, and the state is cleared.
#pragma once

#include "session/gcExport.h"

class gcAttribDef_w;
class gcBucket_c;
class gcEnt_w;
class gcEntityList_c;
class gcFace_w;
class mgModelPerspInfo_c;
class mgXform_c;

// The 16 numbers of the kernel's view matrix (row by row): the view's
// rotation in the upper 3 x 3, with an eye (and its distance d) the
// perspective column -row.z / d and bottom row (-e.c1, -e.c2, -e.c3,
// e.c3 / d + 1); without one the fourth column zero and entry (4, 4) 1. A
// null view is the identity.
GC_API void gc_MakeViewMatrix(const mgXform_c* view, double out[16],
                              const mgModelPerspInfo_c* eye);

// The common wireframe call: every edge of the entity (a body, face, edge or
// a kernel tag list of them) into the sink (RRVIND), with silhouettes the
// view's silhouettes of its curved faces too (RRVDEP, seen through preView
// then view). The state is left cleared. Kernel failures are not reported:
// the sink keeps what arrived.
GC_API void gc_outputWireframe(gcEnt_w* entity, gcBucket_c* sink, mgXform_c* view,
                               const mgXform_c* preView, int silhouettes, double tolerance,
                               int option9, int unused, mgModelPerspInfo_c* eye);

// 1 when the face carries no attribute of the definition.
GC_API int gc_faceLacksAttrib(gcFace_w* face, gcAttribDef_w* def);
// Appends the face to the list; 1.
GC_API int gc_addFaceToList(gcFace_w* face, gcEntityList_c* list);
