// The process-wide environment and its tolerances.
#include "frustrum_test_support.h"
#include "kernel/api/nox_test_hooks.h"

#include "session/gcEngineVersion.h"
#include "session/gcEnvironment_c.h"

#include <cstdio>

using namespace frtest;

namespace {

// Checks the defaults of the process-wide environment, its two sets of tolerances, the combined
// version text and the body checking switch. Every test works on the same object from get(), so a
// test that changes it puts the old values back at its end; otherwise the check of the defaults
// would depend on the order of the tests. Body checking is tried in the session fixture, where the
// kernel parameter can be read back, and outside it, where only the stored value is checked.
void expectDefaultTolerances(const gcTolerances_c& t) {
  EXPECT_EQ(t.getBCurveOutputTol(), 0.01);
  EXPECT_EQ(t.getBCurveNonRationalOutputTol(), 0.001);
  EXPECT_EQ(t.getUVCurveOutputTol(), 0.0);
  EXPECT_EQ(t.getInitGapBoundWidth(), 0.0);
  EXPECT_EQ(t.getSurfChordTessellationTol(), -1.0);
  EXPECT_EQ(t.getSurfAngularTessellationTol(), -1.0);
  EXPECT_EQ(t.getCurveChordTessellationTol(), -1.0);
}

// Built from the numbers the running kernel reports, so the expected text follows a kernel change.
// Major 1, minor 2 and build 3 would give "PS-1.2.3".
std::string expectedVersion() {
  PK_SESSION_kernel_version_t v{};
  EXPECT_EQ(PK_SESSION_ask_kernel_version(&v), KERR_ok);
  char text[64];
  std::snprintf(text, sizeof text, "PS-%d.%d.%d", v.major, v.minor, v.build);
  return text;
}

int kernelParameter(int param) {
  // Starts at -1 because the tests compare with 0 and 1; an untouched value can match neither.
  int value = -1, ifail = -1;
  double real = 0;
  OUINTP(&param, &value, &real, &ifail);
  EXPECT_EQ(ifail, 0);
  return value;
}

}  // namespace

TEST(EnvironmentTest, FreshEnvironmentHoldsTheDefaults) {
  const gcEnvironment_c* env = gcEnvironment_c::get();
  ASSERT_EQ(env, gcEnvironment_c::get());
  EXPECT_EQ(env->getDateCode(), 0);
  EXPECT_TRUE(env->getCompanyName().IsEmpty());
  EXPECT_TRUE(env->getAppName().IsEmpty());
  EXPECT_EQ(env->getBodyCheckingOn(), 0);
  EXPECT_EQ(env->getMatchBodies(), 0);
  EXPECT_EQ(env->getPropergateSketchTol(), 1);
  EXPECT_EQ(env->getDumpParaInfoForNewFeature(), 0);
  EXPECT_EQ(env->getDumpParaInfo(), 0);
  expectDefaultTolerances(env->getSysTolerances());
  expectDefaultTolerances(env->getUserTolerances());
  // A set built on its own has the same defaults as the two inside the environment.
  expectDefaultTolerances(gcTolerances_c());
}

TEST(EnvironmentTest, UserTolerancesChangeThroughTheirPointerAndSystemOnesDoNot) {
  gcEnvironment_c* env = gcEnvironment_c::get();
  gcTolerances_c* user = env->getUserTolerancesToUpdate();
  // A copy, not a reference: the setters below write into the shared object, and the last line
  // restores it from here.
  const gcTolerances_c saved = *user;
  user->setBCurveOutputTol(0.5);
  user->setSurfChordTessellationTol(0.2);
  user->setInitGapBoundWidth(-3.0);  // stored unchecked
  EXPECT_EQ(env->getUserTolerances().getBCurveOutputTol(), 0.5);
  EXPECT_EQ(env->getUserTolerances().getSurfChordTessellationTol(), 0.2);
  EXPECT_EQ(env->getUserTolerances().getInitGapBoundWidth(), -3.0);
  // The system set must be a separate object, so none of the three changes shows up in it.
  expectDefaultTolerances(env->getSysTolerances());
  *user = saved;
}

TEST(EnvironmentTest, CombinedVersionIsNameDateCodeAndKernelVersion) {
  gcEnvironment_c* env = gcEnvironment_c::get();
  const std::string version = expectedVersion();
  EXPECT_EQ(gc_GetEngineVersion().str(), version);
  // An empty name and a date code of 0 are not left out: the text still starts with "-0, ".
  EXPECT_EQ(env->getCombinedVersion().str(), "-0, " + version);
  env->setAppName("Designer");
  env->setDateCode(20240131);
  EXPECT_EQ(env->getCombinedVersion().str(), "Designer-20240131, " + version);
  // Back to the defaults, for the sake of any test that runs later in this process.
  env->setAppName("");
  env->setDateCode(0);
}

using EnvironmentSessionTest = KernelSessionTest;

TEST_F(EnvironmentSessionTest, BodyCheckingStoresTheValueAndSwitchesKernelParameter7) {
  gcEnvironment_c* env = gcEnvironment_c::get();
  NOXK_reset_call_counts();
  // The value 5 keeps the two effects apart: the environment stores 5 as given, while the kernel
  // parameter only becomes 1.
  env->setBodyCheckingOn(5);
  EXPECT_EQ(env->getBodyCheckingOn(), 5);
  EXPECT_EQ(NOXK_call_count("SEINTP"), 1);
  EXPECT_EQ(kernelParameter(7), 1);
  env->setBodyCheckingOn(0);
  EXPECT_EQ(env->getBodyCheckingOn(), 0);
  EXPECT_EQ(kernelParameter(7), 0);
  // Any value other than 0 switches checking on, so a negative one also gives 1.
  env->setBodyCheckingOn(-2);
  EXPECT_EQ(kernelParameter(7), 1);
  env->setBodyCheckingOn(0);
}

TEST(EnvironmentTest, BodyCheckingWithoutSessionStillStoresTheValue) {
  gcEnvironment_c* env = gcEnvironment_c::get();
  env->setBodyCheckingOn(3);
  // The setter must not depend on the kernel accepting the switch; the value is kept either way.
  EXPECT_EQ(env->getBodyCheckingOn(), 3);
  env->setBodyCheckingOn(0);
}
