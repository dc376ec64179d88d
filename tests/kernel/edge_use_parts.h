// Part files of bodies no kernel call makes, received by the tests of how
// the topology queries show free and inside edges. Both were written by
// the kernel's own transmit (text format) from OCCT shapes made directly:
//
// kSheetWithFreeEdge: a compound of a planar face, the square 0..10 x 0..10
//   in z = 0 (BRepBuilderAPI_MakeFace(gp_Pln(), 0, 10, 0, 10)), and a line
//   edge from the square's corner vertex at (10, 10, 0) to (15, 15, 5) that
//   no face uses (a general body).
// kFaceWithInsideEdges: the same square face with a second wire holding two
//   INTERNAL line edges, (2, 5, 0)-(5, 5, 0) and (5, 5, 0)-(5, 8, 0), which
//   lie inside the face without bounding it (as an imprint leaves them).
#pragma once

namespace edgeuses {

inline const char* kSheetWithFreeEdge = R"(NOXK-PART text 1
parts 1
part 5605 19
transforms 0
locations 0
curves 5
1 0 0 0 0 1 0
1 0 0 0 1 0 0
1 10 0 0 0 1 0
1 0 10 0 1 0 0
1 10 10 0 0.57735026918962573 0.57735026918962573 0.57735026918962573
pcurves 4
1 0 0 0 1
1 0 0 1 0
1 10 0 0 1
1 0 10 1 0
surfaces 1
1 0 0 0 0 0 1 1 0 0 1
topology 13
7 90 0 0 0 9.9999999999999995e-08 0 0
7 90 0 10 0 9.9999999999999995e-08 0 0
6 10 9.9999999999999995e-08 1 1 0 2 1 1 0 0 10 2 1 1 0 0 10 2 1 0 0 2 1 0
7 90 10 0 0 9.9999999999999995e-08 0 0
6 10 9.9999999999999995e-08 1 1 0 2 1 2 0 0 10 2 2 1 0 0 10 2 1 0 0 4 1 0
7 90 10 10 0 9.9999999999999995e-08 0 0
6 10 9.9999999999999995e-08 1 1 0 2 1 3 0 0 10 2 3 1 0 0 10 2 4 0 0 6 1 0
6 10 9.9999999999999995e-08 1 1 0 2 1 4 0 0 10 2 4 1 0 0 10 2 2 0 0 6 1 0
5 26 4 3 1 0 5 0 0 7 0 0 8 1 0
4 10 1 0 9.9999999999999995e-08 0 1 9 0 0
7 90 15 15 5 9.9999999999999995e-08 0 0
6 10 9.9999999999999995e-08 1 1 0 1 1 5 0 0 8.6602540378443873 2 6 0 0 11 1 0
0 3 2 10 0 0 12 0 0
root 13 0 0
subshapes 13
seams 0
entities 17
5004 2 0 0 2
5003 3 4 0 3
5010 4 2 0 4
5010 7 2 1 5
5010 9 2 1 6
5010 11 2 0 7
5002 4 0 0 8
5002 7 0 0 9
5002 9 0 0 10
5002 11 0 0 11
5002 12 0 0 12
5001 5 0 0 13
5001 6 0 0 14
5001 8 0 0 15
5001 10 0 0 16
5001 13 0 0 17
5011 0 0 0 18
definitions 0
attributes 0
end 015d1e6234e7cf3c
)";

inline const char* kFaceWithInsideEdges = R"(NOXK-PART text 1
parts 1
part 5602 27
transforms 0
locations 0
curves 6
1 0 0 0 0 1 0
1 0 0 0 1 0 0
1 10 0 0 0 1 0
1 0 10 0 1 0 0
1 2 5 0 1 0 0
1 5 5 0 0 1 0
pcurves 4
1 0 0 0 1
1 0 0 1 0
1 10 0 0 1
1 0 10 1 0
surfaces 1
1 0 0 0 0 0 1 1 0 0 1
topology 16
7 90 0 0 0 9.9999999999999995e-08 0 0
7 90 0 10 0 9.9999999999999995e-08 0 0
6 10 9.9999999999999995e-08 1 1 0 2 1 1 0 0 10 2 1 1 0 0 10 2 1 0 0 2 1 0
7 90 10 0 0 9.9999999999999995e-08 0 0
6 10 9.9999999999999995e-08 1 1 0 2 1 2 0 0 10 2 2 1 0 0 10 2 1 0 0 4 1 0
7 90 10 10 0 9.9999999999999995e-08 0 0
6 10 9.9999999999999995e-08 1 1 0 2 1 3 0 0 10 2 3 1 0 0 10 2 4 0 0 6 1 0
6 10 9.9999999999999995e-08 1 1 0 2 1 4 0 0 10 2 4 1 0 0 10 2 2 0 0 6 1 0
5 26 4 3 1 0 5 0 0 7 0 0 8 1 0
7 90 2 5 0 9.9999999999999995e-08 0 0
7 90 5 5 0 9.9999999999999995e-08 0 0
6 10 9.9999999999999995e-08 1 1 0 1 1 5 0 0 3 2 10 0 0 11 1 0
7 90 5 8 0 9.9999999999999995e-08 0 0
6 10 9.9999999999999995e-08 1 1 0 1 1 6 0 0 3 2 11 0 0 13 1 0
5 10 2 12 2 0 14 2 0
4 11 1 0 9.9999999999999995e-08 0 2 9 0 0 15 0 0
root 16 0 0
subshapes 16
seams 0
entities 25
5004 1 0 0 2
5003 2 3 0 3
5003 11 12 1 4
5010 3 1 0 5
5010 6 1 1 6
5010 8 1 1 7
5010 10 1 0 8
5010 12 1 1 9
5010 15 1 1 10
5010 15 1 0 11
5010 12 1 0 12
5002 3 0 0 13
5002 6 0 0 14
5002 8 0 0 15
5002 10 0 0 16
5002 12 0 0 17
5002 15 0 0 18
5001 4 0 0 19
5001 5 0 0 20
5001 7 0 0 21
5001 9 0 0 22
5001 13 0 0 23
5001 14 0 0 24
5001 16 0 0 25
5011 0 0 0 26
definitions 0
attributes 0
end 4e8f58209d0ebce6
)";

}  // namespace edgeuses
