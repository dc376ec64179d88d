// A body: a solid, sheet, wire, general or minimum body of the kernel. A
// wrapper (the pointer is the tag); it ends with destroy. Every kernel call
// below is made in its own lock bracket.
#pragma once

#include "platform/uoSelectType_e.h"
#include "platform/utStatus_c.h"
#include "session/gcTopEnt_w.h"

class CArchive;
class CString;
class gcEdge_w;
class gcFace_w;
class gcCurve_w;
class gcSurface_w;
class mgPoint_c;
class mgUnitVector_c;
class utStatus_c;
class gcEntityArray_c;
class gcEntityList_c;
class gcIntList_c;
class mgBBox_c;
class mgXform_c;
class gcMassProp_c;
class gcCoEdge_w;
class gcAttribDef_w;
class gcSurfaceParam_c;
class gcPlane_w;
typedef void (*gcFaceAction_f)(gcFace_w* face, void* userData);
typedef int (*gcFacePredicate_f)(gcFace_w* face, void* predicateData, void* userData);
typedef void (*gcBodyCoEdgeAction_f)(gcCoEdge_w* coedge, void* userData, int n);
typedef int (*gcBodyCoEdgeFilter_f)(gcCoEdge_w* coedge, void* filterData, void* userData, int n);
class CPtrArray;
class suPtrArray;
class gcAttrib_w;
class gcBucket_c;
class mgModelPerspInfo_c;
class mgVector_c;
class suObArray;
class gcEndSpec_c;
template <class T>
class suDynamicArray;
enum gcBodyType : int;

class GC_API gcBody_w : public gcTopEnt_w {
 public:
  gcBody_w() = delete;
  gcBody_w(const gcBody_w&) = delete;
  gcBody_w& operator=(const gcBody_w&) = default;

  // A body of one vertex and no geometry (CRMINO), owned by the caller; null
  // when the kernel fails.
  static gcBody_w* createMinBody();
  // A sheet bounded by the closed polygon through the n points (3 doubles
  // each, the last joined to the first), owned by the caller: one edge per
  // side imprinted into a minimum body, then a surface fitted to the face
  // they close. *ok 1 on success; 0 when the last side could not be
  // imprinted (the body comes back with the sides imprinted so far) or no
  // body could be made at all (null). unused is not read.
  static gcBody_w* createPlanarTrimSurface(long n, double* points, double* unused, int* ok);

  // The process-wide conversion fault log: up to 100 codes and the number
  // of entries in use. A count above 100 is 100 and below 0 is 0; an index
  // above 99 is entry 99 and below 0 is entry 0. Reads outside the log give 0.
  static void setIgesErrorCount(long count);
  static void setIgesErrorCode(long index, long code);
  static long getIgesErrorCount();
  static long getIgesErrorCode(long index);

  // The kernel's check (at most 3 faults) with the first optionCount of the
  // options 16601, 16602, 16610, 16611, 16603, 16604, 16605, 16606, 16607,
  // 16608, 16609 (none, the full check, when optionCount is outside 1 to
  // 11). Harmless faults (13812, 13829) are dropped; the others' tokens and
  // entities are appended to tokens and entities (either may be null). The
  // fault log gets the count of faults and, at those positions, the
  // kernel's tokens in its order. The count is the result; with optionCount
  // 1, edges off their faces (13803) are not counted. A check that fails
  // counts 0.
  int check(gcIntList_c* tokens, gcEntityList_c* entities, int optionCount);
  // check(null, null, 0): the full check.
  int check();
  // check(null, null, 1): the geometry is present and sound.
  int checkDataCorruption();
  // Loads the host's title and text of the fault (any 138xx token or the
  // conversion codes 999xx; an unknown fault has a text of its own). 0 for
  // a harmless fault, else 1.
  static int getFaultMessage(int fault, CString* title, CString* text);
  // Diagnostic dumps: they do nothing.
  void dump(int);
  void dumpAllAttrib();

  // Removes the body: nothing for a null or dead tag; otherwise its stored
  // tessellation is dropped and the body deleted (DELENT, failure ignored).
  // keepFaceIds 0 also releases the host face-identity objects its faces
  // hold; every caller inside the library passes 0.
  void destroy(int keepFaceIds);

  // The body's faces in the kernel's order into the array guard, which
  // frees them; the count, 0 when there is none or the kernel fails.
  int getFaces(gcEntityArray_c* faces) const;
  // Appends the faces in the kernel's order to the list; their number, 0 or
  // less on failure with the list unchanged.
  int getFaces(gcEntityList_c* faces);
  // The first face in the kernel's order; null for a null body, a body
  // without faces or a kernel error.
  gcFace_w* getFirstFace();
  // The first edge; null when the body has none.
  gcEdge_w* getFirstEdge();
  // Every edge in the kernel's order: *count, and when edges is not null a
  // kernel array of wrappers into *edges that the caller frees
  // (gc_MemoryFree or a gcArrayKeeper_c); count 0 and a null array on a
  // kernel error or when there is no edge.
  void getEdges(int* count, gcEdge_w*** edges);
  // The body's box (ENBXEN) into *box: 1; 0 with the box as it was on a
  // kernel error.
  int getBBox(mgBBox_c* box);
  // 1 when the body is a solid (5601), else 0 (also on a kernel error).
  int isSolid() const;
  // 1 when the body is a wire (5604), else 0.
  int isWire();
  // The entity of the class token with the kernel identifier in the body's
  // part; null when there is none or the kernel fails.
  gcEnt_w* getEntFromId(int identifier, int classToken);

  // Frees the body's stored tessellation, when it has one.
  void deleteTessellation();
  // 1 when a tessellation is stored for the body.
  int tessellated();

  // ------------------------------------------------ display (display/)
  // Facets of every face (RRFCET) into one facet container per face, kept
  // in the tessellation store under the body and grouped by the host's
  // features: features lists the groups (null: one default group),
  // faceFeatures gives face i's group (null: all in the default group).
  // Chord and angle come from the body's box and the quality, an angle
  // above 0 replaces the computed one, the user's tessellation tolerances
  // override both; extra adds kernel option 45. A stored tessellation of
  // the body is replaced. 1 on success; 0 with nothing stored for a null
  // or general body, a quality of 0 or less, a body without box, or a
  // kernel failure (also an abort).
  int tessellate(int quality, suPtrArray* features, CPtrArray* faceFeatures, double angle,
                 int unused, int extra);
  // Frees every stored tessellation; parked ones stay.
  static void deleteAllTessellations();
  // Parks the body's tessellation (replacing one parked before) while the
  // body is modified; restoreTessellation brings it back.
  void saveAndRemoveTessellation();
  void restoreTessellation();
  // A tessellation from containers the host kept (copied): with indexKeys
  // 0 container i belongs to face i (the counts must agree and the body may
  // not be general), otherwise it is keyed by i + 1. 1, or 0 on refusal.
  int reconnectTessData(const suPtrArray& containers, int indexKeys, suPtrArray* features,
                        CPtrArray* faceFeatures);
  // The body's tessellation (an array of gcFeatureFacets_c*), or null.
  CPtrArray* getFeatureFaceFacetsMap();
  // Facets of the stored tessellation, made first (at that quality) when
  // there is none; 0 when none can be made.
  int GetNumTessTriangles(int quality);
  // Stops a tessellation running on another thread: it returns 0 and keeps
  // nothing. Lock-free, so it reaches the running call.
  static void AbortTessellation();
  // Hidden lines for the view (RRHIDL) into the sink: visible, hidden and,
  // with the sink's tangent-edge switch, tangent edges, with silhouettes of
  // curved faces; an eye makes the view a perspective one and sets the
  // sink's perspective flag. A section-cut body is drawn as the wireframe of
  // its visible faces instead. Hatched faces get their hatch lines first,
  // hidden by the occluders too (the body's own lines are not).
  void generateHiddenLines(gcBucket_c* sink, mgXform_c* view, mgModelPerspInfo_c* eye,
                           suPtrArray* occluders, suPtrArray* occluderXforms);
  // Every edge into the sink as wireframe, with silhouettes for the view
  // (seen through preView, then view) when asked; option9 marks smooth
  // edges. The line mode is 1 for the call and restored after.
  void generateModelForWireframe(gcBucket_c* sink, mgXform_c* view, const mgXform_c* preView,
                                 int silhouettes, int option9, mgModelPerspInfo_c* eye);
  // The same for a list of the body's entities; an empty list draws nothing.
  void generateModelForWireframe(gcEntityList_c* entities, gcBucket_c* sink, mgXform_c* view,
                                 const mgXform_c* preView, int silhouettes, int option9);
  // The wireframe and silhouettes of the faces without "INVISIBLE_FACE".
  // attrib and tolerance are not read.
  void generateSurfaceCutWireframe(gcAttrib_w* attrib, gcBucket_c* sink, mgXform_c* view,
                                   double tolerance, mgModelPerspInfo_c* eye);
  void dumpFacets(const CString& name);
  // The hatch lines of every hatched face into the sink as wireframe.
  void generateXhatchForWireframe(gcBucket_c* sink, mgXform_c* view);
  // The hatch lines of every hatched face with their visibility for the
  // view, only hatch being received meanwhile. With occluders (bodies, and
  // their placements when there are as many) the faces are seen among them;
  // otherwise among the given bodies and transforms lists at the position.
  // The sink that was current is current again afterwards.
  void generateXhatchForHidLines(gcBucket_c* sink, mgXform_c* view, int bodies, int transforms,
                                 int position, suPtrArray* occluders, suPtrArray* occluderXforms);

  // ------------------------------------------- copies and their attributes
  // A copy (COPYEN) owned by the caller, or null when the kernel makes none.
  // The copy loses the automation attributes; with keepFaceIds 0 also its
  // "FACE_ID" attributes; with keepFaceIds set and shareFaceIds 0 each host
  // identity object its faces hold gains a reference; last, curves of the
  // copy carrying a non-null "SILHOUETTE_DATA" are deleted.
  gcBody_w* copy(int keepFaceIds, int shareFaceIds) const;
  // Deletes every attribute of the seven automation definitions in the body.
  void destroyAutomationAttribs();
  // Deletes each curve of the body that carries a "SILHOUETTE_DATA"
  // attribute with a non-null value; returns how many.
  int destroyTempSilhouetteData();

  // ------------------------------------------------------------- primitives
  // A box solid (CRBXSO) from nine values: the centre of its base face, the
  // direction of its height, then width, depth and height. Null for a null
  // array or when the kernel refuses the values.
  static gcBody_w* createBodyFromBox(double* box);
  // A cylinder solid (CRCYSO) standing on base along axis; null on failure.
  static gcBody_w* createCylindricalSolid(const mgPoint_c& base, const mgUnitVector_c& axis,
                                          double radius, double height);
  // A cone solid (CRCOSO) standing on base along axis: the radius of its
  // base, the radius of its top (0: a cone to its apex), its height. Null
  // on failure (equal radii, both 0, a height of 0 or less).
  static gcBody_w* createConicalSolid(const mgPoint_c& base, const mgUnitVector_c& axis,
                                      double radius, double topRadius, double height);

  // ------------------------------------------------- bodies from faces
  // A general body of copies of the faces (PK_TOPOL_make_general_body),
  // without attributes; null for an empty list or when the kernel makes
  // none.
  static gcBody_w* createGeneralBodyFromFaces(gcEntityList_c* faces);
  // Bodies of copies of the faces, sewn together (CRSOFA): a solid of each
  // closed piece, or sheets when sheet is non-zero. keepAttributes 1 keeps
  // the faces' attributes except the automation ones, 0 removes every
  // registered attribute. The first body is the result. With others, every
  // body made (the first included) is appended to it; without, more than
  // one body is a failure. On failure (a kernel failure, a piece that would
  // not close) every body made is destroyed and the result is null.
  static gcBody_w* createBodyFromFaces(gcEntityList_c* faces, gcEntityList_c* others,
                                       int keepAttributes, int sheet);

  // One sheet of copies of the faces (the list is emptied, its faces left
  // as they are): faces that meet across edges form a group, each group a
  // sheet (CRSHFA), the later sheets combined into the first; every
  // registered attribute is removed from it. Null for no faces, or when a
  // group cannot be made or combined (nothing is left behind).
  static gcBody_w* createTopoBodyFromFaces(gcEntityList_c* faces);

  // ------------------------------------------- thickened and offset copies
  // A copy (as copy(1, 0) makes it) thickened by gc_thickenSheet with the
  // other arguments; null when the copy or the thickening fails (the
  // thickening's status then says why).
  static gcBody_w* makeThicken(gcBody_w* sheet, double* thicknesses, int mode, int option,
                               int identities, int unused, utStatus_c* status);
  // A copy offset by gc_offsetBody; null on failure.
  static gcBody_w* makeOffset(gcBody_w* body, double distance, int side, int unused,
                              utStatus_c* status);
  // Does nothing: the neutral sheets are made by generateNeutralSurface.
  static utStatus_c makeNeutralSurface(double distance, gcEntityList_c* list);
  // The neutral sheets of the walls of this thin-walled body: aSides and
  // bSides are lists of face lists, group i pairing the faces of one side
  // of a wall (aSides i) with those of the other (bSides i). Each group's
  // sheet is made between the first faces of its two sides
  // (gcFace_w::getNeutralSheet). The sheets would then be trimmed against
  // each other and the body, which the kernel cannot do faithfully: after
  // making every group's sheet (and destroying it again) the result is
  // message 11243 (severity 2) with the output lists untouched. 11243 also
  // for no group, more than 100, or a group without a neutral sheet.
  utStatus_c generateNeutralSurface(gcEntityList_c* aSides, gcEntityList_c* bSides,
                                    double distance, gcEntityList_c* sheets,
                                    gcEntityList_c* sheetFaces, gcEntityList_c* secondTracks,
                                    gcEntityList_c* firstTracks);

  // ------------------------------------------------------- local edits
  // The kernel options of face deletion: 0 heals the wounds, 1 heals by
  // growing the faces round them and hands out separate pieces, 2 heals and
  // leaves an open sheet where healing fails, and hands out pieces.
  enum gcBodyMendOption { gcBodyMendHeal = 0, gcBodyMendGrow = 1, gcBodyMendOrOpen = 2 };
  // Deletes the faces (DELFAS) with the option's kernel options (any other
  // value counts as 0). 1 on success. On a kernel failure *failure (when
  // given) gets its code, else the code is reported, and the result is 0.
  // With pieces every body the deletion left (this body first) is appended
  // to it; without, each body after the first is destroyed. A piece the
  // kernel marks failed gives *failure 141 and 0 (the bodies are left).
  int deleteFaces(gcEntityList_c* faces, gcBodyMendOption option, int* failure,
                  gcEntityList_c* pieces);
  // Deletes the faces and heals the wounds (PK_FACE_delete): option 0 keeps
  // the body one piece, 1 lets it fall apart; 1 on success, 0 on a kernel
  // failure and for any other option.
  int deleteFaces2(gcEntityList_c* faces, gcBodyMendOption option);
  // The body's open edges in groups joined at their vertices
  // (PK_BODY_find_laminar_edges): *count the number of groups (0 when none
  // or on failure) and each group as a new gcEntityList_c, allocated as an
  // array of one (new[]), appended to groups; the caller owns the lists.
  void findLaminaEdges(int* count, suPtrArray* groups);
  // Mends the body in place (MENDEN with the option): 1 on success.
  int mend(int option);
  // Each face in turn taken out (PIERCE); 1 when all were, 0 at the first
  // kernel failure (the faces before it are gone).
  int removefaces(gcEntityList_c& faces);
  // Combines the other body into this body's first void region
  // (PK_REGION_combine_bodies): its faces, edges and tags move here and its
  // own tag dies. 1 when combined; 0 when this body has no void region or
  // the kernel refuses (the other body is then left alone).
  int combine(gcBody_w* other);
  // 1 when this closed wire lies inside the other closed wire: both bound a
  // face that takes a fitted surface (CRFASU) and a point of this wire's
  // face lies on the other's. 0 otherwise, also when either is not a closed
  // wire or has no such face.
  int isInsideEwire(gcBody_w* other);
  // Stretches the body in place: seen in the frame, x, y and z are scaled
  // by scales[0..2] (scales[3] is the homogeneous element, normally 1).
  // Curved geometry becomes B-splines. The kernel's result is not
  // reported: always 1.
  int applyNonUniformStretch(const mgXform_c& frame, double* scales, double tolerance);
  // Imprints the whole of the curve on the faces it lies on
  // (PK_BODY_imprint_curve): the new edges are appended to newEdges and the
  // faces split off to newFaces (each may be null), *faceCount (may be
  // null) their number. The number of new edges; 0 when nothing was
  // imprinted.
  int imprintCurve(gcCurve_w* curve, gcEntityList_c* newEdges, int* faceCount,
                   gcEntityList_c* newFaces);
  // Imprints the n curves projected along the direction onto every face
  // the projection meets (PK_BODY_imprint_curves_vector, tolerance 1e-7).
  // The number of new edges, 0 when nothing was imprinted; the kernel array
  // of them into *newEdges (may be null; the caller frees it with
  // gc_MemoryFree), null when there are none.
  int imprintCurves(int n, gcCurve_w** curves, mgUnitVector_c& direction, gcEdge_w*** newEdges);
  // Imprints the plane on the body (PK_BODY_imprint_plane) with the value as
  // tolerance: the faces it cuts are split, the body stays one. 1 on
  // success with *edgeCount (may be null) the number of new edges, appended
  // to newEdges when given; 0 on failure (also when the plane misses).
  int imprintPlane(gcPlane_w* plane, double value, int* edgeCount, gcEntityList_c* newEdges);
  // Imprints the tool and this body on each other (IMPRNT, option 14902):
  // first receives the new edges on the tool, second those on this body
  // (position by position along each other), count the number of pairs. 1
  // when the kernel reports no failure.
  int imprintAbody(gcBody_w* tool, int& count, gcEntityList_c& first, gcEntityList_c& second);

  // ------------------------------------------------- saving and restoring
  // Saves the body as a part file under key ("body<n>" when null): text
  // when text is non-zero, else binary; `version` goes to the kernel as the
  // part file version (0: current). Direct saves the body itself; otherwise
  // a copy stripped of the library's attributes is saved, so that no host
  // pointer reaches the file. 1 on success, 0 on failure.
  int save(char* key, int direct, int text, int version) const;
  // The same into the host's archive (binary, no header, no byte count: the
  // host places the count that restoreInt expects). 1 on success, else 0.
  int saveInt(CArchive* archive, int direct) const;
  // Restores the body saved under key. On failure the status (when given)
  // gets severity 2 and message 10696 for a missing file, 12317 for a file
  // of another format, 10087 otherwise; it is left alone on success. The
  // restored body carries no pointer attribute: host pointers read from a
  // file never name live objects.
  static gcBody_w* restore(const CString& key, int text, utStatus_c* status);
  // Restores from the host's archive, which must hold a 32-bit byte count
  // followed by that many bytes of part file; null on any failure.
  static gcBody_w* restoreInt(CArchive* archive);

  // ------------------------------------------------ placement and checks
  // Moves the body in place by the transform (APPTRA); the kernel transform
  // made for it is deleted again. Repeated calls compose. 1 when the kernel
  // reports no failure, else 0 (also for a null body or a transform the
  // kernel cannot take).
  int applyXform(const mgXform_c& xform);
  // A point of the body: the start of its first edge; without edges the
  // point of its first face nearest the origin; else its first vertex. The
  // origin when the body has none of these.
  mgPoint_c getAPoint();
  // A centre from the edges: for one circle or ellipse edge its centre, for
  // another single edge the point halfway between its start and middle; for
  // several edges the mean of start + (2 (middle - start) + (end - start)) / 4
  // over them. The origin for a body without edges.
  mgPoint_c getCenter();
  // The number of self-intersection faults the kernel's check finds (edges,
  // face crossings, edge crossings); 0 for none. A check that cannot be run
  // counts as one fault, since the body is then not known to be sound.
  int checkSelfIntersect();
  // Hands free points, curves and surfaces to the body's part: they are
  // copied and deleted with the body from then on. 1 when the kernel took
  // them all; 0 with nothing changed when one is not free geometry, repeats
  // or belongs to a body already, or for a null body or array. A part
  // holding such geometry cannot be saved.
  int addGeometry(const gcEnt_w** geometry, int count);
  // A B-curve of the edge's piece of its curve, in the edge's direction
  // (the whole curve for a ring edge), added to the body's part as
  // construction geometry. The exact B-curve form is taken, which is within
  // any fitting tolerance. The added curve; null when the edge has no curve
  // with a B-curve form or the kernel refuses the curve (nothing is left
  // behind then).
  gcCurve_w* addConstructionCurve(gcEdge_w* edge);

  // --------------------------------------------------------------- Booleans
  // Each combines this body (the target, whose tag is the result) with the
  // tools, which the kernel consumes whether or not it succeeds: callers do
  // not use them afterwards. *count (may be null) gets the number of bodies
  // the kernel returned; of several, only the kept one survives. An empty
  // status is success; otherwise the message and severity of the failure:
  //   10332 nothing is left (the target died), 10330 (severity 3) the
  //   kernel failed unexpectedly, 10472 the intersection or the result
  //   failed, 10354 (severity 3) a body cannot take part, 10352 the bodies
  //   do not interact, 11836 a subtraction removed nothing, 11837 (warning,
  //   severity 1) only some of its tools removed anything.
  utStatus_c unite(gcBody_w* tool, int* count, int merge);
  utStatus_c uniteMany(gcEntityList_c* tools, int* count, int merge);
  // The unite on the kernel's direct path, which keeps non-manifold results.
  utStatus_c uniteNonManifold(gcBody_w* tool, int* count);
  // With largest given, the piece of greatest volume is kept and returned
  // there (the target when there is one piece); the others are deleted.
  utStatus_c subtract(gcBody_w* tool, int* count, gcBody_w** largest);
  // As subtract, for a list of tools. With deleteTarget 0 the target
  // survives untouched as well when it is not the kept piece.
  utStatus_c subtractMany(gcEntityList_c* tools, gcBody_w** largest, int ignored,
                          int deleteTarget);
  utStatus_c intersect(gcBody_w* tool, int merge);

  // ------------------------------------------- direct Boolean variants
  // None of these matches topology or keeps the largest piece; each tool
  // body goes to the kernel, which consumes it.
  // Unites the tool into this body through the kernel's unite of their
  // face sets, then merges redundant topology at the marker when it still
  // lives. 10354 (severity 2) when the kernel fails or makes other than one
  // body: the result bodies are deleted then, this body excepted.
  utStatus_c uniteWithMarker(gcBody_w* tool, gcTopEnt_w* marker, int ignored);
  // Cuts the body by the surface (moved by xform when given: a copy is cut
  // with, the surface itself stays as it was) and keeps the piece owning
  // keep (a face or an edge), which is returned; the other pieces are
  // deleted and newFaces (may be null) gets the cut faces of the kept piece.
  // Null with nothing deleted when the surface misses the body (all on one
  // side) or keep is neither a face nor an edge; null with the other pieces
  // deleted on a kernel failure or when the cut left keep in no piece. The
  // body itself is never deleted here.
  gcBody_w* trimBySurf(gcSurface_w* surface, gcTopEnt_w* keep, mgXform_c* xform,
                       gcEntityList_c* newFaces);
  // The same by the sheet that sheets of the surfaces (natural bounds, the
  // surfaces stay the caller's) knit into, moved by xform when given: the
  // piece owning keep, the others deleted; null when the sheet does not cut
  // the body in two (that sheet is deleted and the body left whole).
  gcBody_w* trimBySurfs(gcEntityList_c* surfaces, gcTopEnt_w* keep, mgXform_c* xform);
  // Subtracts the sheet (the kernel splits the body along it) with merging:
  // the pieces into the list (the caller's; may be null), the kernel's
  // failure code into *failure (may be null). 1 when the kernel succeeded
  // and the sheet cut the body into two or more pieces.
  int trimBySheet(gcBody_w* sheet, gcEntityList_c* pieces, int* failure);
  // The Boolean of the token (15901-15903) with merging, pieces and failure
  // as trimBySheet; 1 when the kernel succeeded with at least one piece.
  int performBoolean(int token, gcBody_w* tool, gcEntityList_c* pieces, int* failure);
  // Keeps what lies in front of the sheet (side non-zero) or, with side 0,
  // behind it (the sheet is reversed first): of this body, or of every body
  // of targets when given. The pieces go into the list; merge non-zero also
  // merges redundant topology. 1 when the kernel succeeded with at least
  // one piece.
  int sectionBodyBySheet(gcBody_w* sheet, int side, gcEntityList_c* pieces, int merge,
                         gcEntityList_c* targets);
  // The faces round the seed up to the edges (none: the whole connected
  // body) into firstSet; the faces beyond into secondSet (may be null) when
  // they make one set; extra (may be null) gets the kernel's further list.
  // 1 on success; 0 when the kernel fails or finds no set.
  int separateFaceSets(gcFace_w* seed, gcEntityList_c* edges, gcEntityList_c* firstSet,
                       gcEntityList_c* extra, gcEntityList_c* secondSet);

  // ------------------------------------------------------ mass properties
  // The volume (area of a sheet, length of a wire) at the accuracy into
  // *volume: 1, or 0 on failure.
  int getVolume(double* volume, double accuracy);
  // Volume, surface area, mass, centre and inertia at accuracy 0.995, with
  // the density (<= 0: 1.0) written on the body first.
  void getMassProps(gcMassProp_c* props, double density);
  // The body's density attribute ("SDL/TYSA_DENSITY") := density.
  void setDensity(double density);
  // The properties of all the bodies (gcBody_w*) together, of those with a
  // density of their own; with none, of all of them, mass and inertia 0.
  static void getMultiMassProps(gcMassProp_c* props, CPtrArray& bodies);

  // ------------------------------------------------------------ topology
  // Sub-entities in the kernel's order into the holder (which frees them);
  // the count, 0 on failure.
  int getVertices(gcEntityArray_c* vertices) const;
  int getShells(gcEntityArray_c* shells) const;
  // The void region outside the body first, then one solid region per lump.
  int getRegions(gcEntityArray_c* regions) const;
  int getNumberFaces() const;
  // 1 when the body is a sheet (5602), a general body (5605); else 0.
  int isSheet() const;
  int isGeneral() const;
  // 1 when any of the first count faces is a live face of this body.
  int isFaceInBody(int count, gcEntityArray_c& faces);

  // --------------------------------------------------- kernel-level edits
  // Reverses the body (NEGENT): 1, or 0 on a kernel failure.
  int negate();
  // Merges redundant topology (MERGEN); the kernel's result is not reported.
  void eraseSeams();
  // Gives the body's free-form faces and edges the analytic geometry they
  // have (SIMPEN 13681), in place: every face and edge stays as it was to
  // callers. The kernel's result is not reported.
  void simplify();
  // The first fault of the kernel's check for edges, face crossings and
  // small edges (options 16602, 16605, 16608); 0 when there is none.
  int isSelfIntersecting();
  // The diagonal of the body's box (of a default box when there is none).
  double maxExtent();
  // The kernel's memory use of the body in bytes; 0 on failure.
  int getSize();
  // The part state token (OUPART); 0 on failure.
  int getState();

  // --------------------------------------------------------- walkers
  // The action for each face in the kernel's order that the predicate (when
  // given) passes.
  void doForAllFacesIf(gcFaceAction_f action, void* userData, gcFacePredicate_f predicate,
                       void* predicateData);
  // The action for every coedge of every face the predicate passes, then,
  // for a wire body, for each of its fins with n = -1. Not re-entrant: the
  // callbacks travel in process-wide variables during the walk.
  void doForAllCoEdgesIf(gcBodyCoEdgeAction_f action, void* userData,
                         gcBodyCoEdgeFilter_f predicate, void* predicateData);

  // -------------------------------------------------------------- picking
  // The entities of the kinds select admits that the ray from origin along
  // direction meets: faces it passes through, and edges, silhouette curves
  // of the body's part and vertices within aperture of it. The ray is first
  // clipped to the picking box (+-499.9). Hits are appended to hits as
  // vertices, edges, silhouettes, faces, each kind nearest first; distances
  // gets a new array (delete[]) of their distances along the ray from
  // origin, null when nothing is hit. firstHit (may be null) gets the first
  // hit point of the last kind that was hit. On a section-cut body faces
  // marked invisible, and edges and vertices all of whose faces are, are
  // left out; on a sectioned-view body processVisibleEntities decides.
  // Returns the number of hits kept; 0 with distances null for a ray that
  // misses the box. A kind the kernel cannot pick has no hits.
  int getRayHits(const mgPoint_c* origin, const mgUnitVector_c* direction, double aperture,
                 const uoSelectType_e& select, gcEntityList_c* hits, double*& distances,
                 mgPoint_c* firstHit) const;
  // The first face the ray from origin meets (no clipping): 1 with *face,
  // *point, and when asked the (u, v) of the point on the face's surface and
  // the face's outward unit normal there; 0 with *face null when nothing is
  // hit or the kernel fails.
  int getFirstRayHit(const mgPoint_c& origin, const mgUnitVector_c& direction, gcFace_w** face,
                     mgPoint_c* point, gcSurfaceParam_c* uv, mgUnitVector_c* normal) const;
  // Appends to out the entities that are not hidden on a sectioned view: a
  // face goes when it, or a face round any of its vertices, is marked
  // invisible; an edge when a face round either vertex is (an edge without
  // vertices: one of its own faces); a vertex when a face round it is.
  // distances (may be null) is compacted so that its first n entries belong
  // to the n kept entities. Returns n.
  static int processVisibleEntities(gcEntityList_c* out, int count, gcTopEnt_w* entities[],
                                    double* distances);

  // ---------------------------------------------------------- searches
  // The first face (kernel order) cylindrical or conical about the axis
  // through the point; null when none.
  gcFace_w* getFaceWithAxis(mgPoint_c& point, mgUnitVector_c& axis);
  // The first planar face holding the point (and normal to it when given).
  gcFace_w* getPlanarFace(mgPoint_c* point, mgUnitVector_c* normal);
  // Every such face appended to the list; how many were appended.
  int getPlanarFaceList(mgPoint_c* point, gcEntityList_c* list, mgUnitVector_c* normal);
  // The first planar face whose normal is the direction (within 1e-7).
  gcFace_w* getAPlanarFaceWithNormal(mgUnitVector_c* direction);
  // The first edge whose "TRACK_EDGE" value is the value; null when none.
  gcEdge_w* getEdgeFromTrackingId(unsigned long value);
  // The faces whose "TRACK_FACE" ("TRACK_FACE2") value is the value: the
  // first, their number into *count and the faces appended to list (both
  // may be null). With several and excludeValue non-zero, those next to a
  // face holding excludeValue are dropped; a face without a peripheral loop
  // then ends the search with null, count and list untouched.
  gcFace_w* getFaceFromTrackingId(unsigned long value, unsigned long excludeValue, int* count,
                                  gcEntityList_c* list);
  gcFace_w* getFaceFromTrackingId2(unsigned long value, unsigned long excludeValue, int* count,
                                   gcEntityList_c* list);
  // The point of the body nearest to point, its distance and the entity it
  // lies on (each may be null); 1.
  int closestPointOnWire(const mgPoint_c& point, mgPoint_c* closest, double* distance,
                         gcTopEnt_w** hit);

  // ---------------------------------------------------- flags and stamps
  // 1 when the body carries a "TRACK_BODY" attribute (a sectioned view's).
  int isSectionedViewBody();
  // The flip flag of a wire: 1 only for a wire body carrying it.
  int hasFlipAttribute();
  void setFlipAttribute();
  void removeFlipAttribute();
  // The body's time stamp; getTimeStamp and isSameTimeStamp give a body
  // without one the stamp 100 first.
  void updateTimeStamp(unsigned long stamp, int ignored);
  unsigned long getTimeStamp(int ignored);
  int isSameTimeStamp(unsigned long stamp);
  // 1 when any face carries the curvature display flag.
  int getCurvatureDisplay();
  // gcFace_w::resetCurvatureDisplay on every face.
  void resetCurvatureDisplay();

  // ------------------------------------------------------------- wires
  // A new wire body (the caller's) of the n edges in order, each edge's
  // piece scribed on a copy of its curve; ends that meet share vertices,
  // and a chain closing one planar loop bounds a face. newEdges[i] (may be
  // null) gets the edge made from edges[i], which passes it its ids (null
  // for a null entry, which is skipped). setParam18 scribes with kernel
  // interface parameter 18 on. n <= 0 gives the empty minimum body. On a
  // refused scribe nothing is left behind and null is returned, *failIndex
  // the index and *cause 1 (end off the curve), 2 (no length) or 3 (any
  // other); otherwise *failIndex is -2 and *cause 0 (either may be null).
  // With consume the source edges' bodies go: all of them once the wire is
  // made; on failure those from the failing edge on, the earlier ones kept.
  static gcBody_w* makeEwire(int n, gcEdge_w* const edges[], gcEdge_w* newEdges[], int consume,
                             int* failIndex, int* cause, int setParam18);
  // The offset by distance, in the plane z = 0, of a planar wire or sheet
  // profile lying in it: the profile is swept up (4 |distance|, at least
  // 4e-6) into a sheet or solid that the kernel offsets (OFFABY). *edgeCount
  // gets the profile's n edges. With edgeMap (2n entries) the offset sweep
  // itself is returned, edgeMap[i] the offset image of input edge i in the
  // plane (null when none) and edgeMap[n + i] input edge i, *mappedCount the
  // images found. Without it a new wire of the images (makeEwire) is
  // returned and the sweep deleted. *wasSheet 1 for a profile that is not a
  // wire. reserved is set to 0. Null when the sweep or offset fails or an
  // offset sheet intersects itself; nothing is left behind then, and the
  // profile is never changed.
  static gcBody_w* offsetPlanarWire(gcBody_w* profile, double distance, int& reserved,
                                    int* edgeCount, gcEdge_w* edgeMap[], int* wasSheet,
                                    int* mappedCount);

  // ------------------------------------------------- sweeps, shells, drafts
  // The sweeps make new bodies (the caller's) from sheets or copies made from
  // their inputs; null on failure (sweep/gcSweep.h, sweep/gcRevolve.h).
  // The profile swept along the frame's z axis by distance (gc_GenericSweep).
  static gcBody_w* makeSweep(gcBody_w* profile, double distance, const mgXform_c* frame,
                             gcEntityList_c* sideFaces, gcEntityList_c* endFaces);
  // The wire swept into a sheet along the frame's z axis by distance
  // (gc_SweepOpenWire); with midPlane the wire itself is first moved back
  // by half the sweep, so that the sheet stands across its old place.
  static gcBody_w* makeSheetSweep(gcBody_w* wire, double distance, const mgXform_c* frame,
                                  gcEntityList_c* sideFaces, int midPlane);
  static gcBody_w* makeVecSweep(gcBody_w* wire, mgVector_c* vector, gcEntityList_c* sideFaces);
  // gc_revolveWire without a transform of the axis.
  static gcBody_w* makeRevolution(gcBody_w* profile, double angle, const mgPoint_c* point,
                                  const mgUnitVector_c* axis, gcEntityList_c* sideFaces,
                                  gcEntityList_c* endFaces);
  // gc_revolveToSheet.
  static gcBody_w* makeRevolutionSheet(gcBody_w* wire, double angle, const mgPoint_c* point,
                                       const mgUnitVector_c* axis);
  // Sweeps every profile by direction x distance, into results (the
  // caller's, also on failure): solids (type 0, this body the source of
  // side surfaces) whose end faces get temporary surface ids from endIds
  // (entry i: two gcSurfaceId_c, the far end's first when forward is
  // non-zero), or sheets (type 1). With forward 0 and solids, containment
  // (count x count, row-major) gets -1 at [a][b] when profile a lies inside
  // profile b, 1 when a holds b, else 0. The end specification is not read.
  // 10052 (severity 2) for no profile or one that does not sweep.
  utStatus_c makeMultiSweep(gcEntityList_c* profiles, mgUnitVector_c* direction, double distance,
                            int* containment, gcEntityList_c* results, suObArray& endIds,
                            int forward, gcEndSpec_c* endSpec, gcBodyType type) const;
  // Hollows the solid in place into a shell of the thickness, open at
  // openFaces; varFaces take the matching varThicknesses. listA and listB
  // (swapped for a negative thickness) get the faces the hollow made and the
  // faces it kept; listC stays empty; switchOn and option are passed on, the
  // last argument is not read. 0 on success; 10095 for no open face or a
  // failure the kernel does not name, 12134 to 12139 by the kernel's state,
  // 10298 and 10299 by its failure code.
  int shellBody(gcEntityList_c* openFaces, double thickness, gcEntityList_c* varFaces,
                suDynamicArray<double>* varThicknesses, gcEntityList_c* listA,
                gcEntityList_c* listB, int switchOn, int option, gcEntityList_c* listC, int);
  // Drafts count faces by angle (radians) from direction about the plane
  // through point normal to it: about referenceEdges when given, else about
  // an edge of each face in that plane, else by a taper about the plane.
  // An angle below 1e-11 changes nothing. 1 on success, 0 on failure (the
  // faces as the kernel left them).
  int draftBody(int count, const mgPoint_c& point, const mgUnitVector_c& direction,
                gcFace_w** faces, gcEdge_w** referenceEdges, double angle);
  // Drafts the faces round the face (an extrusion's end face) by angle about
  // the face's edges, leaning from its normal. 1 on success, 0 on failure.
  int draftExtrudedBody(gcFace_w* face, double angle);
};

// The faces of the body carrying an attribute of def whose value is value,
// thinned by excludeValue as gcBody_w::getFaceFromTrackingId says.
GC_API gcFace_w* gc_findFaceByTrackingAttrib(gcBody_w* body, gcAttribDef_w* def,
                                             unsigned long value, unsigned long excludeValue,
                                             int* count, gcEntityList_c* list);
