// The steps of an extrusion, shared by its files: sweeping and drafting one
// end, the depth of an end, and the trims that end a swept body at a face,
// surface or sheet.
#pragma once

#include "platform/mgPoint_c.h"
#include "platform/mgUnitVector_c.h"
#include "platform/utStatus_c.h"
#include "sweep/gcSweep.h"

class gcBody_w;
class gcEdge_w;
class gcEndSpec_c;
class gcEntityList_c;
class gcFace_w;
class gcSheet_w;
class gcSurface_w;
class gcTopEnt_w;
class mgBBox_c;
class mgXform_c;
class suObArray;

namespace extrude {

// Messages of the extrusion (severity 2).
constexpr unsigned kMsgBlindTooShort = 10243;
constexpr unsigned kMsgDepthTooSmall = 10051;
constexpr unsigned kMsgPlaneAlongDirection = 10305;
constexpr unsigned kMsgNoStartCap = 10181;
constexpr unsigned kMsgNoCapEdge = 11116;
constexpr unsigned kMsgTrimFailed = 10725;
constexpr unsigned kMsgNoTargetForNext = 12004;
constexpr unsigned kMsgBodyLost = 10472;
constexpr unsigned kMsgRedraftFailed = 10317;
constexpr unsigned kMsgSheetDraft = 11115;

constexpr double kLeast = 1e-8;         // depth, distance, plane parallelism
constexpr double kLeastOffsetSq = 1e-12;
constexpr double kBoxGrowth = 1e-6;     // boxes, the plane imprint's tolerance
constexpr double kEdgeAperture = 1e-7;  // picking the edges for the reach
constexpr double kRedraftMargin = 1.1;

// The start point of the first edge of the first profile.
mgPoint_c referencePoint(gcEntityList_c* profiles);

utStatus_c kyr_extrudeOneWay(gcBody_w* target, gcEntityList_c* profiles, mgUnitVector_c direction,
                             gcEndSpec_c* spec, int cut, int turnTowardSurface, int end,
                             double* reach, gcEntityList_c* out, int* nesting, suObArray& ids,
                             gcBodyType bodyType);
utStatus_c kyr_sweepAndDraft(gcBody_w* target, gcEntityList_c* profiles, mgUnitVector_c& direction,
                             double depth, int* nesting, gcEntityList_c* out, suObArray& ids,
                             int end, gcEndSpec_c* spec, gcBodyType bodyType);
utStatus_c kyr_draftSolidExtrusions(gcBody_w* target, gcEntityList_c* out, mgPoint_c& point,
                                    mgUnitVector_c& direction, gcEndSpec_c* spec, int* nesting,
                                    int end);
utStatus_c kyr_draftSheetExtrusions(gcEntityList_c* out, mgPoint_c& point,
                                    mgUnitVector_c& direction, gcEndSpec_c* spec, int end);
utStatus_c kyr_redraftByTrim(gcBody_w* target, gcBody_w** body, gcFace_w* cap,
                             mgUnitVector_c& direction, double angle, gcEndSpec_c* spec, int end);

// Face action (gcFaceAction_f) for the second end's faces when the two
// halves stay apart: each "FROM_EDGE_ID" of the face gets its
// "REVERSED_FROM_EDGE_ID" beside it, so the host can tell the reversed side.
void kyr_faceAddReversedFromEdgeId(gcFace_w* face, void* userData);

// The depth at which profiles in planes parallel to the end plane reach it
// all together (each face of each profile at the same distance along the
// direction); 0 when they do not, or do not lie ahead of it.
double kyr_depthOntoParallelPlane(gcSurface_w* plane, gcEntityList_c* profiles,
                                  const mgUnitVector_c& direction);
int kyr_depthToPlane(gcSurface_w* surface, gcEntityList_c* profiles, double* depth,
                     const mgUnitVector_c& direction);
void kyr_getEndFaceBox(gcEndSpec_c* spec, int end, int cut, gcFace_w* face, mgBBox_c* box);
int kyr_farthestEdgeHit(gcBody_w* body, const mgPoint_c& p0, const mgUnitVector_c& direction,
                        double* reach);
int kyr_isCapEdge(gcEdge_w* edge, const mgPoint_c& p0, const mgUnitVector_c& direction);
// The sheet's first edge that is a cap edge; null when none.
gcEdge_w* sheetCapEdge(gcBody_w* sheet, const mgPoint_c& p0, const mgUnitVector_c& direction);

gcBody_w* kyr_trimAtEndFace(gcBody_w* body, gcFace_w* endFace, gcTopEnt_w* cap, const mgPoint_c& p0,
                            const mgUnitVector_c& direction, double depth, mgXform_c* move);
gcBody_w* kyr_trimBySheetKeepCap(gcBody_w* body, gcBody_w* sheet, const mgPoint_c& p0,
                                 const mgUnitVector_c& direction, mgXform_c* move, double depth);
gcBody_w* kyr_cutBySheetKeepCap(gcBody_w* body, gcBody_w* sheet, const mgPoint_c& p0,
                                const mgUnitVector_c& direction, mgXform_c* move);
gcBody_w* kyr_pickPieceWithCap(gcEntityList_c* pieces, const mgPoint_c& p0,
                               const mgUnitVector_c& direction);
// The end step of types 4 and 5 on one swept body: the trim at the end
// entity (moved back by the distance for type 5), or with the adjacent-faces
// option the trim by the end face and its neighbours. Null when nothing
// resulted.
gcBody_w* trimAtEndEntity(gcBody_w* body, gcEndSpec_c* spec, int end, gcTopEnt_w* cap,
                          const mgPoint_c& p0, const mgUnitVector_c& direction, double depth,
                          gcBodyType bodyType);
gcBody_w* trimByAdjacentFaces(gcBody_w* body, gcFace_w* endFace, const mgPoint_c& p0,
                              const mgUnitVector_c& direction);

// Up to next for a swept solid: ended at the first face of the target it
// meets, by the Boolean with the target and a choice of its pieces, else by
// rays from the profile face. *swept gets the ended body or null; warnings
// (severity 1) come back with a body.
utStatus_c upToNextSolid(gcBody_w* target, gcBody_w** swept, gcTopEnt_w* cap,
                         const mgPoint_c& p0, const mgUnitVector_c& d, int cut, int rowIsFree);
gcBody_w* cutToNextFace(gcBody_w* target, gcBody_w* swept, const mgPoint_c& p0,
                        const mgUnitVector_c& d, int cut, const mgPoint_c* farPoint,
                        utStatus_c* status);
utStatus_c hitBodyWithFace(gcBody_w* body, gcFace_w* face, const mgUnitVector_c& d, int cut,
                           gcFace_w** hitFace, mgPoint_c& sample);
gcBody_w* trimAtHitFace(gcBody_w* swept, gcFace_w* hitFace, gcFace_w* cap,
                        const mgPoint_c& sample, const mgUnitVector_c& d);

// A sheet of copies of the faces with their face identities removed (the
// kernel's sheet from faces); null when the kernel makes none.
gcBody_w* sheetOfFaces(int count, gcFace_w** faces);
// A sheet of the face re-edged to the whole parameter box of its surface
// (unbounded directions clamped by the kernel); null on failure.
gcBody_w* sheetOfFaceOnUVBox(gcFace_w* face);

}  // namespace extrude
