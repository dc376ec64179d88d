// The face calls' argument handling: wrong classes, dead tags and missing
// pointers fail cleanly and hand nothing out.
#include "body_helpers.h"

#include <functional>
#include <vector>

using namespace bodytest;

namespace {

class FaceCallsTest : public noxtest::KernelTest {};

// Each face call with a tag, as a code.
std::vector<std::function<int(int)>> faceCalls() {
  static int n;
  static int tag;
  static int* array;
  static double xyz[6];
  return {
      [](int f) { return PK_FACE_ask_body(f, &tag); },
      [](int f) { return PK_FACE_ask_next_in_body(f, &tag); },
      [](int f) { return PK_FACE_ask_first_loop(f, &tag); },
      [](int f) { return PK_FACE_ask_edges(f, &n, &array); },
      [](int f) { return PK_FACE_ask_vertices(f, &n, &array); },
      [](int f) { return PK_FACE_ask_fin_partners(f, &n, &array, &array, &array, &array); },
      [](int f) { return PK_FACE_ask_sense(f, &n); },
      [](int f) { return PK_FACE_ask_surf_class(f, &n); },
      [](int f) { return PK_FACE_eval_normal(f, xyz, xyz, xyz + 3); },
      [](int f) {
        int ifail = -1;
        ENPBEN(&f, xyz, &ifail);
        return ifail;
      },
      [](int f) {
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
  const int deadFace = ask(PK_BODY_ask_faces, dead).front();
  int ifail = -1;
  DELENT(&dead, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  struct Case {
    int tag, code;
  };
  const std::vector<Case> cases = {
      {faces.front(), KERR_ok}, {body, KERR_wrong_class}, {edges.front(), KERR_wrong_class},
      {deadFace, KERR_bad_tag}, {0, KERR_bad_tag},
  };
  int i = 0;
  for (const auto& call : faceCalls()) {
    for (const Case& c : cases) EXPECT_EQ(call(c.tag), c.code) << "call " << i << " tag " << c.tag;
    ++i;
  }
}

TEST_F(FaceCallsTest, MissingPointers_FailWithNullArgument) {
  const int face = ask(PK_BODY_ask_faces, box()).front();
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
  const double xyz[4] = {1, 2, 3, 4};
  int ifail = -1;
  double q[3], uv[2];
  struct Case {
    int values, option, code;
  };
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
    DELENT(&list, &ifail);
  }
}
