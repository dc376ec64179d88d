// Shell signs on real kernel bodies.
#include "brep/gcBody_w.h"
#include "brep/gcShell_w.h"
#include "platform/mgVector_c.h"
#include "platform/mgXformMakers.h"
#include "platform/mgXform_c.h"
#include "topology_test_support.h"

#include <vector>

using namespace wrtest;

namespace {

class ShellSignTest : public WrapperTest {};

// The kernel allocates the tag array. It is copied into the vector and released with
// PK_MEMORY_free, so callers have nothing to free.
std::vector<int> shellsOf(int body) {
  int n = 0;
  int* shells = nullptr;
  EXPECT_EQ(PK_BODY_ask_shells(body, &n, &shells), KERR_ok);
  std::vector<int> out(shells, shells + n);
  PK_MEMORY_free(shells);
  return out;
}

}  // namespace

TEST_F(ShellSignTest, SolidShellsEncloseMaterial) {
  const int bodies[] = {makeBox(1.0, 2.0, 3.0), toptest::makeCylinder()};
  for (int body : bodies) {
    const std::vector<int> shells = shellsOf(body);
    ASSERT_EQ(shells.size(), 1u);
    int sign = 0;
    // The kernel's sign and the wrapper's answer are checked side by side, so a disagreement
    // between them shows up here.
    EXPECT_EQ(PK_SHELL_find_sign(shells[0], &sign), KERR_ok);
    EXPECT_EQ(sign, SHELL_sign_positive);
    EXPECT_EQ(gc_wrap<gcShell_w>(shells[0])->enclosesMaterial(), 1);
  }
}

TEST_F(ShellSignTest, NullDeadOrWrongEntityIsNotMaterial) {
  const int body = makeBox();
  const int face = facesOf(body)[0];
  int sign = 0;
  EXPECT_EQ(PK_SHELL_find_sign(face, &sign), KERR_wrong_class);
  EXPECT_EQ(PK_SHELL_find_sign(shellsOf(body)[0], nullptr), KERR_null_argument);
  // The wrapper has no error code to return: a tag of the wrong class, a null wrapper and a dead
  // tag all come back as 0.
  EXPECT_EQ(gc_wrap<gcShell_w>(face)->enclosesMaterial(), 0);
  EXPECT_EQ(nullWrapper<gcShell_w>()->enclosesMaterial(), 0);
  // The shell's tag has to be read while the body lives. Once DELENT has run, it names a dead
  // entity, which is the case wanted.
  const int shell = shellsOf(body)[0];
  int dead = body, ifail = -1;
  DELENT(&dead, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_EQ(gc_wrap<gcShell_w>(shell)->enclosesMaterial(), 0);
}

TEST_F(ShellSignTest, ShellAroundAVoidEnclosesNoMaterial) {
  int target = makeBox(4.0, 4.0, 4.0);
  int tool = makeBox(1.0, 1.0, 1.0);
  // Moved by 1.5, the unit cube lies wholly inside the cube of side 4, so the subtraction leaves
  // an inner shell apart from the outer one.
  ASSERT_EQ(gc_wrap<gcBody_w>(tool)->applyXform(mg_TranslateXform(mgVector_c(1.5, 1.5, 1.5))), 1);
  int ifail = -1;
  int nopts = 1, op = BOOL_subtract, list = 0, n = 0;
  BOPBYS(&target, &tool, &nopts, &op, nullptr, &list, &n, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  const std::vector<int> shells = shellsOf(target);
  ASSERT_EQ(shells.size(), 2u);
  int material = 0, voids = 0;
  // Counting instead of indexing keeps the test independent of the order in which the shells are
  // listed.
  for (int shell : shells) {
    int sign = 0;
    ASSERT_EQ(PK_SHELL_find_sign(shell, &sign), KERR_ok);
    voids += sign == SHELL_sign_negative ? 1 : 0;
    material += gc_wrap<gcShell_w>(shell)->enclosesMaterial();
  }
  EXPECT_EQ(material, 1);
  EXPECT_EQ(voids, 1);
}
