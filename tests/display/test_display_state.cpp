// The display state a request leaves for the receiver, and the display
// tolerance that follows from a size and the sink's quality.
#include "display_test_support.h"
#include "platform/gcBucket_c.h"

#include <cmath>

using namespace disptest;

class DisplayStateTest : public DisplayTest {};

TEST_F(DisplayStateTest, ToleranceForSize_FollowsQualityWithinItsBounds) {
  struct Row {
    double size;
    int quality;  // 0: no sink
    double tolerance;
  } rows[] = {
      {0.0, 0, 1e-8},       {5e-9, 25, 1e-8},     {0.01, 25, 5e-6},   {0.01, 0, 5e-6},
      {0.1, 25, 5e-5},      {1000.0, 25, 0.000175}, {1e-3, 25, 5e-7}, {0.01, 104, 5e-7},
      {1000.0, 200, 5e-7},  {0.2, 50, 0.2 * 0.0005 * (1 - 25 * 0.0127)},
  };
  // The plain rows are 0.0005 of the size, kept between 1e-8 and 0.000175: 0.01 gives 5e-6. Above
  // quality 25 the factor drops by 0.0127 a step, so 0.2 at 50 gives 0.0001 * 0.6825. At 104 the
  // factor would be 1 - 79 * 0.0127, below zero, and 5e-7 is expected instead.
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.size << " at " << r.quality);
    gcBucket_c sink;
    sink.quality = r.quality;
    gc_setCurrentBucket(r.quality ? &sink : nullptr);
    EXPECT_NEAR(gc_displayToleranceForSize(r.size), r.tolerance, 1e-15);
    gc_setCurrentBucket(nullptr);
  }
}

TEST_F(DisplayStateTest, BodyTolerance_SetsTheHiddenLineToleranceFromItsDiagonal) {
  struct Row {
    double edge;  // of a cube
    double tolerance, hiddenLine;
  } rows[] = {
      {1000.0 / std::sqrt(3.0), 0.000175, 0.0001},
      {0.01 / std::sqrt(3.0), 5e-6, 1e-5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.edge);
    gc_setCurrentBucket(nullptr);
    // An edge of 1000 / sqrt(3) makes the diagonal 1000, so the expected tolerance is the one for
    // size 1000 in the test above.
    EXPECT_NEAR(gcFindToleranceForBody(box(r.edge, r.edge, r.edge)), r.tolerance, 1e-12);
    EXPECT_NEAR(gc_getHiddenLineTolerance(), r.hiddenLine, 1e-12);
    gcFace_w* face = facesOf(box(r.edge, r.edge, 0.5 * r.edge))[0];
    // 0.5 is neither row's value, so a face call that wrote the tolerance would show.
    gc_detail::setHiddenLineTolerance(0.5);
    EXPECT_GT(gcFindToleranceForFace(face), 0.0);
    EXPECT_EQ(gc_getHiddenLineTolerance(), 0.5);  // a face leaves it alone
  }
  // Clearing the sink puts the hidden-line tolerance back.
  gc_setCurrentBucket(nullptr);
  EXPECT_EQ(gc_getHiddenLineTolerance(), 0.0001);
  // No box: 0.0001, nothing else changed.
  gc_detail::setHiddenLineTolerance(0.25);
  // Reading the tag through a volatile keeps the compiler from folding the wrapper of tag 0 at
  // compile time.
  volatile int zero = 0;
  EXPECT_EQ(gcFindToleranceForBody(gc_wrap<gcBody_w>(zero)), 0.0001);
  EXPECT_EQ(gc_getHiddenLineTolerance(), 0.25);
}

TEST_F(DisplayStateTest, SinksModesAndScopes) {
  gcBucket_c sink;
  gc_selectInstanceBucket(3);
  EXPECT_EQ(gc_getCurrentBucket(), nullptr);
  {
    gcDisplayRequest_c request(&sink);
    EXPECT_EQ(gc_getCurrentBucket(), &sink);
    gc_selectInstanceBucket(3);
    EXPECT_EQ(gc_getCurrentBucket(), sink.getInstanceBucket(3));
    // -1 goes back from the instance's sink to the request's own.
    gc_selectInstanceBucket(-1);
    EXPECT_EQ(gc_getCurrentBucket(), &sink);
    // Changed here so that the check after the scope proves that the request's end restores
    // 0.0001.
    gc_detail::setHiddenLineTolerance(0.01);
  }
  EXPECT_EQ(gc_getCurrentBucket(), nullptr);
  EXPECT_EQ(gc_getHiddenLineTolerance(), 0.0001);
  gc_SetGoLineMode(0);
  {
    gcLineModeScope_c mode(1);
    EXPECT_EQ(gc_GetGoLineMode(), 1);
  }
  EXPECT_EQ(gc_GetGoLineMode(), 0);
  gc_GoHatchOnlyOn();
  EXPECT_EQ(gc_GoHatchOnly(), 1);
  gc_GoHatchOnlyOff();
  EXPECT_EQ(gc_GoHatchOnly(), 0);
}
