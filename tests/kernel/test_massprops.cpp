// MASSPR against closed forms: volume, area, centre and inertia of solids,
// analytic and (through general affine maps) B-surface, at the accuracies
// callers ask; what the options ask; the work bound; inside-out solids.
#include <cmath>
#include "kernel/api/nox_test_hooks.h"
#include <string>

#include "body_helpers.h"

using namespace bodytest;
using noxtest::KernelTest;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A solid's closed form about its own axes: volume, centre and second
// moments about the centre (the integrals of r r^T, diagonal here).
struct Exact {
  double volume;
  double centre[3];
  double q[3];
  double area;  // of the solid as made
};

struct Affine {
  const char* name;
  double m[16];  // row-major, translation in the last column
};

// Tests pick entries by index, so the order matters: 1 is the stretch and 2 the shear. The
// determinants, 1, 3 and 3.006, are positive, so no map mirrors a solid.
const Affine kMaps[] = {
    {"as made", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
    {"stretched 3 along z", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1}},
    {"sheared and moved", {1, 0.3, 0, 1, 0, 2, 0.2, 2, 0.1, 0, 1.5, 3, 0, 0, 0, 1}},
};

// Changes the body in place and hands back the same tag, so that making and mapping can be nested
// in one expression. The transform is dropped once it has been applied.
int transformed(int body, const double m[16]) {
  int t = 0, ifail = -1;
  CRETFM(m, &t, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  APPTRA(&body, &t, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  drop(t);
  return body;
}

// Sizes a kind does not need stay 0. For the cone the middle one is a real value: (2, 0, 5) gives
// base radius 2, top radius 0 and height 5.
int solid(int kind, double a, double b = 0, double c = 0) {
  const double dims[3] = {a, b, c};
  int body = 0;
  EXPECT_EQ(NOXK_test_make_solid(kind, dims, &body), KERR_ok);
  return body;
}

// Length of the bounding box's diagonal, from the three minima followed by the three maxima. It
// serves as the length scale for the centre and inertia tolerances.
double diagonal(int body) {
  std::vector<double> b = boxOf(body);
  return std::sqrt((b[3] - b[0]) * (b[3] - b[0]) + (b[4] - b[1]) * (b[4] - b[1]) +
                   (b[5] - b[2]) * (b[5] - b[2]));
}

// The table holds a maker instead of a body because it is initialised before a fixture has run,
// and because the tests transform and drop what they get, so each use needs a fresh solid.
struct Solid {
  const char* name;
  int (*make)();
  Exact exact;
};

const double kR = 2, kH = 5, kTorusR = 4, kTorusr = 1.5;

// Other tests index this table, so keep the order. The moments are written as volume times a
// squared length: the box, 3 by 4 by 5 with volume 60, has 60 * 9 / 12 = 45 along x, then 80 and
// 125.
const Solid kSolids[] = {
    {"box", [] { return box(3, 4, 5); },
     {60, {0, 0, 2.5}, {60 * 9 / 12.0, 60 * 16 / 12.0, 60 * 25 / 12.0}, 2 * (12 + 20 + 15)}},
    {"cylinder", [] { return cylinder(kR, kH); },
     {kPi * kR * kR * kH,
      {0, 0, kH / 2},
      {kPi * kR * kR * kH * kR * kR / 4, kPi * kR * kR * kH * kR * kR / 4,
       kPi * kR * kR * kH * kH * kH / 12},
      2 * kPi * kR * (kR + kH)}},
    {"sphere", [] { return solid(PK_CLASS_sphere, kR); },
     {4 * kPi * kR * kR * kR / 3,
      {0, 0, 0},
      {4 * kPi * kR * kR * kR / 3 * kR * kR / 5, 4 * kPi * kR * kR * kR / 3 * kR * kR / 5,
       4 * kPi * kR * kR * kR / 3 * kR * kR / 5},
      4 * kPi * kR * kR}},
    {"torus", [] { return solid(PK_CLASS_torus, kTorusR, kTorusr); },
     {2 * kPi * kPi * kTorusR * kTorusr * kTorusr,
      {0, 0, 0},
      {2 * kPi * kPi * kTorusR * kTorusr * kTorusr *
           (kTorusR * kTorusR / 2 + 3 * kTorusr * kTorusr / 8),
       2 * kPi * kPi * kTorusR * kTorusr * kTorusr *
           (kTorusR * kTorusR / 2 + 3 * kTorusr * kTorusr / 8),
       2 * kPi * kPi * kTorusR * kTorusr * kTorusr * kTorusr * kTorusr / 4},
      4 * kPi * kPi * kTorusR * kTorusr}},
    {"cone", [] { return solid(PK_CLASS_cone, kR, 0, kH); },
     {kPi * kR * kR * kH / 3,
      {0, 0, kH / 4},
      {kPi * kR * kR * kH / 3 * 3 * kR * kR / 20, kPi * kR * kR * kH / 3 * 3 * kR * kR / 20,
       kPi * kR * kR * kH / 3 * 3 * kH * kH / 80},
      kPi * kR * kR + kPi * kR * std::sqrt(kR * kR + kH * kH)}},
};

// The closed form moved by the map: volume times det A, centre A c + t,
// second moments det A · A Q A^T, inertia tr(Q) I - Q.
struct Expected {
  double volume;
  double centre[3];
  double inertia[9];
};

// The moments in e are taken about the centre, so the translation enters the centre alone and the
// inertia stays about the moved centre.
Expected expected(const Exact& e, const double m[16]) {
  double a[3][3];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) a[r][c] = m[r * 4 + c];
  // Used with its sign and not as an absolute value, so the volume and moments are right for maps
  // that keep orientation.
  const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                     a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                     a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  Expected x;
  x.volume = e.volume * det;
  for (int r = 0; r < 3; ++r) {
    // Starts from the translation and then adds A c: the cylinder's centre at z = 2.5 goes to 7.5
    // under the stretch by 3.
    x.centre[r] = m[r * 4 + 3];
    for (int c = 0; c < 3; ++c) x.centre[r] += a[r][c] * e.centre[c];
  }
  double q[3][3], tr = 0;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      q[r][c] = 0;
      // The given moments are diagonal, so one sum over k is enough. For the stretched box the zz
      // entry is 3 * 125 * 3 * 3 = 3375, which equals 180 * 15 * 15 / 12 for the 3 by 4 by 15 box.
      for (int k = 0; k < 3; ++k) q[r][c] += a[r][k] * e.q[k] * a[c][k] * det;
    }
  for (int k = 0; k < 3; ++k) tr += q[k][k];
  // Diagonal entries are the trace less the own moment, the others the negated product. The box as
  // made has Ixx = 250 - 45 = 205, the same as 60 * (16 + 25) / 12.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) x.inertia[r * 3 + c] = (r == c ? tr : 0) - q[r][c];
  return x;
}

// Each test takes 1 - accuracy as its relative tolerance, from 0.005 down to 0.000001.
const double kAccuracies[] = {0.995, 0.999, 0.99999, 0.999999};

}  // namespace

TEST_F(KernelTest, MassProperties_MeetTheAccuracyAskedOnAnalyticAndBSurfaceSolids) {
  for (const Solid& s : kSolids) {
    for (const Affine& map : kMaps) {
      // One body serves all four accuracies, so a measurement must not depend on the one before
      // it.
      const int body = transformed(s.make(), map.m);
      const Expected x = expected(s.exact, map.m);
      const double size = diagonal(body);
      for (double acc : kAccuracies) {
        SCOPED_TRACE(std::string(s.name) + ", " + map.name + ", accuracy " + std::to_string(acc));
        const double eps = 1 - acc;
        const Mass m = massOf(body, acc);
        ASSERT_EQ(m.code, KERR_ok);
        EXPECT_NEAR(m.amount, x.volume, eps * x.volume);
        // No density is set here, and mass is expected to equal volume, as for density 1.
        EXPECT_DOUBLE_EQ(m.mass, m.amount);
        // Scaled by the body's size and not by the coordinate, since a centre coordinate may be 0.
        // The box's diagonal is 7.07, so accuracy 0.999 allows 0.00707.
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(m.centre[k], x.centre[k], eps * size);
        ASSERT_EQ(m.inertia.size(), 9u);
        // Inertia to the accuracy relative to the body's size and mass.
        for (int k = 0; k < 9; ++k)
          EXPECT_NEAR(m.inertia[static_cast<std::size_t>(k)], x.inertia[k],
                      eps * x.volume * size * size);
        EXPECT_LE(NOXK_last_mass_error(nullptr), eps);
      }
      drop(body);
    }
  }
}

TEST_F(KernelTest, SolidArea_MeetsTheAccuracyAsked) {
  // The solids as made, and stretched where the area has a closed form: the
  // cylinder along its axis, the sphere into a prolate spheroid.
  const double c = 3 * kR, e = std::sqrt(1 - kR * kR / (c * c));
  struct {
    const char* name;
    int body;
    double area;
  } cases[] = {
      {"box", kSolids[0].make(), kSolids[0].exact.area},
      {"cylinder", kSolids[1].make(), kSolids[1].exact.area},
      {"sphere", kSolids[2].make(), kSolids[2].exact.area},
      {"torus", kSolids[3].make(), kSolids[3].exact.area},
      {"cone", kSolids[4].make(), kSolids[4].exact.area},
      {"stretched cylinder", transformed(kSolids[1].make(), kMaps[1].m),
       2 * kPi * kR * (kR + 3 * kH)},
      {"spheroid", transformed(kSolids[2].make(), kMaps[1].m),
       2 * kPi * kR * kR * (1 + c / (kR * e) * std::asin(e))},
  };
  for (const auto& k : cases) {
    for (double acc : kAccuracies) {
      SCOPED_TRACE(std::string(k.name) + ", accuracy " + std::to_string(acc));
      const Mass m = massOf(k.body, acc);
      ASSERT_EQ(m.code, KERR_ok);
      // For a solid the periphery is its surface area, not a length.
      EXPECT_NEAR(m.periphery, k.area, (1 - acc) * k.area);
    }
  }
}

TEST_F(KernelTest, EllipticFacesAndEdges_MeetTheAccuracyAsked) {
  // A cylinder stretched across its axis: elliptic caps and a B-surface side.
  const double a = kR, b = 2 * kR;
  // Scales y by 2, so the caps become ellipses with half axes 2 and 4.
  const double across[16] = {1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const int body = transformed(cylinder(kR, kH), across);
  // The ellipse's perimeter by a fine midpoint sum (its integrand is smooth
  // and periodic, so the sum converges far beyond what is asked).
  double perimeter = 0;
  const int n = 200000;
  for (int i = 0; i < n; ++i) {
    const double t = (i + 0.5) * 2 * kPi / n;
    perimeter += std::sqrt(a * a * std::sin(t) * std::sin(t) + b * b * std::cos(t) * std::cos(t));
  }
  perimeter *= 2 * kPi / n;
  // The caps measure about 25.1 each and the side about 96.9, far enough apart for the 10 percent
  // test below to tell a face's kind by its area alone.
  const double capArea = kPi * a * b;
  for (double acc : kAccuracies) {
    SCOPED_TRACE(acc);
    const double eps = 1 - acc;
    EXPECT_NEAR(massOf(body, acc).periphery, 2 * capArea + perimeter * kH,
                eps * (2 * capArea + perimeter * kH));
    for (int face : ask(PK_BODY_ask_faces, body)) {
      const Mass m = massOf(face, acc);
      const bool side = std::abs(m.amount - capArea) > 0.1 * capArea;
      EXPECT_NEAR(m.amount, side ? perimeter * kH : capArea, eps * m.amount);
      // A face's periphery is the length of its boundary. The side counts both ellipses and
      // nothing for a seam.
      EXPECT_NEAR(m.periphery, side ? 2 * perimeter : perimeter, eps * m.periphery);
    }
    for (int edge : ask(PK_BODY_ask_edges, body))
      EXPECT_NEAR(massOf(edge, acc).amount, perimeter, eps * perimeter);
  }
}

TEST_F(KernelTest, CylindersTrimmedByTheirIntersection_MeetTheAccuracyAsked) {
  // Two crossing cylinders of radius r intersect in a Steinmetz solid:
  // volume 16 r^3 / 3, area 16 r^2, centred where the axes cross. Its faces
  // are cylinders bounded by free-form curves.
  const double r = 2;
  // Both cylinders are 8 long and centred on the origin, one along z and one along x. Each reaches
  // 4 from the centre, past the other's radius of 2, so no cap takes part in the intersection.
  int a = cylinder(r, 4 * r, 0, 0, -2 * r), b = cylinder(r, 4 * r, -2 * r, 0, 0, 1, 0, 0);
  int nopts = 1, op = BOOL_intersect, results = 0, pieces = 0, ifail = -1;
  BOPBYS(&a, &b, &nopts, &op, nullptr, &results, &pieces, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  const double volume = 16 * r * r * r / 3, area = 16 * r * r;
  for (double acc : kAccuracies) {
    SCOPED_TRACE(acc);
    const double eps = 1 - acc;
    // The target's tag a stands for the intersection after the boolean.
    const Mass m = massOf(a, acc);
    ASSERT_EQ(m.code, KERR_ok);
    EXPECT_NEAR(m.amount, volume, eps * volume);
    EXPECT_NEAR(m.periphery, area, eps * area);
    for (double c : m.centre) EXPECT_NEAR(c, 0, eps * 4 * r);
    EXPECT_LE(NOXK_last_mass_error(nullptr), eps);
  }
}

TEST_F(KernelTest, MassOptions_ComputeAndReturnOnlyWhatIsAsked) {
  const int body = transformed(cylinder(kR, kH), kMaps[1].m);
  const double acc = 0.999;
  struct {
    const char* name;
    std::vector<int> opts;
    bool periphery, centre, inertia;
  } cases[] = {
      {"no options: everything", {}, true, true, true},
      {"amount and no periphery", {MASS_level_amount, MASS_no_periphery}, false, false, false},
      {"amount alone: periphery too", {MASS_level_amount}, true, false, false},
      {"none level with periphery", {MASS_level_none, MASS_periphery}, true, false, false},
      {"centre", {MASS_level_centre, MASS_no_periphery}, false, true, false},
      {"inertia, the last level wins", {MASS_level_amount, MASS_level_inertia}, true, true, true},
  };
  const double volume = kPi * kR * kR * kH * 3;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The lists start at -1, so the call must write 0 for those not asked for: an untouched entry
    // would count as present. The order is periphery, amount, mass, centre, inertia.
    int lists[5] = {-1, -1, -1, -1, -1}, ifail = -1, nopts = static_cast<int>(c.opts.size());
    MASSPR(&body, &nopts, c.opts.data(), &acc, &lists[0], &lists[1], &lists[2], &lists[3],
           &lists[4], &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    // Amount and mass are expected back in each case, even at level none.
    EXPECT_NEAR(realList(lists[1]).at(0), volume, 1e-3 * volume);
    EXPECT_NEAR(realList(lists[2]).at(0), volume, 1e-3 * volume);
    EXPECT_EQ(lists[0] != 0, c.periphery);
    EXPECT_EQ(lists[3] != 0, c.centre);
    EXPECT_EQ(lists[4] != 0, c.inertia);
    if (c.centre) {
      EXPECT_NEAR(realList(lists[3]).at(2), 3 * kH / 2, 1e-3 * 3 * kH);
    }
    for (int l : lists) drop(l);
  }
  // No address, no list and no work for it.
  int amount = 0, ifail = -1, nopts = 0;
  MASSPR(&body, &nopts, nullptr, &acc, nullptr, &amount, nullptr, nullptr, nullptr, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_NEAR(realList(amount).at(0), volume, 1e-3 * volume);
  drop(amount);
}

TEST_F(KernelTest, MassBudget_GivesTheBestEstimateAndSaysHowFarItGot) {
  const int body = transformed(solid(PK_CLASS_sphere, kR), kMaps[2].m);
  const Expected x = expected(kSolids[2].exact, kMaps[2].m);
  Mass fine = massOf(body, 0.999999);
  int spent = -1;
  EXPECT_LE(NOXK_last_mass_error(&spent), 1e-6);
  EXPECT_EQ(spent, 0);
  EXPECT_NEAR(fine.amount, x.volume, 1e-6 * x.volume);

  // The budget outlives the call, so it is set back to 0 before the ASSERT below, which could
  // leave the test early and let later measurements run under the small budget.
  NOXK_test_mass_budget(20000);
  Mass bounded = massOf(body, 0.999999);
  const double error = NOXK_last_mass_error(&spent);
  NOXK_test_mass_budget(0);
  ASSERT_EQ(bounded.code, KERR_ok);
  EXPECT_EQ(spent, 1);
  // Shows that the budget really cut the work short; otherwise the comparison below would prove
  // nothing about a bounded run.
  EXPECT_GT(error, 1e-6);
  // The estimate is within the error it reports.
  EXPECT_NEAR(bounded.amount, x.volume, error * x.volume);
}

TEST_F(KernelTest, MassOfAManyFacedBSurfacePart_MeetsTheFinestAccuracyWithinTheBudget) {
  // A plate with 50 holes stretched along z: 56 B-surface faces.
  const double w = 200, d = 100, t = 10, r = 2;
  int plate = box(w, d, t), list = 0, ifail = -1;
  const int type = LIST_TYPE_tag;
  CRLIST(&type, &list, &ifail);
  for (int i = 0; i < 50; ++i) {
    // Ten columns and five rows, 20 apart both ways, from (-90, -40) to (90, 40). The integer
    // division i / 10 gives the row. Each tool runs from z = -10 to 20 and so passes right through
    // the plate, which spans 0 to 10.
    int hole = cylinder(r, 3 * t, -w / 2 + (i % 10 + 0.5) * w / 10, -d / 2 + (i / 10 + 0.5) * d / 5,
                        -t);
    // List positions count from 1.
    const int at = i + 1, one = 1;
    PTTGLI(&list, &at, &one, &hole, &ifail);
  }
  int nopts = 1, op = BOOL_subtract, results = 0, pieces = 0;
  BOPBYS(&plate, &list, &nopts, &op, nullptr, &results, &pieces, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  transformed(plate, kMaps[1].m);
  // The plate's 6 faces and one wall per hole.
  ASSERT_EQ(count(PK_BODY_ask_faces, plate), 56);
  const double volume = (w * d * t - 50 * kPi * r * r * t) * 3;
  const Mass m = massOf(plate, 0.999999);
  int spent = -1;
  EXPECT_LE(NOXK_last_mass_error(&spent), 1e-6);
  EXPECT_EQ(spent, 0);
  EXPECT_NEAR(m.amount, volume, 1e-6 * volume);
  EXPECT_NEAR(m.centre[2], 1.5 * t, 1e-6 * w);
}

TEST_F(KernelTest, InsideOutSolid_VolumeShellSignAndKindAgree) {
  struct {
    const char* name;
    int body;
    double volume, centreZ;
  } cases[] = {
      {"box", box(3, 4, 5), 60, 2.5},
      {"cylinder", cylinder(kR, kH), kPi * kR * kR * kH, kH / 2},
      {"B-surface cylinder", transformed(cylinder(kR, kH), kMaps[1].m), 3 * kPi * kR * kR * kH,
       3 * kH / 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Measured before the turn: area must stay the same afterwards, and the inertia must change
    // its sign.
    const Mass before = massOf(c.body);
    int ifail = -1;
    NEGENT(&c.body, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    int kind = 0;
    ENBYTY(&c.body, &kind, &ifail);
    EXPECT_EQ(kind, TOKEN_BODY_solid);
    // Its only shell now bounds a void; the material is all space outside:
    // the volume counts negative, the centre stays where the void is.
    const std::vector<int> shells = ask(PK_BODY_ask_shells, c.body);
    ASSERT_EQ(shells.size(), 1u);
    int sign = 0;
    ASSERT_EQ(PK_SHELL_find_sign(shells[0], &sign), KERR_ok);
    EXPECT_EQ(sign, SHELL_sign_negative);
    const Mass m = massOf(c.body);
    EXPECT_NEAR(m.amount, -c.volume, 1e-6 * c.volume);
    EXPECT_NEAR(m.mass, -c.volume, 1e-6 * c.volume);
    // Volume and first moments both change sign, so their quotient, the centre, does not.
    EXPECT_NEAR(m.centre[2], c.centreZ, 1e-6 * c.centreZ);
    EXPECT_NEAR(m.periphery, before.periphery, 1e-6 * before.periphery);
    // The tolerance comes from the first diagonal entry, because off-diagonal entries are near 0
    // and give no usable scale.
    for (int k = 0; k < 9; ++k)
      EXPECT_NEAR(m.inertia[static_cast<std::size_t>(k)], -before.inertia[static_cast<std::size_t>(k)],
                  1e-5 * std::abs(before.inertia[0]));
    // Turning twice must restore the solid; the shell's tag from before is still used to ask its
    // sign.
    NEGENT(&c.body, &ifail);
    ASSERT_EQ(PK_SHELL_find_sign(shells[0], &sign), KERR_ok);
    EXPECT_EQ(sign, SHELL_sign_positive);
    EXPECT_NEAR(massOf(c.body).amount, c.volume, 1e-6 * c.volume);
  }
}

TEST_F(KernelTest, InsideOutSolidInsideAnother_MeasuresAsTheCavity) {
  // A box with an inside-out box inside it measures, as a list, what the box
  // with that cavity cut out measures.
  const int outer = box(4, 4, 4), inner = box(1, 2, 1, 0.5, 0, 1.5);
  int ifail = -1;
  // The inner box spans z from 1.5 to 2.5 and lies wholly within the outer one, so its negative
  // volume acts as a cavity: 64 - 2 = 62.
  NEGENT(&inner, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  int list = 0;
  const int type = LIST_TYPE_tag;
  CRLIST(&type, &list, &ifail);
  const int pair[2] = {outer, inner}, start = 1, n = 2;
  PTTGLI(&list, &start, &n, pair, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  const Mass both = massOf(list);

  // Fresh boxes are needed, since the inner one above has been turned inside out.
  int target = box(4, 4, 4), tool = box(1, 2, 1, 0.5, 0, 1.5);
  int nopts = 1, op = BOOL_subtract, results = 0, count = 0;
  BOPBYS(&target, &tool, &nopts, &op, nullptr, &results, &count, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  const Mass cut = massOf(target);
  EXPECT_NEAR(both.amount, 62, 1e-9);
  EXPECT_NEAR(cut.amount, 62, 1e-9);
  // The cavity's centre is at x = 0.5, so the common centre moves to -2 * 0.5 / 62 = -0.016 in x;
  // a wrong sign for the inner box would show here.
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(both.centre[k], cut.centre[k], 1e-9);
  for (std::size_t k = 0; k < 9; ++k) EXPECT_NEAR(both.inertia[k], cut.inertia[k], 1e-9);
  drop(list);
}
