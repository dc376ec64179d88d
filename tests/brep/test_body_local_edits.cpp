// The body wrapper's local edits on real geometry: cones, thickened and
// offset copies, face deletion, combining, stretching, imprints, and the
// neutral sheets and scaled tolerances of faces.
#include <algorithm>
#include <cstdint>

#include "boolean_test_support.h"
#include "brep/gcFace_w.h"
#include "brep/gcThicken.h"
#include "geometry/gcPlane_w.h"
#include "platform/mgBBox_c.h"
#include "platform/mgXform_c.h"
#include "platform/suPtrArray.h"
#include "platform/utStatus_c.h"
#include "session/attrib_test_support.h"
#include "session/gcEntityList_c.h"
#include "session/gcFaceIdAttrib_w.h"
#include "session/gcPointerAttrib_w.h"

using namespace booltest;

namespace {

// Builds small solids and sheets in the kernel, runs one local edit or query of the body and face
// wrappers on them, and judges the outcome by measurement. Volume, area, bounding box and face
// count are compared with figures worked out by hand, and faultOf is expected to be 0 on many of
// the results. The helpers below supply the inputs and pick faces by where their boxes lie, since
// the order of faces is not relied on. Refusals are tested beside successes: a null or 0 result,
// often with a message number, and usually a check that the input kept its shape.
class BodyLocalEditTest : public enginetest::EngineTest {};

// A 4 x 6 planar sheet in z = 0, normal +z, made by the kernel.
gcBody_w* plate() {
  const double root[3] = {0, 0, 0}, normal[3] = {0, 0, 1};
  int plane = 0, ifail = -1;
  CRPLSU(root, normal, &plane, &ifail);
  int type = LIST_TYPE_real, lists[2] = {0, 0}, start = 1, two = 2;
  const double ranges[2][2] = {{-2, 2}, {-3, 3}};
  for (int i = 0; i < 2; ++i) {
    // The kernel takes ranges as list entities, so each pair is copied into a new list of two
    // reals, written from position 1.
    CRLIST(&type, &lists[i], &ifail);
    PTRLLI(&lists[i], &start, &two, ranges[i], &ifail);
  }
  // Options and lists are parallel arrays: lists[0] belongs to the first range and lists[1] to the
  // second, so their orders must change together.
  const int opts[2] = {BYGE_range, BYGE_second_range};
  int body = 0;
  CRBYGE(&plane, &two, opts, lists, &body, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  // The lists were only input to the body's creation and remain separate entities, so they are
  // deleted here.
  for (int l : lists) DELENT(&l, &ifail);
  return gc_wrap<gcBody_w>(body);
}

std::vector<double> bodyBox(gcBody_w* b) { return boxOf(gc_tagOf(b)); }

// The area starts at -1, so a call that writes nothing yields a value that no expected area can
// match.
double areaOf(int face) {
  double a = -1;
  gc_wrap<gcFace_w>(face)->getArea(&a, 0.999999);
  return a;
}

// A 10 x 10 x 10 block (z in [0, 10]) with a boss of radius 2, height 5.
gcBody_w* blockWithBoss() {
  gcBody_w* block = box(10, 10, 10);
  // The boss stands on the top face at z = 10. Its side and its top add two faces to the block's
  // six, giving the 8 that later tests count on.
  EXPECT_TRUE(block->unite(cylinder(2, 5, 0, 0, 10), nullptr, 0).isEmpty());
  return block;
}

// Picks faces whose box reaches above z = 10. The boss side spans 10 to 15 and its top lies at 15,
// while the block's top stops at 10 and is kept out by the 1e-6 margin.
void bossFacesInto(gcBody_w* block, gcEntityList_c* list) {
  for (int f : facesOf(block))
    if (boxOf(f)[5] > 10 + 1e-6) list->add(gc_wrap<gcTopEnt_w>(f));
}

// Both the low and the high z of the face's box must equal z, so only a flat horizontal face
// qualifies. A wall that merely starts or ends at that height does not. Gives null when there is
// no such face.
gcFace_w* faceAtHeight(gcBody_w* b, double z) {
  for (int f : facesOf(b)) {
    std::vector<double> fb = boxOf(f);
    if (std::abs(fb[2] - z) < 1e-7 && std::abs(fb[5] - z) < 1e-7) return gc_wrap<gcFace_w>(f);
  }
  return nullptr;
}

}  // namespace

TEST_F(BodyLocalEditTest, ConicalSolidHasTheConesVolume) {
  gcBody_w* cone =
      gcBody_w::createConicalSolid(mgPoint_c(0, 0, 1), mgUnitVector_c(0, 0, 1), 3, 1, 6);
  ASSERT_NE(cone, nullptr);
  // A frustum has volume pi * h / 3 * (R * R + R * r + r * r). With radii 3 and 1 and height 6
  // that is 26 pi, about 81.68.
  EXPECT_NEAR(volumeOf(cone), kPi * 6 / 3 * (9 + 3 + 1), 1e-6);
  // The base point is at z = 1 and the height is 6, so the far end lies at 7.
  EXPECT_NEAR(bodyBox(cone)[5], 7.0, 1e-7);
  EXPECT_EQ(faultOf(cone), 0);
  // Equal radii would describe a cylinder, and the maker answers null instead of building one.
  EXPECT_EQ(gcBody_w::createConicalSolid(mgPoint_c(0, 0, 0), mgUnitVector_c(0, 0, 1), 2, 2, 1),
            nullptr);
}

// The mode picks which thicknesses go to which side.
TEST_F(BodyLocalEditTest, ThickenModesPutTheThicknessesOnTheirSides) {
  // Modes 0 and 1 use t0 alone, above or below the sheet; their t1 of 5 is there to show that it
  // is ignored. Mode 2 uses both, t0 upwards and t1 downwards, so 2 and 5 give z from -5 to 2.
  struct Row {
    int mode;
    double t0, t1, zLow, zHigh;
  } rows[] = {{0, 2, 5, 0, 2}, {1, 2, 5, -2, 0}, {2, 2, 5, -5, 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    gcBody_w* sheet = plate();
    double t[2] = {row.t0, row.t1};
    utStatus_c status;
    gcBody_w* solid = gcBody_w::makeThicken(sheet, t, row.mode, 0, 0, 0, &status);
    ASSERT_NE(solid, nullptr);
    EXPECT_TRUE(status.isEmpty());
    EXPECT_NE(solid, sheet);  // a copy was thickened
    EXPECT_TRUE(sheet->isSheet());
    EXPECT_TRUE(solid->isSolid());
    std::vector<double> b = bodyBox(solid);
    EXPECT_NEAR(b[2], row.zLow, 1e-7);
    EXPECT_NEAR(b[5], row.zHigh, 1e-7);
    // The sheet's area of 24 times the height gives the volume, for mode 2 24 * 7 = 168. The
    // tolerance is relative to that largest case.
    EXPECT_NEAR(volumeOf(solid), 24.0 * (row.zHigh - row.zLow), 1e-9 * 24 * 7);
    EXPECT_EQ(faultOf(solid), 0);
    // Sheet and solid are separate bodies, so each round has to destroy both.
    solid->destroy(0);
    sheet->destroy(0);
  }
}

TEST_F(BodyLocalEditTest, ThickenHandsEdgeIdsToTheSideFaces) {
  gcBody_w* sheet = plate();
  std::vector<int> edges = edgesOf(sheet);
  ASSERT_EQ(edges.size(), 4u);
  for (std::size_t i = 0; i < edges.size(); ++i)
    gc_wrap<gcEdge_w>(edges[i])->assignId(static_cast<unsigned long>(41 + i));
  double t[2] = {1, 0};
  // Unlike makeThicken, this call edits the sheet it is given and returns it. The edge tags
  // collected above are used again below, so the edges must live through the edit.
  ASSERT_EQ(gc_thickenSheet(sheet, t, 0, 0, 1, 0, nullptr), sheet);
  // Each side face carries the id of the edge it rose from, and lies along it.
  int labelled = 0;
  for (int f : facesOf(sheet)) {
    std::vector<gcAttrib_w*> ids =
        attribtest::onEntity(gc_wrap<gcTopEnt_w>(f), gcFaceIdAttrib_w::fromEdgeId_ad);
    // The two large faces rose from no edge and carry no such id. Skipping them leaves the four
    // side faces.
    if (ids.empty()) continue;
    ++labelled;
    // The id is stored as the pointer value itself, so it is converted back to an integer and must
    // never be dereferenced.
    const auto id = reinterpret_cast<std::uintptr_t>(
        static_cast<gcPointerAttrib_w*>(ids[0])->getPointer());
    // These are assertions because the id indexes the edge list next: 41 maps to edges[0] and 44
    // to edges[3], and anything else would read outside it.
    ASSERT_GE(id, 41u);
    ASSERT_LE(id, 44u);
    std::vector<double> eb = boxOf(edges[id - 41]), fb = boxOf(f);
    // Only x and y are compared (indices 0, 1, 3 and 4). In z the side face extends over the
    // thickness while the edge stays at one height, so those would differ.
    EXPECT_NEAR(eb[0], fb[0], 1e-7);
    EXPECT_NEAR(eb[1], fb[1], 1e-7);
    EXPECT_NEAR(eb[3], fb[3], 1e-7);
    EXPECT_NEAR(eb[4], fb[4], 1e-7);
  }
  EXPECT_EQ(labelled, 4);
}

TEST_F(BodyLocalEditTest, ThickenAndOffsetFailuresReport10929AndLoseNothing) {
  gcBody_w* solid = box(2, 2, 2);
  double t[2] = {1, 1};
  utStatus_c status;
  // A solid is no sheet, so it cannot be thickened. The call returns null and explains itself
  // through the status.
  EXPECT_EQ(gcBody_w::makeThicken(solid, t, 0, 0, 0, 0, &status), nullptr);
  EXPECT_EQ(status.getMsgId(), 10929u);
  EXPECT_EQ(status.getSeverity(), utSeverityFailure);
  EXPECT_EQ(gc_thickenSheet(nullptr, t, 0, 0, 0, 0, &status), nullptr);
  // The status still holds 10929 from thickening. Without this reset the check after the offset
  // could pass on the old message.
  status = utStatus_c();
  // An inward offset of 1.5 takes 3 off a side of 2, so no box would remain.
  EXPECT_EQ(gcBody_w::makeOffset(solid, 1.5, 1, 0, &status), nullptr);  // swallows the box
  EXPECT_EQ(status.getMsgId(), 10929u);
  // The volume is still 2 * 2 * 2 = 8 after both refusals, so neither call altered its input.
  EXPECT_NEAR(volumeOf(solid), 8.0, 1e-9);
  EXPECT_EQ(gc_offsetBody(nullptr, 1.0, 0, 0, &status), nullptr);
}

TEST_F(BodyLocalEditTest, OffsetSideOneOffsetsInwards) {
  // Offsetting by 1 changes each dimension by 2. Outwards 10 x 20 x 30 becomes 12 x 22 x 32,
  // inwards 8 x 18 x 28. Side 7 acts like side 0, and a negative distance with side 1 turns the
  // offset outwards again.
  struct Row {
    double distance;
    int side;
    double volume;
  } rows[] = {{1, 0, 12.0 * 22 * 32}, {1, 1, 8.0 * 18 * 28}, {1, 7, 12.0 * 22 * 32},
              {-1, 1, 12.0 * 22 * 32}};
  for (const Row& row : rows) {
    gcBody_w* body = box(10, 20, 30);
    utStatus_c status;
    gcBody_w* offset = gcBody_w::makeOffset(body, row.distance, row.side, 0, &status);
    ASSERT_NE(offset, nullptr);
    EXPECT_NEAR(volumeOf(offset), row.volume, 1e-9 * row.volume);
    // makeOffset works on a copy, so the body passed in keeps its volume of 6000.
    EXPECT_NEAR(volumeOf(body), 6000.0, 1e-9 * 6000);
    EXPECT_EQ(faultOf(offset), 0);
  }
}

TEST_F(BodyLocalEditTest, DeletingABossFaceSetHealsToThePlainBlock) {
  // Option 7 is no option: it deletes as 0 does.
  for (int option : {0, 1, 2, 7}) {
    SCOPED_TRACE(option);
    // A successful deletion changes the block, so each option gets a fresh one.
    gcBody_w* block = blockWithBoss();
    gcEntityList_c boss;
    bossFacesInto(block, &boss);
    ASSERT_EQ(boss.count(), 2);
    // The starting value of -1 must still be there afterwards: a successful deletion leaves the
    // failure code unwritten.
    int failure = -1;
    gcEntityList_c pieces;
    ASSERT_EQ(block->deleteFaces(&boss, static_cast<gcBody_w::gcBodyMendOption>(option),
                                 &failure, &pieces),
              1);
    EXPECT_EQ(failure, -1);
    // The list receives the resulting bodies. Healing keeps the block in one piece, so it holds
    // just the block itself and not a copy.
    ASSERT_EQ(pieces.count(), 1);
    EXPECT_EQ(pieces.getAt(0), block);
    EXPECT_NEAR(volumeOf(block), 1000.0, 1e-9 * 1000);
    EXPECT_EQ(block->getNumberFaces(), 6);
    EXPECT_EQ(faultOf(block), 0);
  }
}

TEST_F(BodyLocalEditTest, DeleteFacesHandsTheKernelsFailureOut) {
  gcBody_w* block = box(10, 10, 10);
  gcEntityList_c none;
  // Starts at 0 so that the code written by the refused call can be told apart. An empty face list
  // counts as a failure here.
  int failure = 0;
  EXPECT_EQ(block->deleteFaces(&none, gcBody_w::gcBodyMendHeal, &failure, nullptr), 0);
  EXPECT_NE(failure, 0);
  EXPECT_EQ(block->getNumberFaces(), 6);
}

TEST_F(BodyLocalEditTest, DeleteFaces2HealsForItsTwoOptionsOnly) {
  for (int option : {0, 1}) {
    gcBody_w* block = blockWithBoss();
    gcEntityList_c boss;
    bossFacesInto(block, &boss);
    EXPECT_EQ(block->deleteFaces2(&boss, static_cast<gcBody_w::gcBodyMendOption>(option)), 1);
    EXPECT_NEAR(volumeOf(block), 1000.0, 1e-9 * 1000);
  }
  gcBody_w* block = blockWithBoss();
  gcEntityList_c boss;
  bossFacesInto(block, &boss);
  // deleteFaces2 refuses this option before changing anything: the block keeps its 8 faces, six of
  // its own and two of the boss.
  EXPECT_EQ(block->deleteFaces2(&boss, gcBody_w::gcBodyMendOrOpen), 0);
  EXPECT_EQ(block->getNumberFaces(), 8);
}

TEST_F(BodyLocalEditTest, RemovingNoFacesSucceeds) {
  gcBody_w* block = box(1, 1, 1);
  gcEntityList_c none;
  // An empty list is a success for removefaces, whereas deleteFaces returns 0 for one. Callers
  // cannot swap the two without checking for that.
  EXPECT_EQ(block->removefaces(none), 1);
  EXPECT_EQ(block->getNumberFaces(), 6);
}

TEST_F(BodyLocalEditTest, CombineKeepsBothBodiesFaces) {
  gcBody_w* a = box(1, 1, 1);
  gcBody_w* b = box(2, 2, 2, 10, 0, 0);
  // The face tags are read before combining because b no longer exists afterwards.
  std::vector<int> fa = facesOf(a), fb = facesOf(b);
  EXPECT_EQ(a->combine(b), 1);
  // The argument is used up by a successful combine, so the caller must not touch or destroy b
  // again. Its faces move over with their tags unchanged, which the search below confirms.
  EXPECT_FALSE(alive(b));
  std::vector<int> faces = facesOf(a);
  EXPECT_EQ(faces.size(), 12u);
  for (int f : fb) EXPECT_TRUE(std::find(faces.begin(), faces.end(), f) != faces.end());
  // The boxes lie apart, so nothing overlaps and the volumes simply add: 1 + 8 = 9.
  EXPECT_NEAR(volumeOf(a), 9.0, 1e-9);
  EXPECT_EQ(a->combine(nullptr), 0);
}

TEST_F(BodyLocalEditTest, StretchDoublesTheExtentAlongTheFramesX) {
  gcBody_w* b = box(2, 4, 6);  // x in [-1, 1]
  // The first factor acts along the frame's x and the next two along y and z. The stretch is about
  // the frame's origin, so x from -1 to 1 becomes -2 to 2 and the volume goes from 48 to 96.
  double scales[4] = {2, 1, 1, 1};
  EXPECT_EQ(b->applyNonUniformStretch(mgXform_c(), scales, 1e-6), 1);
  std::vector<double> bb = bodyBox(b);
  // The rebuilt B-spline geometry's box carries its tolerance.
  EXPECT_NEAR(bb[0], -2.0, 1e-6);
  EXPECT_NEAR(bb[3], 2.0, 1e-6);
  EXPECT_NEAR(bb[4] - bb[1], 4.0, 1e-6);
  EXPECT_NEAR(volumeOf(b), 96.0, 1e-6);
}

TEST_F(BodyLocalEditTest, ImprintedPlaneSplitsFacesIntoPiecesThatAddUp) {
  gcBody_w* b = box(10, 20, 30);
  gcPlane_w* cut = gcPlane_w::make(mgPoint_c(0, 0, 12), mgUnitVector_c(0, 0, 1));
  ASSERT_NE(cut, nullptr);
  int n = 0;
  gcEntityList_c edges;
  ASSERT_EQ(b->imprintPlane(cut, 1e-6, &n, &edges), 1);
  // The plane z = 12 crosses the four walls and misses top and bottom. That gives four new edges
  // and splits four faces in two, so 6 faces become 10.
  EXPECT_EQ(n, 4);
  EXPECT_EQ(edges.count(), 4);
  EXPECT_EQ(b->getNumberFaces(), 10);
  // Imprinting only divides faces. Their areas must still add up to 2 * (200 + 300 + 600) = 2200,
  // which would fail if a piece were lost or counted twice.
  double total = 0;
  for (int f : facesOf(b)) total += areaOf(f);
  EXPECT_NEAR(total, 2 * (10 * 20 + 10 * 30 + 20 * 30), 1e-6);
  EXPECT_NEAR(volumeOf(b), 6000, 1e-6);
  EXPECT_EQ(faultOf(b), 0);
  gcPlane_w* away = gcPlane_w::make(mgPoint_c(0, 0, 50), mgUnitVector_c(0, 0, 1));
  // The box ends at z = 30, so a plane at 50 meets nothing and the call returns 0. The edge list
  // may be null.
  EXPECT_EQ(b->imprintPlane(away, 1e-6, &n, nullptr), 0);
}

TEST_F(BodyLocalEditTest, ImprintedBodyGivesPairedEdges) {
  gcBody_w* target = box(10, 10, 10);
  // The tool spans z from 5 to 15, so only its side crosses the block's surface, in a circle on
  // the top face at z = 10.
  gcBody_w* tool = cylinder(2, 10, 0, 0, 5);
  int count = 0;
  gcEntityList_c onTool, onTarget;
  ASSERT_EQ(target->imprintAbody(tool, count, onTool, onTarget), 1);
  ASSERT_GE(count, 1);
  // The two lists run in parallel: entry i on the tool and entry i on the target are the same
  // curve in space, so their boxes must agree.
  for (int i = 0; i < count; ++i) {
    std::vector<double> a = boxOf(gc_tagOf(onTool.getAt(i)));
    std::vector<double> c = boxOf(gc_tagOf(onTarget.getAt(i)));
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(a[k], c[k], 1e-6);
  }
  // The circle divides the top into a disc and the part around it, making 7 faces of 6.
  EXPECT_EQ(target->getNumberFaces(), 7);
  EXPECT_EQ(faultOf(target), 0);
}

TEST_F(BodyLocalEditTest, NeutralSheetOfAWallAndItsRefusals) {
  gcBody_w* b = box(10, 20, 30);
  gcFace_w* bottom = faceAtHeight(b, 0);
  gcFace_w* top = faceAtHeight(b, 30);
  utStatus_c status;
  gcBody_w* mid = bottom->getNeutralSheet(top, 0.0, &status);
  ASSERT_NE(mid, nullptr);
  EXPECT_TRUE(status.isEmpty());
  // The sheet lies halfway between the faces at z = 0 and z = 30.
  EXPECT_NEAR(bodyBox(mid)[2], 15.0, 1e-9);

  // Faces of two bodies are reported, and the sheet is made all the same.
  gcBody_w* other = box(10, 20, 30, 0, 0, 40);
  gcFace_w* farTop = faceAtHeight(other, 70);
  gcBody_w* across = bottom->getNeutralSheet(farTop, 0.0, &status);
  EXPECT_NE(across, nullptr);
  // A message in the status does not by itself mean that no sheet was made. Callers have to look
  // at the returned pointer as well.
  EXPECT_EQ(status.getMsgId(), 11239u);

  // Faces at right angles have no neutral sheet.
  gcFace_w* side = nullptr;
  // Any wall will do: walls are 30 high, while the top and bottom have no height.
  for (int f : facesOf(b))
    if (boxOf(f)[5] - boxOf(f)[2] > 1) side = gc_wrap<gcFace_w>(f);
  // Clears the 11239 left by the previous call, so that the number checked next belongs to this
  // refusal.
  status = utStatus_c();
  EXPECT_EQ(bottom->getNeutralSheet(side, 0.0, &status), nullptr);
  EXPECT_EQ(status.getMsgId(), 11243u);
  EXPECT_EQ(status.getSeverity(), utSeverityFailure);
}

TEST_F(BodyLocalEditTest, NeutralSurfacesOfGroupsAreRefused) {
  gcBody_w* b = box(10, 20, 30);
  gcEntityList_c aSide, bSide, aGroups, bGroups, sheets, faces, t1, t2;
  aSide.add(faceAtHeight(b, 0));
  bSide.add(faceAtHeight(b, 30));
  // A group is passed as the address of a list's array, cast to fit an entity list. The entries of
  // aGroups and bGroups are therefore not entities, and the lists they point into must outlive the
  // calls.
  aGroups.add(reinterpret_cast<gcTopEnt_w*>(aSide.list()));
  bGroups.add(reinterpret_cast<gcTopEnt_w*>(bSide.list()));
  utStatus_c s = b->generateNeutralSurface(&aGroups, &bGroups, 0.0, &sheets, &faces, &t1, &t2);
  EXPECT_EQ(s.getMsgId(), 11243u);
  EXPECT_EQ(sheets.count(), 0);
  gcEntityList_c empty;
  EXPECT_EQ(b->generateNeutralSurface(&empty, &empty, 0, &sheets, &faces, &t1, &t2).getMsgId(),
            11243u);
  // Now 101 groups face a single one. Uneven and large inputs are refused with the same number as
  // the matched pair and the empty lists.
  for (int i = 0; i < 100; ++i) aGroups.add(reinterpret_cast<gcTopEnt_w*>(aSide.list()));
  EXPECT_EQ(b->generateNeutralSurface(&aGroups, &bGroups, 0, &sheets, &faces, &t1, &t2).getMsgId(),
            11243u);
  EXPECT_TRUE(gcBody_w::makeNeutralSurface(1.0, &sheets).isEmpty());
}

TEST_F(BodyLocalEditTest, ScaledToleranceFollowsTheFacesLeastSide) {
  gcBody_w* plateBody = box(10, 20, 30);
  gcFace_w* bottom = faceAtHeight(plateBody, 0);  // 10 x 20 x 0
  EXPECT_NEAR(bottom->getScaledTolerance(0), 3e-5, 1e-15);
  gcBody_w* tiny = box(0.001, 0.002, 0.003);
  gcFace_w* tinyBottom = faceAtHeight(tiny, 0);  // least side 0.001
  // The same small face gives 1e-6 for an argument of 1e-4 and 2e-7 for 3e-6, so the result
  // depends on the argument as well as on the face's size.
  EXPECT_NEAR(tinyBottom->getScaledTolerance(1e-4), 1e-6, 1e-15);
  EXPECT_NEAR(tinyBottom->getScaledTolerance(3e-6), 2e-7, 1e-15);
  double extent = -1;
  // The face's box measures 10 x 20 x 0. The flat direction is passed over, so the least extent is
  // 10 and not 0.
  EXPECT_EQ(bottom->getMinBoxExtent(&extent), 1);
  EXPECT_NEAR(extent, 10.0, 1e-9);
}

TEST_F(BodyLocalEditTest, ImprintedCircleCutsADiscOutOfTheTopFace) {
  gcBody_w* b = box(10, 20, 30);
  const double centre[3] = {0, 0, 30}, normal[3] = {0, 0, 1}, r = 2;
  int circle = 0, ifail = -1;
  CRCICU(centre, normal, &r, &circle, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  gcEntityList_c edges, faces;
  int faceCount = -1;
  EXPECT_EQ(b->imprintCurve(gc_wrap<gcCurve_w>(circle), &edges, &faceCount, &faces), 1);
  // A full circle is one closed edge, and it turns the top face into two, hence 7 faces.
  EXPECT_EQ(edges.count(), 1);
  ASSERT_EQ(faceCount, 1);
  // The reported face is the disc inside the circle, with area 4 pi, and not the remainder of the
  // top, which would be 200 - 4 pi.
  EXPECT_NEAR(areaOf(gc_tagOf(faces.getAt(0))), kPi * 4, 1e-6);
  EXPECT_EQ(b->getNumberFaces(), 7);
  EXPECT_NEAR(volumeOf(b), 6000, 1e-6);
  // A circle off every face imprints nothing.
  const double away[3] = {0, 0, 31};
  CRCICU(away, normal, &r, &circle, &ifail);
  // Both lists may be null. The count is still written, replacing the 1 from the first imprint
  // with 0.
  EXPECT_EQ(b->imprintCurve(gc_wrap<gcCurve_w>(circle), nullptr, &faceCount, nullptr), 0);
  EXPECT_EQ(faceCount, 0);
  EXPECT_EQ(b->getNumberFaces(), 7);
}

TEST_F(BodyLocalEditTest, BodiesFromFacesAreSewnCopies) {
  gcBody_w* source = box(2, 3, 4);
  gcEntityList_c faces;
  for (int f : facesOf(source)) faces.add(gc_wrap<gcTopEnt_w>(f));
  gcBody_w* solid = gcBody_w::createBodyFromFaces(&faces, nullptr, 1, 0);
  ASSERT_NE(solid, nullptr);
  EXPECT_NE(solid, source);
  EXPECT_TRUE(solid->isSolid());
  EXPECT_NEAR(volumeOf(solid), 24.0, 1e-9);
  EXPECT_EQ(faultOf(solid), 0);
  EXPECT_EQ(source->getNumberFaces(), 6);  // the faces stay where they were
  // The same six faces now give a sheet, although they close up, because the last two arguments
  // are 0 and 1 instead of 1 and 0.
  gcBody_w* sheet = gcBody_w::createBodyFromFaces(&faces, nullptr, 0, 1);
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->isSheet());

  // Two separate boxes make two bodies: a failure without an others list.
  gcBody_w* second = box(1, 1, 1, 10, 0, 0);
  for (int f : facesOf(second)) faces.add(gc_wrap<gcTopEnt_w>(f));
  EXPECT_EQ(gcBody_w::createBodyFromFaces(&faces, nullptr, 1, 0), nullptr);
  gcEntityList_c others;
  gcBody_w* first = gcBody_w::createBodyFromFaces(&faces, &others, 1, 0);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(others.count(), 2);
  // The others list holds both bodies, including the one returned. A caller that handles the
  // result and then walks the list would meet the first body twice.
  EXPECT_EQ(others.getAt(0), first);
  // Which box comes first is not fixed, so only the sum is checked: 24 + 1 = 25.
  double total = volumeOf(static_cast<gcBody_w*>(others.getAt(0))) +
                 volumeOf(static_cast<gcBody_w*>(others.getAt(1)));
  EXPECT_NEAR(total, 25.0, 1e-9);

  // An open set of faces makes no solid.
  gcEntityList_c open;
  open.add(gc_wrap<gcTopEnt_w>(facesOf(source)[0]));
  EXPECT_EQ(gcBody_w::createBodyFromFaces(&open, nullptr, 1, 0), nullptr);
  // The single face that could not become a solid is accepted as a general body. An empty list is
  // still refused.
  gcBody_w* general = gcBody_w::createGeneralBodyFromFaces(&open);
  ASSERT_NE(general, nullptr);
  EXPECT_TRUE(general->isGeneral());
  gcEntityList_c none;
  EXPECT_EQ(gcBody_w::createGeneralBodyFromFaces(&none), nullptr);
}

TEST_F(BodyLocalEditTest, LaminaEdgesOfASheetFormOneGroup) {
  gcBody_w* sheet = plate();
  int count = -1;
  suPtrArray groups;
  sheet->findLaminaEdges(&count, &groups);
  ASSERT_EQ(count, 1);
  ASSERT_EQ(groups.GetSize(), 1);
  auto* group = static_cast<gcEntityList_c*>(groups[0]);
  // The plate's four border edges form one closed loop, so they come back as a single group.
  EXPECT_EQ(group->count(), 4);
  // The group belongs to the caller and is released with delete[], so it has to come from an array
  // allocation.
  delete[] group;
  gcBody_w* solid = box(1, 1, 1);
  solid->findLaminaEdges(&count, &groups);
  // In a closed box each edge lies between two faces, so there is no open edge to report.
  EXPECT_EQ(count, 0);
  EXPECT_EQ(solid->mend(0), 1);
  EXPECT_NEAR(volumeOf(solid), 1.0, 1e-9);
}

TEST_F(BodyLocalEditTest, CurvesProjectedDownImprintOnTopAndBottom) {
  gcBody_w* b = box(10, 20, 30);
  const double centre[3] = {0, 0, 50}, normal[3] = {0, 0, 1}, r = 2;
  int circle = 0, ifail = -1;
  CRCICU(centre, normal, &r, &circle, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  gcCurve_w* curves[1] = {gc_wrap<gcCurve_w>(circle)};
  mgUnitVector_c down(0, 0, -1);
  gcEdge_w** edges = nullptr;
  // The circle floats at z = 50 above the box. Projected along -z it passes through the whole body
  // and marks the top at 30 as well as the bottom at 0.
  const int n = b->imprintCurves(1, curves, down, &edges);
  ASSERT_EQ(n, 2);  // the top face and the bottom face
  ASSERT_NE(edges, nullptr);
  // The order of the two edges is not fixed, so the heights are compared as a minimum and a
  // maximum.
  const double heights[2] = {boxOf(gc_tagOf(edges[0]))[2], boxOf(gc_tagOf(edges[1]))[2]};
  EXPECT_NEAR(std::min(heights[0], heights[1]), 0.0, 1e-6);
  EXPECT_NEAR(std::max(heights[0], heights[1]), 30.0, 1e-6);
  // The array is kernel memory handed to the caller. Freeing it leaves the edges themselves in the
  // body.
  PK_MEMORY_free(edges);
  EXPECT_EQ(b->getNumberFaces(), 8);
  EXPECT_NEAR(volumeOf(b), 6000, 1e-6);
  mgUnitVector_c sideways(1, 0, 0);
  CRCICU(centre, normal, &r, &circle, &ifail);
  curves[0] = gc_wrap<gcCurve_w>(circle);
  // Moved along x, the circle stays at z = 50 and never meets the box. The variable edges still
  // holds the freed address here, so the call must set it to null even when it finds nothing.
  EXPECT_EQ(b->imprintCurves(1, curves, sideways, &edges), 0);
  EXPECT_EQ(edges, nullptr);
}

TEST_F(BodyLocalEditTest, PartingLineSplitsACylinderIntoHalvesFacingEachWay) {
  gcBody_w* c = cylinder(2, 5);
  gcFace_w* side = nullptr;
  for (int f : facesOf(c)) {
    // The cylinder's side is recognised by its surface class, since the two end faces are planar.
    int cls = 0;
    PK_FACE_ask_surf_class(f, &cls);
    if (cls == PK_CLASS_cyl) side = gc_wrap<gcFace_w>(f);
  }
  ASSERT_NE(side, nullptr);
  gcFace_w* faces[1] = {side};
  mgUnitVector_c pull(1, 0, 0);
  suPtrArray made, values, edges;
  utStatus_c status;
  gcFace_w::imprintPartingLine(1, faces, pull, 0.0, 0.0, &made, &values, &edges, &status);
  EXPECT_TRUE(status.isEmpty());
  ASSERT_EQ(made.GetSize(), 2);
  ASSERT_EQ(values.GetSize(), 2);
  EXPECT_EQ(edges.GetSize(), 2);
  for (int i = 0; i < 2; ++i) {
    const int face = gc_tagOf(made[i]);
    // The whole side has area 2 pi * 2 * 5 = 20 pi, so each half has 10 pi.
    EXPECT_NEAR(areaOf(face), 10 * kPi, 1e-6);
    // The half facing the pull lies on the positive x side.
    std::vector<double> fb = boxOf(face);
    // The value is an integer kept in a pointer slot: 1 for the half facing the pull, -1 for the
    // other. The low x of the box tells them apart, about 0 for the first and -2 for the second.
    const auto value = reinterpret_cast<std::intptr_t>(values[i]);
    EXPECT_EQ(value, fb[0] > -1e-6 ? 1 : -1);
  }
  for (int i = 0; i < 2; ++i) {
    std::vector<double> eb = boxOf(gc_tagOf(edges[i]));
    EXPECT_NEAR(eb[0], 0.0, 1e-6);  // along x = 0, at y = +-2
    EXPECT_NEAR(std::abs(eb[1]), 2.0, 1e-6);
  }
  EXPECT_NEAR(volumeOf(c), kPi * 4 * 5, 1e-6);

  // Planar faces have no parting line.
  gcBody_w* b = box(1, 1, 1);
  gcFace_w* flat[1] = {gc_wrap<gcFace_w>(facesOf(b)[0])};
  gcFace_w::imprintPartingLine(1, flat, pull, 0.0, 0.0, &made, &values, &edges, &status);
  // The status was empty after the first call, so this number can only come from the planar face.
  EXPECT_EQ(status.getMsgId(), 11083u);
  EXPECT_EQ(status.getSeverity(), utSeverityFailure);
}

TEST_F(BodyLocalEditTest, HoleTakenOutOfASheetFillsItsFace) {
  // A plate with a round hole, then a sheet of a copy of its top face.
  gcBody_w* plateBody = box(10, 10, 1);
  // The cutter runs from z = -1 to 2, past both sides of the plate, so the hole goes right
  // through.
  ASSERT_TRUE(plateBody->subtract(cylinder(2, 3, 0, 0, -1), nullptr, nullptr).isEmpty());
  gcEntityList_c top;
  top.add(faceAtHeight(plateBody, 1));
  gcBody_w* sheet = gcBody_w::createBodyFromFaces(&top, nullptr, 1, 1);
  ASSERT_NE(sheet, nullptr);
  gcFace_w* face = sheet->getFirstFace();
  ASSERT_NEAR(areaOf(gc_tagOf(face)), 100 - 4 * kPi, 1e-6);
  int n = 0;
  int* loops = nullptr;
  ASSERT_EQ(PK_FACE_ask_loops(gc_tagOf(face), &n, &loops), KERR_ok);
  ASSERT_EQ(n, 2);
  gcEntityList_c hole;
  // The face has an outer loop and a hole loop in no fixed order, so the kernel is asked for each
  // loop's type.
  for (int i = 0; i < n; ++i) {
    int type = 0, ifail = -1;
    ENLOTY(&loops[i], &type, &ifail);
    if (type == TOKEN_LOOP_hole) hole.add(gc_wrap<gcTopEnt_w>(loops[i]));
  }
  PK_MEMORY_free(loops);
  ASSERT_EQ(hole.count(), 1);
  gcFace_w* filled = face->creatAcopy_without_loops(hole);
  // Despite the method's name, the face itself is changed and returned.
  ASSERT_EQ(filled, face);
  EXPECT_NEAR(areaOf(gc_tagOf(filled)), 100, 1e-6);
  // The hole's edge has gone with its loop, and the four outer edges remain.
  EXPECT_EQ(edgesOf(sheet).size(), 4u);
  // The outer loop cannot go, nor can a solid's holes.
  gcEntityList_c outer;
  ASSERT_EQ(PK_FACE_ask_loops(gc_tagOf(filled), &n, &loops), KERR_ok);
  // Only one loop is left after the filling, so the first entry must be the outer one.
  outer.add(gc_wrap<gcTopEnt_w>(loops[0]));
  PK_MEMORY_free(loops);
  EXPECT_EQ(filled->creatAcopy_without_loops(outer), nullptr);
  EXPECT_NEAR(areaOf(gc_tagOf(filled)), 100, 1e-6);
}
