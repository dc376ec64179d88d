// A face of a body. A wrapper (the pointer is the face's tag, null the null
// tag); it holds nothing. Every kernel call below is made in its own lock
// bracket, and none is held while host callbacks run.
//
// Orders are the kernel's: loops in face order, coedges (fins) in loop
// order, a face's edges in the order their first coedge comes.
#pragma once

#include "session/gcTopEnt_w.h"

class gcBody_w;
class gcEntityList_c;
class gcIntList_c;
class gcCoEdge_w;
class gcEdge_w;
class gcMassProp_c;
class gcFacetContainer_c;
class gcBucket_c;
class gcXhatch_c;
class gcXhatchEntry_c;
class gcLoop_w;
class gcShell_w;
class gcSheet_w;
class gcSurface_w;
class gcVertex_w;
class mgBBox_c;
class mgPoint_c;
class mgUnitVector_c;
class mgVector_c;
class mgXform_c;
class suPtrArray;
class utStatus_c;

// The host's callbacks of the coedge and edge walks.
typedef void (*gcCoEdgeAction_f)(gcCoEdge_w* coedge, void* actionData, int n);
typedef int (*gcCoEdgeFilter_f)(gcCoEdge_w* coedge, void* filterData, void* actionData, int n);
typedef int (*gcEdgeAction_f)(gcEdge_w* edge, void* actionData);
typedef int (*gcEdgeFilter_f)(gcEdge_w* edge, void* filterData, void* actionData);

class GC_API gcFace_w : public gcTopEnt_w {
 public:
  gcFace_w() = delete;
  gcFace_w(const gcFace_w&) = delete;
  gcFace_w& operator=(const gcFace_w&) = default;

  // ------------------------------------------------------------ topology
  // The face's body; null on failure.
  gcBody_w* getBody() const;
  // Of the shells the face bounds (kernel order), the first that encloses
  // material; null when none does.
  gcShell_w* getShell() const;
  // The next face of the same body; null after the last (or on failure).
  gcFace_w* getNextInBody();

  // The first loop; null for a face without loops.
  gcLoop_w* getFirstLoop() const;
  // The loops into *loops, a kernel array the caller frees (gc_MemoryFree or
  // a gcArrayKeeper_c); the count. Count 0 and a null array on failure or
  // when there is none.
  int getLoops(gcLoop_w*** loops) const;
  // As above, the count into *count; 1.
  int getLoops(int* count, gcLoop_w*** loops) const;
  // The loop of this face holding a coedge of the edge; null when none.
  gcLoop_w* getLoopOnEdge(gcEdge_w* edge) const;

  // The first peripheral loop (5402); null when none.
  gcLoop_w* getPeripheralLoop() const;
  // A new wire body (the caller's) of the peripheral loop's edges in loop
  // order (gcBody_w::makeEwire); null without a peripheral loop or when the
  // wire cannot be made.
  gcBody_w* getBoundingEwire() const;
  // Scribes the straight segment from a to b, which must lie on the face,
  // onto it (the face may split). The new edge when the kernel made exactly
  // one; null otherwise, or for a and b that coincide.
  gcEdge_w* scribeLine(const mgPoint_c& a, const mgPoint_c& b);
  // Scribes the surface's constant-u curve onto the face, its ends just
  // beyond the face's v range (or, when the kernel refuses those, the whole
  // curve), so that the face splits along it. The new edges go to newEdges
  // and the new faces to newFaces when given. 1 when edges were made; 0
  // otherwise (no surface, no iso-curve, the kernel refused).
  int scribeUIsoline(double u, gcEntityList_c& newEdges, gcEntityList_c* newFaces);
  // The same with the constant-v curve, between the curve's own ends
  // (useCurveEnds) or the surface points at the face's u low and u high.
  // Always 1: a curve that cannot be scribed leaves the face as it was.
  int scribeVIsoline(double v, gcEntityList_c& newEdges, gcEntityList_c* newFaces,
                     int useCurveEnds);
  // The surface's u = 0 (v = 0) curve scribed across the face's box, which
  // splits the face along that seam of its surface. Always 1; a curve the
  // kernel refuses leaves the face as it was. Earlier face tags may be gone.
  int scribeUSeam();
  int scribeVSeam();
  // Merges the face's redundant topology (MERGEN on the face): edges
  // between it and faces on the same surface, such as a scribed line across
  // it, go and the faces on either side become one; vertices that only
  // join two pieces of one curve go too. 1 when the kernel's merge
  // succeeded, else 0. The face's tag may be gone afterwards (the face
  // first in the body keeps it).
  int eraseSeams();
  // Appends the loops that are not holes and have coedges; when those have
  // fewer than two coedges in all, the holes too (in face order). The
  // number appended.
  int getNonHoleLoops(suPtrArray* loops) const;

  // Edges and vertices into kernel arrays the caller frees; 1 (count 0 and
  // a null array on failure).
  int getEdges(int* count, gcEdge_w*** edges) const;
  int getVerts(int* count, gcVertex_w*** vertices) const;
  // The first edge, its count into *count when asked; null when none.
  gcEdge_w* getOneEdge(int* count) const;

  // Every coedge, loops in face order: a new[] array the caller deletes
  // with delete[]; null for none. 1.
  int getCoEdges(int* count, gcCoEdge_w*** coedges) const;
  // Per coedge: its edge, and when asked the face across the edge and 1
  // when the coedge runs with its edge. new[] arrays the caller deletes
  // with delete[]. 1; 0 with every asked array null when an edge or an
  // asked partner is missing (a sheet's boundary).
  int getEdgesWithDirPartner(int* count, gcEdge_w*** edges, gcFace_w*** partners,
                             int** senses) const;
  // The face across the edge (the last face of the edge other than this);
  // null when none.
  gcFace_w* getPartner(gcEdge_w* edge) const;

  // A shared edge of the two faces. Without an array the first in f1's
  // order; with one, every shared edge is appended and the last returned.
  static gcEdge_w* commonEdge(const gcFace_w* f1, const gcFace_w* f2, suPtrArray* edges);
  // A face adjacent to both, or null.
  static gcFace_w* connectingFace(gcFace_w* f1, gcFace_w* f2);
  // For each face of faces: with all non-zero every edge it shares with
  // this face is appended, otherwise the one commonEdge gives (null too).
  // 1 when every face shares an edge.
  int getCommonEdges(suPtrArray* faces, suPtrArray* edges, int all);

  // faces and edges hold parallel pairs (a face, an edge of it). From each
  // pair with an edge, walks forward and then backward along the face's
  // loop across smooth edges (factor 100), into the face across where the
  // walk crosses over, appending each (face, edge) pair it reaches until it
  // meets a face or an edge it has. The number of pairs appended.
  static int getSmoothNeighbors(suPtrArray* faces, suPtrArray* edges);
  // Appends every edge of this face to mine, and to matches the first
  // unmatched edge of other with the same ends (either way round, within
  // 1e-6; closed edges on each other). 1 when every edge found a match.
  int getMatchingEdges(gcFace_w* other, gcEntityList_c* mine, gcEntityList_c* matches);
  // For each edge of this face, gcEdge_w::getMatchedEdges against the body.
  void getMatchedEdges(gcBody_w* body, suPtrArray& these, suPtrArray& others,
                       suPtrArray& codes);

  // Appends the face across each edge of the selected loops (0 outer loops
  // only, 1 holes only, 2 all): null for an edge without exactly two faces;
  // with unique set only a face not in the array yet. The edge goes to
  // edges (when given) for each face appended. The number appended.
  int getNeighbors(int selector, suPtrArray* faces, suPtrArray* edges, int unique) const;

  // The first edge other than skip with an end within 1e-6 of the point.
  gcEdge_w* getConnectingEdgeAt(gcEdge_w* skip, const mgPoint_c& point);
  // The edge whose chord (start to end) is nearest to parallel with dir;
  // null when none scores above 0 (closed edges are ignored).
  gcEdge_w* findClosestToParallelEdge(const mgUnitVector_c& dir);
  // The edges whose chords are parallel with dir (closed edges ignored),
  // appended to the list when given; their number.
  int findAllParallelEdges(const mgUnitVector_c& dir, gcEntityList_c* edges);

  // The action for every coedge (the filter, when given, must pass it);
  // every coedge is visited.
  void doForAllCoEdgesIf(gcCoEdgeAction_f action, void* actionData, int n,
                         gcCoEdgeFilter_f filter, void* filterData);
  // The action for every edge the filter passes; an action returning 0
  // ends the walk.
  void doForAllEdgesIf(gcEdgeAction_f action, void* actionData, gcEdgeFilter_f filter,
                       void* filterData);

  void dump() {}

  // ------------------------------------------------------------ geometry
  // The face's box into *box: 1; 0 with the box unchanged on failure.
  int getBBox(mgBBox_c* box) const;
  // The face's surface (it belongs to the body); null when it has none.
  gcSurface_w* getSurface() const;
  // 1 when the face's normal runs opposite to its surface's normal.
  int oppositeSense() const;
  // As above; the kernel's code into *error when error is not null.
  int oppositeSense(int* error, int unused) const;
  // When the face runs against its surface, the surface is negated in
  // place so that both run alike; the face keeps its side. 1 when the
  // kernel calls succeeded (also when nothing was needed); the last call's
  // code into *error when error is not null. A refused negation leaves the
  // surface as it was.
  int alignSurfaceNormal();
  int alignSurfaceNormal(int* error, int unused);
  // The unit normal of a planar face, the face's sense included; the zero
  // vector for any other face or on failure.
  mgVector_c normal() const;
  // The unit normal of the face (sense included) at the foot of the point
  // on its surface, the foot into *foot when asked: 1; 0 on failure.
  int getSurfNormal(const mgPoint_c& point, mgUnitVector_c* normal, mgPoint_c* foot) const;
  // 1 when the face's surface is of that kind.
  int isPlanar() const;
  int isCylindrical() const;
  int isConical() const;
  int isSpherical() const;
  int isToroidal() const;
  // 1 for a cylindrical face without a peripheral loop.
  int isFullCylinder() const;
  // The face's parameter box: u low and high into u[0..1], v low and high
  // into v[0..1]; 1, or 0 when the kernel fails or a range is inverted.
  int getUVBounds(double* u, double* v) const;
  // The point of the face closest to *point into *closest and its (u, v)
  // into uv[0..1]: 1; 0 on failure, the outputs then unchanged.
  int getPointOnFace(mgPoint_c* point, mgPoint_c* closest, double* uv);
  // The first point, along the ray from start along dir within the body's
  // box, where the ray meets the face (its boundary included) into *point,
  // and the face's normal there into *normal (may be null): 1; 0 when it
  // meets none.
  int getPointOnFace(mgPoint_c& start, mgUnitVector_c& dir, mgPoint_c* point,
                     mgUnitVector_c* normal);
  // The larger absolute principal curvature of the surface at uv (0 for a
  // plane), the face's sense left out; 0 on failure.
  double calculateCurvatureAtParams(double* uv);
  // The same at the point of the face closest to p (anywhere on a plane,
  // cylinder or sphere, whose curvature is constant); 0 on failure.
  double getCurvatureAtPointNearSurface(mgPoint_c& p);
  // A frame at the middle of the face's parameter box: x along the first
  // u-derivative, z along the face normal (both turned over when the face
  // runs against its surface), the point, x and z first moved by applied.
  // out becomes the map from model space into that frame; it is left as it
  // was when the face cannot be evaluated.
  void getXform(mgXform_c& out, const mgXform_c& applied) const;
  // For a face on a B-surface: its record (dimension 3, or 4 when rational;
  // orders and counts per direction; 1 for a direction that is periodic),
  // and every knot and control-point real the kernel gives into the
  // caller's arrays, which must be large enough. 1; 0 with nothing written
  // for any other face or a null output.
  int getBsurface(int* dim, int* uOrder, int* vOrder, int* uCount, int* vCount, int* uPeriodic,
                  int* vPeriodic, double* uKnots, double* vKnots, double* points) const;
  // The face's area into *area at the accuracy asked (0.995 when it is not
  // above 0): 1; 0 on failure, *area then untouched.
  int getArea(double* area, double accuracy) const;
  // props.periphery := the face's circumference, props.amount := its area:
  // 1, or 0 for a face without surface (props untouched).
  int getAreaAndCircum(gcMassProp_c* props);
  // The section properties of a planar face: props.periphery := its area,
  // centre and inertia as well (amount and mass untouched). 1, or 0 on a
  // kernel failure or an area of 0.
  int calcSectionProps(gcMassProp_c* props);

  // A new sheet body (the caller's) on a copy of the face's surface over the
  // face's parameter box widened in each direction by the smaller of 1 % of
  // its range and half the slack to the surface's range, never past the
  // surface's own ends (a torus keeps its v range); null on failure.
  gcSheet_w* makeBiggerSheet();
  // A new sheet body (the caller's) that extends the face's surface to the
  // size of the distance L between the two points (six doubles): a disc of
  // diameter L on a plane, facing the face's way; a full turn of a
  // cylinder or cone from L before its origin (a cone's apex, if nearer) to
  // L beyond it. Null for other surfaces, a zero size, or when the kernel
  // refuses; nothing made on the way is left behind.
  gcBody_w* createSheetByExtending(double* points);

  // ------------------------------------------------ points, axes and tests
  // A point on the face: the least-tolerance vertex of its outer loop (a
  // non-hole or the first loop when there is no outer one), else that
  // loop's first edge's start, else the surface at (0, 0) for a face
  // without loops. The origin when nothing can be had.
  mgPoint_c anyPointOn() const;
  // A point strictly inside the face into *point and, when asked, the face
  // normal there (sense included) into *normal: 1; 0 when none was found
  // (the outputs then unchanged).
  int getAPointInside(mgPoint_c* point, mgVector_c* normal) const;
  // The origin and unit axis of a cylindrical or conical face: 1; 0 for
  // other faces or on failure.
  int axisOfConicalFace(mgPoint_c& origin, mgUnitVector_c& axis);
  // Two points on the face's axis: the centres of its circular edges, or a
  // centre and the apex vertex, ordered along the axis direction. The axis
  // is the given one when both origin and dir are given, else the face's
  // own. With excludeAnalytic set, a cylindrical or conical face gives 0.
  // 1 when two distinct points were found.
  int pointsOfAxisConicalFace(mgPoint_c& first, mgPoint_c& second, int excludeAnalytic,
                              mgPoint_c* origin, mgUnitVector_c* dir);
  // The axis direction of a cone, cylinder, sphere or torus face's surface:
  // the axis query's result; 0 for other surfaces.
  int getRevolvedSurfaceOrientaion(mgUnitVector_c* dir);

  // Point classification against the face: 1 inside, 2 outside, 3 on its
  // boundary or when the kernel cannot tell (a point off the surface is
  // outside).
  int isParmgPointOn(double u, double v) const;
  int isPointOn(const mgPoint_c& point) const;
  // 1 when the point lies within tol (at least 1e-8) of the face.
  int isPointOn(const mgPoint_c& point, double tol) const;
  // 1 when the point lies within tol (at least 1e-8) of a planar face's
  // plane; 0 for any other face.
  int isPointOnPlane(const mgPoint_c& point, double tol) const;
  // 1 when the planar face's normal is parallel to dir and its plane holds
  // the point.
  int isOverlap(const mgPoint_c& point, const mgUnitVector_c& dir);
  // 1 for a planar face whose plane holds *point (and, when dir is given,
  // whose normal is parallel to *dir).
  int checkPointOnPlanarFace(mgPoint_c* point, mgUnitVector_c* dir);
  // 1 when the face is cylindrical or conical with its axis along dir
  // through the point.
  int faceWithAxis(mgPoint_c& point, mgUnitVector_c& dir);
  // 1 when the face's box clashes with box; 0, and 11884 into status, when
  // the face's box cannot be had.
  int faceBoxClashWithBox(const mgBBox_c& box, utStatus_c& status);
  // Appends to result the faces across this face's edges in edge order,
  // each once (callers pass an empty list). With smoothOnly only across
  // smooth edges, each tested at the factor (x 1e-11 rad) its faces'
  // tolerances call for: 100 for faces as good as exact, 1000 for tolerant
  // ones, else the factor set for the edge before (the given one at first).
  // A face in exclude is passed over, or ends the scan when goOn is 0.
  // Returns 1.
  int getIncidentFaces(gcEntityList_c* result, int smoothOnly, double factor,
                       gcEntityList_c* exclude, int goOn) const;
  // Adds to faces every face reached from this one across smooth edges,
  // depth first, each once, leaving out leaveOut (faces is also the
  // exclusion list of each step, with goOn as there). This face is not
  // added by the walk itself.
  void findFacesAlongTangecy(gcEntityList_c& faces, gcFace_w* leaveOut, int goOn);
  // Appends to faces each face across this face's edges (no repeats) that
  // meets it tangentially, with either sense when anySense is set, else only
  // where the normals agree. The list's count afterwards.
  int getTangeInciFaces(gcEntityList_c* faces, int anySense);
  // 1 when the other face meets this one tangentially along edge (their
  // common edge when null; none gives 0). *normal (when asked) the other
  // face's normal when it is planar, else this face's; *sameSense (when
  // asked) 1 when the normals agree.
  int isTangentlyIncident(gcFace_w* other, gcEdge_w* edge, mgUnitVector_c* normal,
                          int* sameSense) const;

  // 1 when the face carries the curvature display flag ("CURVA_FLAG_DATA").
  int getCurvatureDisplay() const;
  // Removes the face's curvature display flag, and clears the flag of its
  // facet container when its body's tessellation is stored.
  void resetCurvatureDisplay();

  // ---------------------------------------------------------- tracking
  // Tracking values ("TRACK_FACE", pointer-sized): setTrackingId adds one more;
  // getTrackingId reads the first (0 when none); hasTrackingId(0) is 1 when
  // there is any, hasTrackingId(v) when the first holds v;
  // removeTrackingId(0) removes all, removeTrackingId(v) all of them when
  // the first holds v.
  void setTrackingId(unsigned value);
  unsigned getTrackingId() const;
  int hasTrackingId(unsigned value) const;
  void removeTrackingId(unsigned value);
  // The first of the face's edges (face order) carrying the edge tracking
  // value ("TRACK_EDGE"); null when none does.
  gcEdge_w* getEdgeWithTrackingId(unsigned value);

  // Ids of the edges the face was made from ("FROM_EDGE_ID"): assignId adds
  // one more; removeId removes the first when it holds id; getId reads the
  // first (0 when none).
  void assignId(unsigned long id);
  void removeId(unsigned long id);
  unsigned long getId();
  // Adds to other each of this face's "FROM_EDGE_ID" values that other does
  // not hold yet, in order. 1 when this face has any.
  int propagateFromEdgeIds(gcFace_w* other);
  // Adds a "REVERSED_FROM_EDGE_ID" twin of each "FROM_EDGE_ID" value (no
  // test for twins already there). 1 when this face has any.
  int addReversedFromEdgeId();
  // A "FACE_ID" attribute on target with the values of each of the face's
  // own; the host objects they name keep their reference counts.
  void copyFaceIds(gcTopEnt_w* target);
  // Sets the curvature display flag (attribute and, with a stored
  // tessellation of the body, its facet container's flag).
  void setCurvatureDisplay();
  // ------------------------------------------------ display (display/)
  // The face's facet container in the stored tessellation of the body (the
  // face's own body when null): the first feature group holding the face;
  // null when there is none.
  gcFacetContainer_c* getFacetContainer(gcBody_w* body);
  // The face's edges into the sink as wireframe (line mode 1 for the call),
  // with the view's silhouettes of the face when asked.
  void generateModelForWireframe(gcBucket_c* sink, mgXform_c* view, const mgXform_c* preView,
                                 int silhouettes, int option9);
  // The entry of the installed hatch table named by the face's hatch (the
  // table's first entry when no entry has the name); null without a hatch
  // on the face or without a table.
  const gcXhatchEntry_c* getHatchEntry() const;
  // Replaces the face's hatch by the given one (kept by the library, one
  // copy of each name, angle and scale, for as long as it is loaded).
  void setFaceXhatch(const gcXhatch_c& hatch);
  // The face's hatch lines, family by family, into the current sink: as
  // wireframe, or (hidden) with their visibility for the view, seen alone
  // or, with a bodies list and a position above 0, among the listed bodies
  // with the face's body put at that position of both lists.
  void generatePlanarXhatch(mgXform_c* view, int hidden, int bodies, int transforms,
                            int position);

 private:
  int surfaceClass() const;

 public:
  // ------------------------------------------------------- face checks
  // The kernel's check of the face with the first `options` (1 to 8, else
  // all 8) of its face options, at most one fault: the number of faults,
  // their tokens and entities appended to the lists given (may be null).
  int check(gcIntList_c* faults, gcEntityList_c* entities, int options);
  int check();
  // A loop of the face laid out badly or crossing (with body checking on,
  // the face crossing other faces too).
  int isBadLoopOrSelfIntersect() const;
  int isSelfIntersecting() const;
  // The face's vertices lie on it and its parameter box can be had.
  int isVtxOnFace() const;
  // ------------------------------------------------------ sketch faces
  // The outline of the face seen along the z axis of the sketch frame
  // (frame maps model space into sketch space): a new planar sheet of one
  // face on the sketch plane z = 0, normal +z, in sketch coordinates,
  // without the face's attributes; the caller owns it. Null when the face
  // covers no area seen along z, folds over itself, or the kernel fails.
  gcBody_w* projectToSketch(const mgXform_c& frame) const;
  // One sheet with holes from the planar sheets of a sketch's closed
  // profiles, boundaries[i] an entity of sheets[i]'s outline. The largest
  // sheet k (first face's area; the first of equals) must clash with every
  // other sheet i, their boundaries 1e-6 or more apart, and no two others
  // may clash; the others are then subtracted from sheet k (they are
  // consumed) and sheet k, with its holes, is returned, *index = k. A
  // single sheet is returned as it is, *index = 0. Null on a fault, with
  // *index and *code (each may be null; *code is 12018 unless a fault sets
  // it): i*count + k and 11010 when sheet i misses sheet k, 11009 when
  // their boundaries are closer; i + count*j and 11846 when the sheets
  // i < j clash, 11009 when their boundaries are closer; k and 10472 when
  // the subtraction fails (sheet k as it was, the others consumed). Empty
  // or unequal lists, or a null entry, give null and 12018.
  static gcBody_w* makeOneSketchFace(gcEntityList_c& sheets, gcEntityList_c& boundaries,
                                     int* index, unsigned* code);

  // ------------------------------------------------------- face edits
  // The neutral sheet between this face and the other (the caller's sheet
  // body): the mid plane of two parallel planar faces, the cylinder of the
  // mean radius of two coaxial cylindrical faces, the cone halfway between
  // two coaxial conical faces of one half angle; value goes to the kernel
  // unchanged. Null with the status (11243, severity 2) for any other pair.
  // Faces of different bodies set (11239, severity 2) and the sheet is made
  // all the same. The status is left alone otherwise.
  gcBody_w* getNeutralSheet(gcFace_w* other, double value, utStatus_c* status);

  // Imprints the parting lines of the n faces for the pull direction and
  // the angle (radians): where the normal meets n . direction =
  // sin(angle), found on cylindrical, conical and spherical faces
  // (PK_FACE_imprint_curves_isocline). tolerance 0 or less takes
  // getScaledTolerance(0) of the first face, at least 1e-6. The faces the
  // given ones became go to newFaces with, pairwise in faceValues, 1 for a
  // face leaning towards the direction and -1 for one leaning away (as
  // intptr_t values); the new edges to newEdges (may be null). A kernel
  // failure, no new edge, or an entity of the wrong kind set the status
  // (11083, severity 2).
  static void imprintPartingLine(int n, gcFace_w** faces, mgUnitVector_c& direction,
                                 double angle, double tolerance, suPtrArray* newFaces,
                                 suPtrArray* faceValues, suPtrArray* newEdges,
                                 utStatus_c* status);

  // Joins the body of the target faces and the bodies of the tool faces
  // into one along those faces (the kernel's local unite; merge non-zero
  // also merges redundant faces and edges). The tool bodies are consumed.
  // On failure *status (may be null) gets 10332 (severity 2) for no result,
  // 10330 (severity 3) for a failed Boolean, 10354 (severity 3) for a body
  // interfering with itself, else 10472 (severity 2, the kernel's code to
  // the error hook); every result body but the target faces' body is then
  // deleted. The status is left alone on success.
  static void glueFaces(gcEntityList_c& targetFaces, gcEntityList_c& toolFaces,
                        utStatus_c* status, int merge);
  // Saves a sheet of a copy of the face, without face identities, under key
  // (gcBody_w::save(key, 0, 1, 0)); the save's result, 0 when no sheet could
  // be made.
  int save(char* key) const;

  // Takes the loops of the list (inner loops of faces of this face's sheet
  // body) out with their edges (DEHOSH); the body itself is changed. Its
  // first face afterwards, or null on failure (a solid's face included).
  gcFace_w* creatAcopy_without_loops(gcEntityList_c& loops);

  // The smallest side of the face's box that exceeds 1e-8 into *extent (0
  // when none does); 1 when there is such a side.
  int getMinBoxExtent(double* extent);
  // An imprint tolerance for the face: the tolerance given (3e-6 when it is
  // 0 or less) times the face's smallest box side, but no less than a floor
  // that runs from 2e-7 (for 3e-6) to 1e-6 (for 1e-4); the tolerance itself
  // when the face has no box side.
  double getScaledTolerance(double tolerance);
  // 1 when the kernel's pair check finds the two faces inconsistent: they
  // meet other than along their boundaries (crossing or overlapping).
  int isInconsistent(gcFace_w* other) const;
};
