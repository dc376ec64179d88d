// The graphics-output callbacks as session start registers them: failure
// codes, and the kernel lock's owner word cleared when each returns.
#include "display/gcGraphicsOutput.h"
#include "session/gcKernelLock.h"

#include <gtest/gtest.h>

namespace {

int openSegment(int type) {
  int ntags = 0, ngeom = 0, nlntp = 0, ifail = 12345;
  gc_GoOpenSegment(&type, &ntags, nullptr, &ngeom, nullptr, &nlntp, nullptr, &ifail);
  return ifail;
}

int segment(int type) {
  int ntags = 0, ngeom = 0, nlntp = 0, ifail = 12345;
  gc_GoSegment(&type, &ntags, nullptr, &ngeom, nullptr, &nlntp, nullptr, &ifail);
  return ifail;
}

}  // namespace

TEST(GraphicsOutputTest, OpenSegmentAcceptsTheSixTypesAndRefusesOthers) {
  for (int type : {2003, 2006, 2007, 2008, 2012, 2017}) EXPECT_EQ(openSegment(type), 0) << type;
  for (int type : {0, 2016, 2022, 2023, -1}) EXPECT_EQ(openSegment(type), -1011) << type;
  EXPECT_EQ(gc_kernelLock.getOwner(), 0u);
}

TEST(GraphicsOutputTest, SegmentRefusesOnlyAMangledFacet) {
  for (int type : {2006, 2007, 2008, 2012, 2016, 2018, 2023, 2024, 9999})
    EXPECT_EQ(segment(type), 0) << type;
  EXPECT_EQ(segment(2022), -1011);
  EXPECT_EQ(gc_kernelLock.getOwner(), 0u);
}

TEST(GraphicsOutputTest, CloseSegmentAndPixelCallbacksSucceed) {
  int type = 2006, n = 0, ifail = 12345;
  gc_GoCloseSegment(&type, &n, nullptr, &n, nullptr, &n, nullptr, &ifail);
  EXPECT_EQ(ifail, 0);
  for (auto* callback : {gc_GoPixels, gc_GoOpenPixels, gc_GoClosePixels}) {
    ifail = 12345;
    callback(&n, &n, &n, nullptr, &ifail);
    EXPECT_EQ(ifail, 0);
  }
  EXPECT_EQ(gc_kernelLock.getOwner(), 0u);
}
