// The size box: every maker refuses a coordinate or size beyond it, or not
// finite, and makes nothing; values on its edge are taken. Polylines of
// curves that reach across the box end within a point budget.
#include "curve_helpers.h"
#include "support/kernel_fixture.h"
#include "support/part_sum.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace curvetest;
using noxtest::KernelTest;

namespace {

const double kBox = KMODEL_size_box;

// A maker given one value x placed where the case puts it: the failure
// code, the made tag in *out.
using Maker = std::function<int(double x, int* out)>;

struct Case {
  std::string name;
  Maker make;
  bool size = false;  // x is a radius or size: negative values are no sizes
};

int periodicCubic(double x, int* out) {
  // Eight control points on a unit square's corners and sides, one moved.
  std::vector<double> c = {0, 0, 0, 1, 0, 0, 2, 0, 0, 2, 1, 0, 2, 2, 0, 1, 2, 0, 0, 2, 0, 0, 1, 0};
  c[4 * 3 + 2] = x;
  std::vector<double> knots = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  int dim = 3, order = 4, count = 8, np = 1, props[1] = {TOKEN_BCURVE_periodic}, ifail = -1;
  *out = -1;
  CRBSPC(&dim, &order, &count, c.data(), knots.data(), &np, props, out, &ifail);
  return ifail;
}

std::vector<Case> cases() {
  return {
      {"CRCAPO point", [](double x, int* out) {
         double p[3] = {1, x, 2};
         int f = -1;
         CRCAPO(p, out, &f);
         return f;
       }},
      {"PK_POINT_create", [](double x, int* out) {
         PK_POINT_sf_t sf{{x, 0, 0}};
         return static_cast<int>(PK_POINT_create(&sf, out));
       }},
      {"CRLICU root", [](double x, int* out) {
         double r[3] = {0, 0, x}, d[3] = {1, 0, 0};
         int f = -1;
         CRLICU(r, d, out, &f);
         return f;
       }},
      {"CRCICU centre", [](double x, int* out) {
         double c[3] = {x, 0, 0}, n[3] = {0, 0, 1}, r = 1;
         int f = -1;
         CRCICU(c, n, &r, out, &f);
         return f;
       }},
      {"CRCICU radius", [](double x, int* out) {
         double c[3] = {0, 0, 0}, n[3] = {0, 0, 1};
         int f = -1;
         CRCICU(c, n, &x, out, &f);
         return f;
       },
       true},
      {"CRELCU major radius", [](double x, int* out) {
         double c[3] = {0, 0, 0}, n[3] = {0, 0, 1}, d[3] = {1, 0, 0}, minor = 1;
         int f = -1;
         CRELCU(c, n, &x, d, &minor, out, &f);
         return f;
       },
       true},
      {"CRBSPC control point", periodicCubic},
      {"CRSPPC point", [](double x, int* out) {
         double p[9] = {0, 0, 0, 1, 1, 0, 2, 0, x};
         int n = 3, nopts = 0, f = -1;
         CRSPPC(&n, p, &nopts, nullptr, nullptr, out, &f);
         return f;
       }},
      {"CRBSPS control point", [](double x, int* out) {
         std::vector<double> c = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, x};
         const double k[4] = {0, 0, 1, 1};
         int dim = 3, order = 2, n = 2, np = 0, props[1] = {0}, f = -1;
         CRBSPS(&dim, &order, &order, &n, &n, c.data(), k, k, &np, props, out, &f);
         return f;
       }},
      {"CRPLSU root", [](double x, int* out) {
         double r[3] = {x, 0, 0}, n[3] = {0, 0, 1};
         int f = -1;
         CRPLSU(r, n, out, &f);
         return f;
       }},
      {"CRCYSU radius", [](double x, int* out) {
         double p[3] = {0, 0, 0}, a[3] = {0, 0, 1};
         int f = -1;
         CRCYSU(p, a, &x, out, &f);
         return f;
       },
       true},
      {"CRCOSU origin", [](double x, int* out) {
         double p[3] = {0, x, 0}, a[3] = {0, 0, 1}, r = 1, ang = 0.5;
         int f = -1;
         CRCOSU(p, a, &r, &ang, out, &f);
         return f;
       }},
      {"CRSPSU radius", [](double x, int* out) {
         double c[3] = {0, 0, 0};
         int f = -1;
         CRSPSU(c, &x, out, &f);
         return f;
       },
       true},
      {"CRTOSU major radius", [](double x, int* out) {
         double c[3] = {0, 0, 0}, a[3] = {0, 0, 1}, minor = 1;
         int f = -1;
         CRTOSU(c, a, &x, &minor, out, &f);
         return f;
       },
       true},
      {"CROFSU distance", [](double x, int* out) {
         double p[3] = {0, 0, 0}, n[3] = {0, 0, 1};
         int base = 0, f = -1;
         CRPLSU(p, n, &base, &f);
         CROFSU(&base, &x, out, &f);
         return f;
       }},
      {"CRRVSU axis point", [](double x, int* out) {
         int prof = line({3, 0, 0}, {0, 0, 1});
         int list = 0, type = LIST_TYPE_real, f = -1;
         CRLIST(&type, &list, &f);
         double p[3] = {0, 0, x}, a[3] = {0, 0, 1};
         int tokens[1] = {KSURF_REV_full}, n = 1;
         CRRVSU(&prof, p, a, &n, tokens, &list, out, &f);
         return f;
       }},
      {"CRETFM translation", [](double x, int* out) {
         const double m[16] = {1, 0, 0, x, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
         int f = -1;
         CRETFM(m, out, &f);
         return f;
       }},
      {"CRETFM scale", [](double x, int* out) {
         const double m[16] = {x, 0, 0, 0, 0, x, 0, 0, 0, 0, x, 0, 0, 0, 0, 1};
         int f = -1;
         CRETFM(m, out, &f);
         return f;
       }},
      {"CREROT axis point", [](double x, int* out) {
         double p[3] = {x, 0, 0}, a[3] = {0, 0, 1}, ang = 0.3;
         int f = -1;
         CREROT(p, a, &ang, out, &f);
         return f;
       }},
      {"CRBXSO width", [](double x, int* out) {
         double p[3] = {0, 0, 0}, a[3] = {0, 0, 1}, d = 1, h = 1;
         int f = -1;
         CRBXSO(p, a, &x, &d, &h, out, &f);
         return f;
       },
       true},
      {"CRCYSO base", [](double x, int* out) {
         double p[3] = {0, 0, x}, a[3] = {0, 0, 1}, r = 1, h = 1;
         int f = -1;
         CRCYSO(p, a, &r, &h, out, &f);
         return f;
       }},
  };
}

}  // namespace

TEST_F(KernelTest, MakersRefuseValuesBeyondTheSizeBox) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    for (double beyond : {1e300, -1e200, 2 * kBox, kBox * (1 + 1e-12)}) {
      int out = -1;
      const int want = c.size && beyond < 0 ? KERR_bad_argument : KERR_beyond_size_box;
      EXPECT_EQ(c.make(beyond, &out), want) << beyond;
      EXPECT_EQ(out, 0) << beyond;
    }
    for (double bad : {inf, -inf, nan}) {
      int out = -1;
      EXPECT_EQ(c.make(bad, &out), KERR_bad_argument) << bad;
      EXPECT_EQ(out, 0) << bad;
    }
    // Inside, with room for the unit sizes the cases add round it and for
    // bounding boxes a little larger than the geometry.
    int out = 0;
    EXPECT_EQ(c.make(0.9 * kBox, &out), KERR_ok);
    EXPECT_NE(out, 0);
  }
}

// What a maker makes from values inside the box must fit in it too: a
// circle, sphere or solid round a centre near the edge reaches past it.
TEST_F(KernelTest, MadeGeometryThatReachesPastTheBoxIsRefused) {
  const double c[3] = {kBox - 0.5, 0, 0}, z[3] = {0, 0, 1};
  double r = 1, h = 1, w = 2;
  int out = -1, f = -1;
  CRCICU(c, z, &r, &out, &f);
  EXPECT_EQ(f, KERR_beyond_size_box);
  EXPECT_EQ(out, 0);
  CRSPSU(c, &r, &out, &f);
  EXPECT_EQ(f, KERR_beyond_size_box);
  EXPECT_EQ(out, 0);
  CRBXSO(c, z, &w, &w, &h, &out, &f);
  EXPECT_EQ(f, KERR_beyond_size_box);
  EXPECT_EQ(out, 0);
  // A point of the box's edge itself is in it.
  double edge[3] = {kBox, -kBox, kBox};
  CRCAPO(edge, &out, &f);
  EXPECT_EQ(f, KERR_ok);
  EXPECT_NE(out, 0);
}

// A fit through points inside the box that swings out of it is refused as
// well: the size box holds for what is made, not only for what is given.
TEST_F(KernelTest, FittedCurveThatLeavesTheBoxIsRefused) {
  // Two points almost together with the third far away: with end
  // derivatives this large, the cubic fit overshoots beyond the box.
  double p[9] = {0, 0, 0, 1e-3, 0, 0, 2, 0, 0};
  const double d[3] = {0, 1e12, 0};
  int list = 0, type = LIST_TYPE_real, f = -1;
  CRLIST(&type, &list, &f);
  int start = 1, three = 3;
  PTRLLI(&list, &start, &three, d, &f);
  int n = 3, nopts = 1, tokens[1] = {TOKEN_SPLINE_start_deriv}, values[1] = {list}, curve = -1;
  CRSPPC(&n, p, &nopts, tokens, values, &curve, &f);
  EXPECT_EQ(f, KERR_beyond_size_box);
  EXPECT_EQ(curve, 0);
}

namespace {

// OUCOCU over the whole curve: the failure code and the number of points.
int polylineOf(int curve, double chord, int* points) {
  const V a = at(curve, range(curve).lo);
  int list = 0, length = 0, ifail = -1;
  double angle = 0, third = 0;
  OUCOCU(&curve, a.data(), a.data(), &chord, &angle, &third, &list, &length, &ifail);
  *points = length / 3;
  if (list) remove(list);
  return ifail;
}

}  // namespace

TEST_F(KernelTest, PolylinesStopAtTheirPointBudget) {
  // A circle across the whole box at the finest chord needs about two
  // million points: refused, nothing made.
  int big = circle({0, 0, 0}, {0, 0, 1}, kBox);
  int n = -1;
  EXPECT_EQ(polylineOf(big, 0.0, &n), KERR_work_limit);
  EXPECT_EQ(n, 0);
  // At a coarser chord it fits, and every chord is within it.
  EXPECT_EQ(polylineOf(big, 1.0, &n), KERR_ok);
  EXPECT_GT(n, 1000);
  EXPECT_LT(n, KCURVE_max_polyline_points);

  // The periodic cubic with one control point at the box's edge (of the
  // kind that ran without end when its point could be 1e200): bounded.
  int wild = 0;
  ASSERT_EQ(periodicCubic(kBox, &wild), KERR_ok);
  const int code = polylineOf(wild, 0.0, &n);
  EXPECT_TRUE(code == KERR_ok || code == KERR_work_limit) << code;
  EXPECT_LE(n, KCURVE_max_polyline_points);
  EXPECT_EQ(polylineOf(wild, 1e-2, &n), KERR_ok);
  EXPECT_GT(n, 2);
}

TEST_F(KernelTest, TransformsDoNotCarryEntitiesOutOfTheSizeBox) {
  const double scale[16] = {2e5, 0, 0, 0, 0, 2e5, 0, 0, 0, 0, 2e5, 0, 0, 0, 0, 1};
  const double shift[16] = {1, 0, 0, 3e5, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const double back[16] = {1, 0, 0, -3e5, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  int grow = transf(scale), right = transf(shift), left = transf(back);
  double p[3] = {8e5, 0, 0};
  int point = 0, ifail = -1;
  CRCAPO(p, &point, &ifail);
  int body = 0;
  {
    double at[3] = {0, 0, 0}, axis[3] = {0, 0, 1}, w = 10, d = 20, h = 30;
    CRBXSO(at, axis, &w, &d, &h, &body, &ifail);
  }
  int big = circle({0, 0, 0}, {0, 0, 1}, 9e5);
  int ln = line({8e5, 0, 0}, {0, 1, 0});
  struct Move {
    const char* what;
    int entity, transform, code;
  } moves[] = {
      {"point past the edge", point, right, KERR_beyond_size_box},
      {"point back inwards", point, left, KERR_ok},
      {"body scaled to 2e6 across", body, grow, KERR_beyond_size_box},
      {"circle of radius 9e5 moved sideways", big, right, KERR_beyond_size_box},
      {"line moved past the edge", ln, right, KERR_beyond_size_box},
      {"line moved inwards", ln, left, KERR_ok},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.what);
    int e = m.entity, t = m.transform, f = -1;
    APPTRA(&e, &t, &f);
    EXPECT_EQ(f, m.code);
  }
  // Refused moves left everything where it was.
  double xyz[3];
  OUTPOI(&point, xyz, &ifail);
  EXPECT_DOUBLE_EQ(xyz[0], 5e5);
  double box[6];
  ENBXEN(&body, box, &ifail);
  EXPECT_NEAR(box[3] - box[0], 10, 1e-6);
  EXPECT_NEAR(at(big, 0)[0], 9e5, 1e-6);
}

namespace {

// A saved box whose part file places it 1e8 along x: only a damaged or
// foreign file can hold such a body.
// The saved image of a 1 x 2 x 3 box moved along x by the shift, written
// into the file as a placement of the root.
std::string movedBoxImage(const char* shift) {
  int b = 0, ifail = -1;
  double at[3] = {0, 0, 0}, axis[3] = {0, 0, 1}, w = 1, d = 2, h = 3;
  CRBXSO(at, axis, &w, &d, &h, &b, &ifail);
  int p = KPARAM_archive_mode, mode = 1;
  double r = 0;
  SEINTP(&p, &mode, &r, &ifail);
  const std::string key = "farbox";
  int n = static_cast<int>(key.size());
  SAVMOD(&b, &n, key.data(), &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  DELENT(&b, &ifail);
  std::string image = noxtest::TestFrustrum::files()[key + "/4/2"];
  // Magic line, content, trailer "end <16 hex>\n".
  const std::size_t eol = image.find('\n') + 1;
  std::string content = image.substr(eol, image.size() - eol - 21);
  auto replace = [&](const std::string& from, const std::string& to) {
    const std::size_t where = content.find(from);
    EXPECT_NE(where, std::string::npos) << from;
    if (where != std::string::npos) content.replace(where, from.size(), to);
  };
  // A translation along x (form 2), as the current version writes a
  // transform: form, scale, matrix by rows, translation.
  replace("transforms 0\nlocations 0\n", std::string("transforms 1\n2 1 1 0 0 0 1 0 0 0 1 ") + shift +
                                              " 0 0\nlocations 1\n1 1 1\n");
  const std::size_t root = content.find("\nroot ");
  const std::size_t end = content.find('\n', root + 1);
  content[end - 1] = '1';  // the root placed by location 1
  const std::uint64_t sum =
      noxtest::partSum(reinterpret_cast<const unsigned char*>(content.data()), content.size(),
                       noxtest::partVersion(image.data(), eol));
  char trailer[32];
  std::snprintf(trailer, sizeof trailer, "end %016llx\n", static_cast<unsigned long long>(sum));
  return image.substr(0, eol) + content + trailer;
}

}  // namespace

// A body beyond the size box is refused on receipt or reported corrupt by
// the check, which goes no further with it.
TEST_F(KernelTest, CheckReportsABodyBeyondTheSizeBox) {
  int p = KPARAM_archive_mode, mode = 1, ifail = -1;
  double r = 0;
  SEINTP(&p, &mode, &r, &ifail);
  // The same image moved within the box restores where it was moved to, so
  // what refuses the far one is its place alone.
  noxtest::TestFrustrum::files()["near/4/2"] = movedBoxImage("100");
  const std::string near = "near";
  int n = static_cast<int>(near.size()), body = 0;
  GETMOD(&n, near.data(), &body, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  double nearBox[6];
  ENBXEN(&body, nearBox, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  EXPECT_NEAR(nearBox[0], 99.5, 1e-5);  // the box spans x in [-0.5, 0.5]
  DELENT(&body, &ifail);
  noxtest::TestFrustrum::files()["far/4/2"] = movedBoxImage("100000000");
  const std::string key = "far";
  n = static_cast<int>(key.size());
  body = 0;
  GETMOD(&n, key.data(), &body, &ifail);
  if (ifail != KERR_ok) {
    EXPECT_EQ(body, 0);
    return;
  }
  double box[6];
  ENBXEN(&body, box, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  ASSERT_GT(box[0], kBox);
  struct Ask {
    std::vector<int> options;
    int code, fault;
  } asks[] = {
      {{}, KERR_ok, FAULT_corrupt},
      {{CHECK_structure}, KERR_ok, FAULT_corrupt},
      // Asked only for faults it cannot name, the check has no answer.
      {{CHECK_self_intersect}, KERR_beyond_size_box, 0},
  };
  for (const Ask& a : asks) {
    int maxf = 10, nopts = static_cast<int>(a.options.size()), faults = 0, faulty = 0, extra = 0,
        nfaults = -1;
    CHCKEN(&body, &maxf, &nopts, a.options.data(), &faults, &faulty, &extra, &nfaults, &ifail);
    EXPECT_EQ(ifail, a.code);
    if (ifail != KERR_ok) continue;
    ASSERT_EQ(nfaults, 1);
    int token = 0, one = 1;
    GTINLI(&faults, &one, &one, &token, &ifail);
    EXPECT_EQ(token, a.fault);
    for (int l : {faults, faulty, extra}) remove(l);
  }
}
