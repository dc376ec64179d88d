// The graphics-output receiver: segment streams as the kernel sends them,
// and the sink records they must become.
#include "display/gcGraphicsOutput.h"
#include "display/gcSilhCapture.h"
#include "platform/gcXhatchDef_c.h"
#include "display_test_support.h"
#include "platform/gcBucket_c.h"
#include "session/gcKernelLock.h"

#include <cfloat>
#include <string>

using namespace disptest;

namespace {

enum Call { kOpen, kSeg, kClose };

// One callback call in the making: send() turns these vectors into the counts and pointers that
// the kernel would pass.
struct Seg {
  Call call;
  int type;
  std::vector<int> tags;
  std::vector<double> geom;
  int ngeom;  // -1: the number of doubles
  std::vector<int> words;
};

// The tag names the entity that the records will carry; a word, where given, is the instance whose
// sub-sink receives them.
Seg open(int type, std::vector<int> tags = {}, std::vector<int> words = {}) {
  return {kOpen, type, std::move(tags), {}, 0, std::move(words)};
}
Seg close() { return {kClose, 0, {}, {}, 0, {}}; }
// The second word is the geometry code, here 3001. The fifth carries the tangent mark 1014 in the
// cases below. Hatch lines of type 2008 pass four words of their own, with the status last.
Seg line(int type, mgPoint_c a, mgPoint_c b, std::vector<int> words = {0, 3001, 0, 0, 0}) {
  return {kSeg, type, {}, {a.x(), a.y(), a.z(), b.x(), b.y(), b.z()}, -1, std::move(words)};
}
// The count sent is in points: three points go out as 3 beside nine doubles.
Seg polyline(std::vector<mgPoint_c> pts) {
  Seg s{kSeg, 2006, {}, {}, static_cast<int>(pts.size()), {0, 3006, 0, 0, 0}};
  for (const mgPoint_c& p : pts) s.geom.insert(s.geom.end(), {p.x(), p.y(), p.z()});
  return s;
}
// A full circle about z through the origin.
Seg circle(double r) { return {kSeg, 2006, {}, {0, 0, 0, 0, 0, 1, r}, -1, {0, 3003, 0, 0, 0}}; }
// A quarter arc about z from (r, 0, 0) to (0, r, 0).
Seg arc(double r) {
  // Thirteen doubles: centre, axis, radius, start and end. The full circle stops after the radius
  // and has the code 3003 instead.
  return {kSeg, 2006, {}, {0, 0, 0, 0, 0, 1, r, r, 0, 0, 0, r, 0}, -1, {0, 3002, 0, 0, 0}};
}
// A visibility segment: the codes, their second codes, the section points.
Seg visibility(std::vector<int> codes, std::vector<int> seconds, std::vector<mgPoint_c> pts) {
  // n codes need n + 1 points, because code i covers the stretch from point i to point i + 1. The
  // second codes follow the first ones in the same word array, so two codes make four words.
  Seg s{kSeg, 2023, {}, {}, static_cast<int>(pts.size()), codes};
  s.words.insert(s.words.end(), seconds.begin(), seconds.end());
  for (const mgPoint_c& p : pts) s.geom.insert(s.geom.end(), {p.x(), p.y(), p.z()});
  return s;
}

int send(const Seg& s) {
  const int ntags = static_cast<int>(s.tags.size());
  const int ngeom = s.ngeom < 0 ? static_cast<int>(s.geom.size()) : s.ngeom;
  const int nwords = static_cast<int>(s.words.size());
  // A preset that no test expects back, so a callback that leaves ifail unwritten fails the
  // comparison with 0 or -1011.
  int ifail = 12345;
  auto* f = s.call == kOpen ? gc_GoOpenSegment : s.call == kSeg ? gc_GoSegment : gc_GoCloseSegment;
  f(&s.type, &ntags, s.tags.data(), &ngeom, s.geom.data(), &nwords, s.words.data(), &ifail);
  return ifail;
}

struct Record {
  int kind;
  // -1 stands for a conic, where the comparison asks for more than four points instead of an exact
  // number.
  int points;
  mgPoint_c first, last;
  int polyType = 0;
  bool single = false;
  // It is 10 for the lines drawn on arrival in the cases below. Where visibility splits a line it
  // equals the number of words sent: 4 for two codes, 6 for three.
  int count = 0;  // the last word of a single-line call
};

struct Case {
  const char* name;
  // In mode 1 a segment is drawn as it arrives. In mode 0 it is held until a visibility segment,
  // or the close, decides how it is drawn.
  int lineMode;
  int perspective;
  int tangentEdges;
  std::vector<Seg> stream;
  std::vector<Record> expected;
};

const mgPoint_c O(0, 0, 0), X1(1, 0, 0), X2(2, 0, 0), X3(3, 0, 0), X4(4, 0, 0), Y1(0, 1, 0);

// Example of a split: a line from 0 to 4 with points 0, 1, 3, 4 and codes 1006, 1009, 1006 gives a
// visible piece [0, 1], a hidden one [1, 3] and a visible one [3, 4]. The middle second code 1014
// turns that hidden piece into a hidden tangent edge.
std::vector<Case> cases() {
  // One visibility code draws the held run as a single polyline, so single stays false; two or
  // more cut it into single-line calls. A hidden piece goes to BUCKET_hidden even when its segment
  // is a silhouette, while a visible one keeps the silhouette kind.
  return {
      {"wire line",
       1, 0, 0,
       {open(2006), line(2006, O, X1), close()},
       {{BUCKET_wire, 2, O, X1, 0, true, 10}}},
      {"silhouette line",
       1, 0, 0,
       {open(2007), line(2007, O, X1), close()},
       {{BUCKET_silhouette, 2, O, X1, 0, true, 10}}},
      {"tangent edge with the sink's switch on",
       1, 0, 1,
       {open(2006, {5}), line(2006, O, X1, {0, 3001, 0, 0, 1014}), close()},
       {{BUCKET_tanVisible, 2, O, X1, 0, true, 10}}},
      {"tangent mark ignored with the switch off",
       1, 0, 0,
       {open(2006, {5}), line(2006, O, X1, {0, 3001, 0, 0, 1014}), close()},
       {{BUCKET_wire, 2, O, X1, 0, true, 10}}},
      {"arc becomes a polyline of type 1",
       1, 0, 0,
       {open(2006), arc(1.0), close()},
       {{BUCKET_wire, -1, X1, Y1, 1}}},
      {"full circle in line mode 1: one closed polyline of type 1",
       1, 0, 0,
       {open(2006), circle(2.0), close()},
       {{BUCKET_wire, -1, mgPoint_c(0, 2, 0), mgPoint_c(0, 2, 0), 1}}},
      {"polyline",
       1, 0, 0,
       {open(2006), polyline({O, X1, X2}), close()},
       {{BUCKET_wire, 3, O, X2, 0}}},
      {"polyline of one point in line mode 1",
       1, 0, 0,
       {open(2006), polyline({O}), close()},
       {}},
      {"polyline of one point in line mode 0",
       0, 0, 0,
       {open(2006), polyline({O}), visibility({1006}, {0}, {O, O}), close()},
       {}},
      {"held line drawn visible",
       0, 0, 0,
       {open(2006), line(2006, O, X1), visibility({1006}, {0}, {O, X1}), close()},
       {{BUCKET_wire, 2, O, X1, 0}}},
      {"held line drawn hidden",
       0, 0, 0,
       {open(2006), line(2006, O, X1), visibility({1009}, {0}, {O, X1}), close()},
       {{BUCKET_hidden, 2, O, X1, 0}}},
      {"hidden in perspective, without perspective: dropped",
       0, 0, 0,
       {open(2006), line(2006, O, X1), visibility({1007}, {0}, {O, X1}), close()},
       {}},
      {"hidden in perspective, with perspective",
       0, 1, 0,
       {open(2006), line(2006, O, X1), visibility({1007}, {0}, {O, X1}), close()},
       {{BUCKET_hidden, 2, O, X1, 0}}},
      {"an unlisted code drops the lines",
       0, 0, 0,
       {open(2006), line(2006, O, X1), visibility({1010}, {0}, {O, X1}), close()},
       {}},
      {"silhouette held and drawn visible",
       0, 0, 0,
       {open(2007), line(2007, O, X1), visibility({1006}, {0}, {O, X1}), close()},
       {{BUCKET_silhouette, 2, O, X1, 0}}},
      {"full circle with visibility starts at the visibility point",
       0, 0, 0,
       {open(2006), circle(2.0), visibility({1006}, {0}, {X2, X2}), close()},
       {{BUCKET_wire, -1, X2, X2, 1}}},
      {"full circle hidden",
       0, 0, 0,
       {open(2006), circle(2.0), visibility({1009}, {0}, {X2, X2}), close()},
       {{BUCKET_hidden, -1, X2, X2, 1}}},
      {"visibility without held lines or conic",
       0, 0, 0,
       {open(2006), visibility({1006}, {0}, {O, X1}), close()},
       {}},
      {"change point at a polyline vertex",
       0, 0, 0,
       {open(2006), polyline({O, X1, X2}), visibility({1006, 1009}, {0, 0}, {O, X1, X2}),
        close()},
       {{BUCKET_wire, 2, O, X1, 0, true, 4}, {BUCKET_hidden, 2, X1, X2, 0, true, 4}}},
      {"change points inside a line, tangent second code",
       0, 0, 0,
       {open(2006), line(2006, O, X4),
        visibility({1006, 1009, 1006}, {0, 1014, 0}, {O, X1, X3, X4}), close()},
       {{BUCKET_wire, 2, O, X1, 0, true, 6},
        {BUCKET_tanHidden, 2, X1, X3, 0, true, 6},
        {BUCKET_wire, 2, X3, X4, 0, true, 6}}},
      {"silhouette split in two",
       0, 0, 0,
       {open(2007), line(2007, O, X2), visibility({1009, 1006}, {0, 0}, {O, X1, X2}), close()},
       {{BUCKET_hidden, 2, O, X1, 0, true, 4}, {BUCKET_silhouette, 2, X1, X2, 0, true, 4}}},
      {"close draws held lines as visible",
       0, 0, 0,
       {open(2006), line(2006, O, X1), close()},
       {{BUCKET_wire, 2, O, X1, 0}}},
      {"hatch line drawn with status 1006",
       1, 0, 0,
       {open(2008, {3}), line(2008, O, X1, {0, 0, 0, 1006}), line(2008, X1, X2, {0, 0, 0, 1011}),
        close()},
       {{BUCKET_hatch, 2, O, X1, 0, true, 10}}},
  };
}

// An ASSERT here returns from this helper alone, so the calling loop still goes on to its next
// case.
void expectRecords(const gcBucket_c& sink, const std::vector<Record>& expected) {
  const std::vector<gcBucketPoly_c>& got = sink.records();
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE("record " + std::to_string(i));
    const Record& e = expected[i];
    const gcBucketPoly_c& r = got[i];
    EXPECT_EQ(r.kind, e.kind);
    if (e.points >= 0)
      EXPECT_EQ(static_cast<int>(r.points.size()), e.points);
    else
      EXPECT_GT(r.points.size(), 4u);
    ASSERT_FALSE(r.points.empty());
    // Checking both ends in order also fixes the direction of the polyline, which a reversed one
    // would fail.
    EXPECT_LT(r.points.front().distance(e.first), 1e-9);
    EXPECT_LT(r.points.back().distance(e.last), 1e-9);
    EXPECT_EQ(r.polyType, e.polyType);
    // Type 1 marks polylines that come from a circle or an arc, and those must carry their arc
    // data too.
    EXPECT_EQ(r.hasArc, e.polyType == 1);
    EXPECT_EQ(r.single, e.single);
    if (e.single) {
      EXPECT_EQ(r.count, e.count);
    }
  }
}

class GraphicsOutputTest : public DisplayTest {};

}  // namespace

TEST_F(GraphicsOutputTest, SegmentStreams_BecomeTheirSinkRecords) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    gcBucket_c sink;
    sink.perspective = c.perspective;
    sink.tangentEdges = c.tangentEdges;
    gc_setCurrentBucket(&sink);
    gc_SetGoLineMode(c.lineMode);
    // Segments that end up drawing nothing, such as a one-point polyline, still have to report 0.
    for (const Seg& s : c.stream) EXPECT_EQ(send(s), 0);
    expectRecords(sink, c.expected);
    // Held lines must be used up or thrown away by the end of each stream, also when a code such
    // as 1010 drops them; otherwise they would be drawn with a later segment.
    EXPECT_TRUE(sink.heldLines().empty());
    // The sink dies with this pass of the loop, so the global pointer to it is cleared first.
    gc_setCurrentBucket(nullptr);
  }
  // Owner 0 means that the callbacks gave the kernel lock back on the paths that drop segments as
  // well as on those that draw.
  EXPECT_EQ(gc_kernelLock.getOwner(), 0u);
}

TEST_F(GraphicsOutputTest, ArcData_HoldsCentreStartEndAndAxis) {
  gcBucket_c sink;
  gc_setCurrentBucket(&sink);
  // Mode 1 gives the records without a visibility segment, and lets the circle choose its own
  // starting point.
  gc_SetGoLineMode(1);
  send(open(2006));
  send(arc(1.0));
  send(circle(2.0));
  send(close());
  ASSERT_EQ(sink.records().size(), 2u);
  // Four triples in the order centre, start, end, axis. The quarter arc runs from (1, 0, 0) to (0,
  // 1, 0) about z.
  const double arcExpected[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  // A full circle has the same start and end. In line mode 1 that point is (0, r, 0), here (0, 2,
  // 0), not a point on the x axis.
  const double circleExpected[12] = {0, 0, 0, 0, 2, 0, 0, 2, 0, 0, 0, 1};
  for (int i = 0; i < 12; ++i) {
    EXPECT_NEAR(sink.records()[0].arcData[i], arcExpected[i], 1e-12) << i;
    EXPECT_NEAR(sink.records()[1].arcData[i], circleExpected[i], 1e-12) << i;
  }
  // Every point of the arc's polyline lies on the arc.
  for (const mgPoint_c& p : sink.records()[0].points) EXPECT_NEAR(p.distance(O), 1.0, 1e-12);
}

TEST_F(GraphicsOutputTest, HatchOnly_DropsEdgesButKeepsHatchLines) {
  gcBucket_c sink;
  gc_setCurrentBucket(&sink);
  gc_SetGoLineMode(1);
  gc_GoHatchOnlyOn();
  send(open(2006, {4}));
  send(line(2006, O, X1));
  send(close());
  send(open(2008, {3}));
  // 1008 is the second status that draws a hatch line, next to the 1006 of the stream cases.
  send(line(2008, O, X1, {0, 0, 0, 1008}));
  send(close());
  // Switched off before the first ASSERT, which would leave the test early if it failed.
  gc_GoHatchOnlyOff();
  ASSERT_EQ(sink.records().size(), 1u);
  EXPECT_EQ(sink.records()[0].kind, BUCKET_hatch);
  // The entity is the tag given when the hatch segment was opened, not the edge's 4.
  EXPECT_EQ(sink.records()[0].entity, 3);
}

TEST_F(GraphicsOutputTest, InstanceWord_RoutesToTheInstancesSubSink) {
  gcBucket_c sink;
  gc_setCurrentBucket(&sink);
  gc_SetGoLineMode(1);
  // The word 2 selects the instance at the open, so the line that follows needs no mark of its
  // own.
  send(open(2006, {4}, {2}));
  send(line(2006, O, X1));
  send(close());
  // The request's own sink must stay empty: the line is moved to the sub-sink, not copied there.
  EXPECT_TRUE(sink.records().empty());
  EXPECT_EQ(sink.getInstanceBucket(2)->records().size(), 1u);
  // Without a request sink an instance selects nothing, and nothing is drawn.
  gc_setCurrentBucket(nullptr);
  gc_selectInstanceBucket(2);
  EXPECT_EQ(gc_getCurrentBucket(), nullptr);
  // There is no result to compare; the call just has to return with no sink to write to.
  send(line(2006, O, X1));
}

TEST_F(GraphicsOutputTest, OpenSegment_AcceptsTheSixTypesAndRefusesOthers) {
  for (int type : {2003, 2006, 2007, 2008, 2012, 2017}) EXPECT_EQ(send(open(type)), 0) << type;
  // 2016, 2022 and 2023 are types that the segment callback receives, but they cannot open a
  // segment.
  for (int type : {0, 2016, 2022, 2023, -1}) EXPECT_EQ(send(open(type)), -1011) << type;
  EXPECT_EQ(gc_kernelLock.getOwner(), 0u);
}

TEST_F(GraphicsOutputTest, MangledFacet_FailsAndOtherTypesPass) {
  // With no words and no geometry these types must be passed over without reading the empty
  // arrays. Even the unknown 9999 reports 0, whereas the open callback refuses types outside its
  // list.
  for (int type : {2006, 2007, 2008, 2012, 2018, 2023, 9999})
    EXPECT_EQ(send({kSeg, type, {}, {}, 0, {}}), 0) << type;
  EXPECT_EQ(send({kSeg, 2022, {}, {}, 0, {}}), -1011);
  int n = 0, ifail = 12345;
  for (auto* callback : {gc_GoPixels, gc_GoOpenPixels, gc_GoClosePixels}) {
    // Set again for each callback, or the 0 left by the one before would hide a missing write.
    ifail = 12345;
    callback(&n, &n, &n, nullptr, &ifail);
    EXPECT_EQ(ifail, 0);
  }
  EXPECT_EQ(gc_kernelLock.getOwner(), 0u);
}

TEST_F(GraphicsOutputTest, UnpackFacets_SplitsEachCodesGroups) {
  // The position in this list tells the layout: the four entries stand for 1, 2, 3 and 5 groups
  // per vertex.
  const int codes[4] = {3007, 3008, 3016, 3019};
  struct Row {
    int code, groups;
  } rows[] = {{3007, 1}, {3008, 2}, {3016, 3}, {3019, 5}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    // Two vertices; group g holds the values 10 g + vertex.
    std::vector<double> geom;
    // Groups follow one another, each with all its vertices: group 2, vertex 1 is (21, 1e-40, -1).
    // The total passed on is in triples, 2 * groups, so the routine has to divide it by the group
    // count to find the two vertices.
    for (int g = 0; g < r.groups; ++g)
      for (int v = 0; v < 2; ++v) geom.insert(geom.end(), {10.0 * g + v, 1e-40, -1.0});
    std::vector<float> pos, nor;
    std::vector<double> par;
    EXPECT_EQ(gc_GoUnpackFacets(geom.data(), 2 * r.groups, r.code, codes, &pos, &nor, &par),
              r.groups);
    // 1e-40 lies below the smallest normal float, about 1.18e-38, and must come out as an exact 0
    // in the float arrays.
    EXPECT_EQ(pos, (std::vector<float>{0, 0, -1, 1, 0, -1}));
    // A layout without normals leaves the array empty rather than filled with zeros.
    EXPECT_EQ(nor, r.groups >= 2 ? (std::vector<float>{10, 0, -1, 11, 0, -1}) : std::vector<float>{});
    // Parameters stay doubles, so 1e-40 survives, and just two of the three values of each triple
    // are kept. With five groups the last two are counted in the result but written to none of the
    // arrays.
    EXPECT_EQ(par, r.groups >= 3 ? (std::vector<double>{20, 1e-40, 21, 1e-40}) : std::vector<double>{});
  }
  std::vector<float> pos;
  // A code outside the list comes back as the result itself, which is how a caller tells it from a
  // group count.
  EXPECT_EQ(gc_GoUnpackFacets(nullptr, 0, 3011, codes, &pos, nullptr, nullptr), 3011);
}

TEST_F(GraphicsOutputTest, FacetsAndStrips_FillTheFacesContainerOnlyWhenTheirDataAgrees) {
  gcFacetRecords_c records(1);
  const int face = 77;
  // The map leads from the face's pointer to its container. Tag 77 serves purely as a key here; no
  // such face is created.
  records.addRecord(nullptr)->faceMap->SetAt(gc_wrap<void>(face), &records.containers()[0]);
  // The receiver finds the container through the store, so the records have to be registered
  // before the first facet is sent.
  gcTessellationStore_c::instance().setBuilding(&records);
  // Builds geometry that agrees with the given vertices and groups, so a mismatch can come from
  // the words alone. The count sent is in triples: 3 vertices in 3 groups make 9.
  auto facet = [&](int type, std::vector<int> words, int vertices, int groups) {
    std::vector<double> geom(static_cast<std::size_t>(3 * vertices * groups), 0.5);
    return send({kSeg, type, {face}, geom, vertices * groups, std::move(words)});
  };
  EXPECT_EQ(facet(2016, {0, 3016}, 3, 3), 0);
  // A strip has a third word, its length, which must match the geometry: 5 vertices in 2 groups
  // are 10 triples.
  EXPECT_EQ(facet(2024, {0, 3012, 5}, 5, 2), 0);
  // Refused: a code outside the four, a strip whose length disagrees with
  // its data, a strip of two points, a facet without its face.
  EXPECT_EQ(facet(2016, {0, 3011}, 3, 1), -1011);
  // The words claim 6 points where the single group holds 5.
  EXPECT_EQ(facet(2024, {0, 3011, 6}, 5, 1), -1011);
  // Here the length agrees with the data, but two points span no triangle.
  EXPECT_EQ(facet(2024, {0, 3011, 2}, 2, 1), -1011);
  EXPECT_EQ(send({kSeg, 2016, {}, std::vector<double>(9, 0.0), 3, {0, 3007}}), -1011);
  // A face the tessellation does not hold is passed over.
  EXPECT_EQ(send({kSeg, 2016, {78}, std::vector<double>(9, 0.0), 3, {0, 3007}}), 0);
  // The records are local to this test, so the store must let go of them before they are
  // destroyed.
  gcTessellationStore_c::instance().setBuilding(nullptr);

  const gcFacetContainer_c& c = records.containers()[0];
  // The facet adds one triangle, and a strip of n points adds n - 2, so the strip of 5 adds three.
  // The refused calls have added nothing.
  EXPECT_EQ(c.numFacets, 1 + 3);
  // A lone facet is stored as a strip of three, which makes two strips with 3 + 5 = 8 vertices.
  EXPECT_EQ(c.numStrips, 2);
  EXPECT_EQ(c.stripSizes, (std::vector<int>{3, 5}));
  EXPECT_EQ(c.numVertices(), 8);
  // Three floats for each of the 8 vertices; both accepted calls carried normals.
  EXPECT_EQ(c.normals.size(), 24u);
  // Two values for each of the facet's 3 vertices.
  EXPECT_EQ(c.params.size(), 6u);  // only the facet carried parameters
}

namespace {

// A held line expected from the dash routine: from x0 to x1 along the
// kernel's line, and the code it is held with (1 a dash, -1 a gap).
struct Held {
  double x0, x1;
  int code;
};

// increment, offset and lengths describe the family, and scale is the hatch scale in force. In
// lengths a positive number is a dash and a negative one a gap.
struct DashCase {
  const char* name;
  mgPoint_c p0, p1;
  double increment, offset, scale;
  std::vector<double> lengths;
  std::vector<Held> expected;
};

}  // namespace

// The member of the family is found from the line's distance across it: y = 1 at increment 1 is
// member 1, which moves the pattern by one offset, 0.5. The gap [-0.5, 0.5] is then cut to [0,
// 0.5] at the line's start. With increment -1 and offset -0.5 it is member -1, and -1 * -0.5 gives
// the same 0.5.
TEST_F(GraphicsOutputTest, DashRoutine_CutsKernelHatchLinesByTheFamily) {
  const std::vector<double> dashGap = {2, -1};
  const DashCase cases[] = {
      {"dashes and gaps from phase 0", O, mgPoint_c(7, 0, 0), 1, 0, 1, dashGap,
       {{0, 2, 1}, {2, 3, -1}, {3, 5, 1}, {5, 6, -1}, {6, 7, 1}}},
      {"a reversed line keeps the dashes and runs from its start", mgPoint_c(7, 0, 0), O, 1, 0,
       1, dashGap, {{7, 6, 1}, {6, 5, -1}, {5, 3, 1}, {3, 2, -1}, {2, 0, 1}}},
      {"a solid family gives the whole line", O, mgPoint_c(7, 0, 0), 1, 0, 1, {}, {{0, 7, 1}}},
      {"a line across the family draws nothing", O, mgPoint_c(0, 5, 0), 1, 0, 1, dashGap, {}},
      {"the next member is shifted by the offset", mgPoint_c(0, 1, 0), mgPoint_c(7, 1, 0), 1,
       0.5, 1, dashGap,
       {{0, 0.5, -1}, {0.5, 2.5, 1}, {2.5, 3.5, -1}, {3.5, 5.5, 1}, {5.5, 6.5, -1}, {6.5, 7, 1}}},
      {"a negative increment flips the offset with it", mgPoint_c(0, 1, 0), mgPoint_c(7, 1, 0),
       -1, -0.5, 1, dashGap,
       {{0, 0.5, -1}, {0.5, 2.5, 1}, {2.5, 3.5, -1}, {3.5, 5.5, 1}, {5.5, 6.5, -1}, {6.5, 7, 1}}},
      {"the scale stretches the lengths", O, mgPoint_c(7, 0, 0), 1, 0, 2, dashGap,
       {{0, 4, 1}, {4, 6, -1}, {6, 7, 1}}},
  };
  for (const DashCase& c : cases) {
    SCOPED_TRACE(c.name);
    const gcXhatchDef_c family(0.0, mgVector_c(0, 0, 0), c.increment, c.offset,
                               c.lengths.data(), static_cast<int>(c.lengths.size()));
    gc_setCurrentHatchDef(&family);
    gc_setHatchScale(c.scale);
    gcBucket_c sink;
    const mgPoint_c line[2] = {c.p0, c.p1};
    // The routine is called directly, without a visibility segment, so its pieces stay in the
    // sink's held lines, where gaps can be checked too.
    gc_dashHatchLine(line, 1, &sink);
    const std::vector<gcBucketLine_c>& held = sink.heldLines();
    ASSERT_EQ(held.size(), c.expected.size());
    for (std::size_t i = 0; i < held.size(); ++i) {
      EXPECT_NEAR(held[i].getStartPoint().x(), c.expected[i].x0, 1e-12) << i;
      EXPECT_NEAR(held[i].getEndPoint().x(), c.expected[i].x1, 1e-12) << i;
      // Pieces keep the y of the kernel's line; the pattern moves along the line and not across
      // it.
      EXPECT_NEAR(held[i].getStartPoint().y(), c.p0.y(), 1e-12) << i;
      EXPECT_EQ(held[i].getCode(), c.expected[i].code) << i;
    }
  }
}

TEST_F(GraphicsOutputTest, HatchVisibility_DrawsOnlyTheDashesOfVisibleSections) {
  const double lengths[2] = {2, -1};
  const gcXhatchDef_c family(0.0, mgVector_c(0, 0, 0), 1, 0, lengths, 2);
  gc_setCurrentHatchDef(&family);
  gcBucket_c sink;
  gc_setCurrentBucket(&sink);
  const mgPoint_c X7(7, 0, 0);
  // Visible up to 1, hidden to 5.5, visible again: of the dashes [0, 2],
  // [3, 5] and [6, 7] only [0, 1] and [6, 7] are seen.
  send(open(2008, {3}));
  // The line is cut into dashes and gaps and held, as line mode is 0 here. The visibility segment
  // that follows then cuts the held pieces once more.
  send(line(2008, O, X7, {0, 0, 0, 1006}));
  send(visibility({1006, 1009, 1006}, {0, 0, 0},
                  {O, mgPoint_c(1, 0, 0), mgPoint_c(5.5, 0, 0), X7}));
  ASSERT_EQ(sink.records().size(), 2u);
  // Gaps and hidden dashes must leave the held list as well, or the close would draw them.
  EXPECT_TRUE(sink.heldLines().empty());
  const double expected[2][2] = {{0, 1}, {6, 7}};
  for (int i = 0; i < 2; ++i) {
    const gcBucketPoly_c& r = sink.records()[static_cast<std::size_t>(i)];
    EXPECT_EQ(r.kind, BUCKET_hatch);
    EXPECT_EQ(r.entity, 3);
    ASSERT_EQ(r.points.size(), 2u);
    EXPECT_NEAR(r.points[0].x(), expected[i][0], 1e-12);
    EXPECT_NEAR(r.points[1].x(), expected[i][1], 1e-12);
  }
  // A hatch line that gets no visibility is drawn at the close: its three
  // dashes, not its gaps; one with status other than 1006 or 1008 is not.
  send(line(2008, O, X7, {0, 0, 0, 1006}));
  send(line(2008, O, X7, {0, 0, 0, 1007}));
  send(close());
  // Two records from the visible sections and three whole dashes from the line drawn at the close;
  // the line with status 1007 adds none.
  EXPECT_EQ(sink.countOf(BUCKET_hatch), 5);
}

TEST_F(GraphicsOutputTest, SilhouetteCapture_TakesTheSegmentsInsteadOfTheSink) {
  gcBucket_c sink;
  gc_setCurrentBucket(&sink);
  // Mode 1 would draw these segments on arrival, so an empty sink later shows that the capture
  // took them.
  gc_SetGoLineMode(1);
  gcFace_w* face = gc_wrap<gcFace_w>(77);  // never dereferenced: the capture only notes it
  ASSERT_TRUE(gc_detail::beginSilhCapture(face));
  EXPECT_EQ(gc_isSilhCaptureActive(), 1);
  // The second call is refused and must not discard or restart what is already being captured.
  EXPECT_FALSE(gc_detail::beginSilhCapture(face)) << "a running capture goes on";
  EXPECT_EQ(send(open(2007, {5})), 0);
  EXPECT_EQ(send(line(2007, O, X1)), 0);
  // A full ellipse and a type-2018 segment are not captured.
  send({kSeg, 2007, {5}, {0, 0, 0, 1, 0, 0, 0, 1, 0, 2, 1}, -1, {0, 3005}});
  send({kSeg, 2018, {5}, {0, 0, 0, 1, 0, 0}, -1, {0, 3001}});
  send(polyline({O, X1, Y1}));
  EXPECT_EQ(send(close()), 0);
  // Ending the capture hands over its segments and turns it off in one step.
  const std::vector<gcSilhSegment_c> records = gc_detail::endSilhCapture();
  EXPECT_EQ(gc_isSilhCaptureActive(), 0);
  EXPECT_TRUE(sink.records().empty());
  // The line and the polyline remain of the four segments sent.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].lineType, 3001);
  EXPECT_EQ(records[0].doubles, (std::vector<double>{0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(records[1].lineType, 3006);
  // The captured count is in doubles: the polyline was sent with a count of 3 points and is noted
  // as 9.
  EXPECT_EQ(records[1].count, 9);
  // Capture over, the receiver draws again.
  send(open(2006, {4}));
  send(line(2006, O, X1));
  send(close());
  EXPECT_EQ(sink.records().size(), 1u);
}
