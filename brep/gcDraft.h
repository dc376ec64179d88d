// Drafted surfaces installed on faces about reference edges: the road of
// the body's draft members.
#pragma once

#include "session/gcExport.h"

class gcEdge_w;
class gcFace_w;
class mgUnitVector_c;

// Installs drafted (isocline) surfaces on the count faces of one body, face
// i turning about referenceEdges[i] so that it leans by angle from
// direction (PK_FACE_install_surfs_isocline). The kernel's failure code, or
// with check non-zero 141 when a face then crosses itself; 0 on success.
GC_API int gc_installDraftIsoclines(int count, gcFace_w** faces, gcEdge_w** referenceEdges,
                                    const mgUnitVector_c& direction, double angle, int check);
