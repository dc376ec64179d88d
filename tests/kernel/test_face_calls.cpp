// The face calls' argument handling: wrong classes, dead tags and missing
// pointers fail cleanly and hand nothing out.
#include "body_helpers.h"

#include <functional>
#include <vector>

using namespace bodytest;

namespace {

class FaceCallsTest : public noxtest::KernelTest {};

// The arrays a call hands out; freed after every call, so that a call that
// succeeds leaves nothing behind and one that fails is seen to hand out none.
struct HandedOut {
  // Four slots because PK_FACE_ask_fin_partners fills up to four arrays in one call; the other
  // calls that return an array use only the first.
  PK_ENTITY_t* arrays[4] = {nullptr, nullptr, nullptr, nullptr};
  // How many the last call handed out; all are freed.
  int release() {
    int n = 0;
    // Bound by reference so that setting a to null clears the slot itself; a second release then
    // returns 0 and frees nothing twice.
    for (PK_ENTITY_t*& a : arrays) {
      if (a) {
        EXPECT_EQ(PK_MEMORY_free(a), KERR_ok);
        ++n;
      }
      a = nullptr;
    }
    return n;
  }
};

// Each face call with a tag, as a code; the arrays it hands out go to out.
std::vector<std::function<int(int, HandedOut&)>> faceCalls() {
  // Static so that the lambdas can use them without a capture and still have them after this
  // function returns. All calls overwrite the same storage, so only the returned code means
  // anything.
  static int n;
  static int tag;
  // Room for two triples: eval_normal reads its point from the first three, writes the foot over
  // them and puts the normal in the last three.
  static double xyz[6];
  return {
      [](int f, HandedOut&) { return PK_FACE_ask_body(f, &tag); },
      [](int f, HandedOut&) { return PK_FACE_ask_next_in_body(f, &tag); },
      [](int f, HandedOut&) { return PK_FACE_ask_first_loop(f, &tag); },
      [](int f, HandedOut& out) { return PK_FACE_ask_edges(f, &n, &out.arrays[0]); },
      [](int f, HandedOut& out) { return PK_FACE_ask_vertices(f, &n, &out.arrays[0]); },
      [](int f, HandedOut& out) {
        return PK_FACE_ask_fin_partners(f, &n, &out.arrays[0], &out.arrays[1], &out.arrays[2],
                                        &out.arrays[3]);
      },
      [](int f, HandedOut&) { return PK_FACE_ask_sense(f, &n); },
      [](int f, HandedOut&) { return PK_FACE_ask_surf_class(f, &n); },
      [](int f, HandedOut&) { return PK_FACE_eval_normal(f, xyz, xyz, xyz + 3); },
      [](int f, HandedOut&) {
        // These two calls report through ifail instead of a return value, so the lambda passes it
        // on as the code.
        int ifail = -1;
        ENPBEN(&f, xyz, &ifail);
        return ifail;
      },
      [](int f, HandedOut&) {
        int ifail = -1;
        IDSOFF(&f, &tag, &n, &ifail);
        return ifail;
      },
  };
}

}  // namespace

TEST_F(FaceCallsTest, NonFacesAndDeadFaces_FailWithTheirCodes) {
  const int body = box();
  const std::vector<int> faces = ask(PK_BODY_ask_faces, body);
  const std::vector<int> edges = ask(PK_BODY_ask_edges, body);
  const int dead = box();
  // The face's tag has to be fetched while its body is still alive; deleting the body then leaves
  // a tag that must give KERR_bad_tag.
  const int deadFace = ask(PK_BODY_ask_faces, dead).front();
  int ifail = -1;
  DELENT(&dead, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  struct Case {
    int tag, code;
  };
  // A live entity of another class and a tag that names nothing must fail with different codes.
  const std::vector<Case> cases = {
      {faces.front(), KERR_ok}, {body, KERR_wrong_class}, {edges.front(), KERR_wrong_class},
      {deadFace, KERR_bad_tag}, {0, KERR_bad_tag},
  };
  int i = 0;
  for (const auto& call : faceCalls()) {
    for (const Case& c : cases) {
      // A fresh holder starts with null slots, so whatever release counts was handed out by this
      // one call.
      HandedOut out;
      EXPECT_EQ(call(c.tag, out), c.code) << "call " << i << " tag " << c.tag;
      const int handed = out.release();
      // No count is checked on success, since it differs by call: none for ask_body, one for
      // ask_edges.
      if (c.code != KERR_ok) {
        EXPECT_EQ(handed, 0) << "call " << i << " tag " << c.tag;
      }
    }
    ++i;
  }
}

TEST_F(FaceCallsTest, MissingPointers_FailWithNullArgument) {
  const int face = ask(PK_BODY_ask_faces, box()).front();
  // Stays null through the refused calls below, which the last check relies on.
  PK_ENTITY_t* array = nullptr;
  EXPECT_EQ(PK_FACE_ask_body(face, nullptr), KERR_null_argument);
  EXPECT_EQ(PK_FACE_ask_edges(face, nullptr, &array), KERR_null_argument);
  EXPECT_EQ(PK_FACE_ask_fin_partners(face, nullptr, &array, nullptr, nullptr, nullptr),
            KERR_null_argument);
  EXPECT_EQ(PK_FACE_eval_normal(face, nullptr, nullptr, nullptr), KERR_null_argument);
  EXPECT_EQ(array, nullptr);
}

TEST_F(FaceCallsTest, ClosestPoint_WantsItsOptionAndAThreeRealList) {
  const int face = ask(PK_BODY_ask_faces, box()).front();
  const int type = LIST_TYPE_real, start = 0;
  // Four values, so that the longest case, which puts four in the list, reads within the array.
  const double xyz[4] = {1, 2, 3, 4};
  int ifail = -1;
  double q[3], uv[2];
  struct Case {
    int values, option, code;
  };
  // Each failing row differs from the first in one thing, the option or the number of values, so
  // the code can be put down to it.
  for (const Case& c : std::vector<Case>{{3, CLOSEST_face_point, KERR_ok},
                                         {3, 14702, KERR_bad_argument},
                                         {2, CLOSEST_face_point, KERR_bad_argument},
                                         {4, CLOSEST_face_point, KERR_bad_argument}}) {
    int list = 0;
    CRLIST(&type, &list, &ifail);
    PTRLLI(&list, &start, &c.values, xyz, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    CLPTFA(&list, &face, &c.option, q, uv, &ifail);
    EXPECT_EQ(ifail, c.code) << c.values << " " << c.option;
    // Reuses ifail, so it must come after the check of CLPTFA's code.
    DELENT(&list, &ifail);
  }
}
