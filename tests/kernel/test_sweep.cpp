// CRSHFA, SWEENT and SWIENT on real profiles: volumes, the lateral face of
// every edge, and the tags and attributes the sweep carries to its far end.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "body_helpers.h"
#include "body_state.h"
#include "kernel/api/nox_test_hooks.h"

using namespace bodytest;
using noxtest::KernelTest;

namespace {

const double kPi = std::acos(-1.0);

int faceAtZ(int body, double z) {
  int found = 0;
  for (int f : ask(PK_BODY_ask_faces, body)) {
    const std::vector<double> b = boxOf(f);
    if (std::abs(b[2] - z) < 1e-6 && std::abs(b[5] - z) < 1e-6) found = f;
  }
  return found;
}

int sheetOf(int face) {
  int n = 1, sheet = 0, ifail = -1;
  CRSHFA(&n, &face, &sheet, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  return sheet;
}

// The top face of a solid standing on z = 0 with height h, copied as a sheet.
int topProfile(int solid, double h) {
  const int sheet = sheetOf(faceAtZ(solid, h));
  drop(solid);
  return sheet;
}

int lSolid() {
  int target = box(20, 20, 5), tool = box(10, 10, 5, 5, 5);
  int nopts = 1, list = 0, n = 0, ifail = -1;
  const int opts[1] = {BOOL_subtract}, data[3] = {0, 0, 0};
  BOPBYS(&target, &tool, &nopts, opts, data, &list, &n, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  drop(list);
  return target;
}

// A 10 x 10 x 2 plate with a round hole through its middle: its top face
// has an outer loop of four fins and a hole loop of one.
int drilledPlate() {
  int target = box(10, 10, 2), tool = cylinder(2, 4, 0, 0, -1);
  int nopts = 1, list = 0, n = 0, ifail = -1;
  const int opts[1] = {BOOL_subtract};
  BOPBYS(&target, &tool, &nopts, opts, nullptr, &list, &n, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  drop(list);
  return target;
}

struct Swept {
  int code = -1, state = 0;
  std::vector<int> lateral, from;
};

Swept sweep(int body, double x, double y, double z) {
  Swept s;
  const double v[3] = {x, y, z};
  int lateral = 0, from = 0, n = -1;
  SWEENT(&body, v, &lateral, &from, &n, &s.state, &s.code);
  if (s.code == KERR_ok) {
    s.lateral = tagList(lateral);
    s.from = tagList(from);
    EXPECT_EQ(static_cast<int>(s.lateral.size()), n);
    drop(lateral);
    drop(from);
  }
  return s;
}

Swept revolve(int body, const double* point, const double* axis, double angle) {
  Swept s;
  int lateral = 0, from = 0, n = -1;
  SWIENT(&body, point, axis, &angle, &lateral, &from, &n, &s.state, &s.code);
  if (s.code == KERR_ok) {
    s.lateral = tagList(lateral);
    s.from = tagList(from);
    drop(lateral);
    drop(from);
  }
  return s;
}

// Each lateral face is the one swept from the edge listed with it: that
// edge, carried to the far end, bounds it, and no face is listed twice.
void expectSweptFromTheirEdges(const Swept& s) {
  ASSERT_EQ(s.lateral.size(), s.from.size());
  for (std::size_t i = 0; i < s.lateral.size(); ++i) {
    SCOPED_TRACE(i);
    const std::vector<int> bounding = ask(PK_FACE_ask_edges, s.lateral[i]);
    EXPECT_NE(std::find(bounding.begin(), bounding.end(), s.from[i]), bounding.end());
    EXPECT_EQ(std::count(s.lateral.begin(), s.lateral.end(), s.lateral[i]), 1);
  }
}

// A sheet of a 2 x 4 rectangle in the plane y = 0, from x = centre - 1 to
// centre + 1 and z = 0 to 4.
int rectangleInXZ(double centre) {
  const int solid = box(2, 1, 4, centre, 0.5);
  int face = 0;
  for (int f : ask(PK_BODY_ask_faces, solid)) {
    const std::vector<double> b = boxOf(f);
    if (std::abs(b[1]) < 1e-9 && std::abs(b[4]) < 1e-9) face = f;
  }
  const int profile = sheetOf(face);
  drop(solid);
  return profile;
}

int bodyKind(int body) {
  int kind = 0, ifail = -1;
  ENBYTY(&body, &kind, &ifail);
  return kind;
}

}  // namespace

TEST_F(KernelTest, SheetFromFaceCopiesTheFaceWithItsAttributesAndLeavesTheBody) {
  const int def = markDefinition("TEST_SHEET");
  const int solid = box(10, 20, 30);
  const int top = faceAtZ(solid, 30);
  mark(top, def, 7);
  const std::vector<int> edges = ask(PK_FACE_ask_edges, top);
  ASSERT_EQ(edges.size(), 4u);
  mark(edges[2], def, 12);
  const int sheet = sheetOf(top);
  EXPECT_EQ(bodyKind(sheet), TOKEN_BODY_sheet);
  ASSERT_EQ(count(PK_BODY_ask_faces, sheet), 1);
  EXPECT_EQ(facesMarked(sheet, def, 7).size(), 1u);
  int marked = 0;
  for (int e : ask(PK_BODY_ask_edges, sheet)) marked += static_cast<int>(marks(e, def).size());
  EXPECT_EQ(marked, 1);
  EXPECT_EQ(count(PK_BODY_ask_faces, solid), 6);
  EXPECT_EQ(marks(top, def), std::vector<long long>{7});
  EXPECT_NEAR(massOf(sheet).amount, 200.0, 1e-9);
}

TEST_F(KernelTest, SheetOfTheOnlyFaceOfASheetListsEachEdgeCopyInItsOriginalsPlace) {
  // The copy keeps the face's structure, so edge i of the new sheet copies
  // edge i of the sheet it was copied from (it carries that edge's mark and
  // lies where it lies), negated or not, whatever loops, rings and hidden
  // seams the face has: a sweep pairs profile and sheet edges by that.
  const int def = markDefinition("TEST_SHEET_ORDER");
  const double r = 2;
  const int plate = drilledPlate(), rod = cylinder(1, 4), moved = drilledPlate(), l = lSolid();
  const double m[16] = {0, -1, 0, 5, 1, 0, 0, -2, 0, 0, 1, 7, 0, 0, 0, 1};
  int t = 0, ifail = -1;
  CRETFM(m, &t, &ifail);
  APPTRA(&moved, &t, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  // A disc (the rod's top as a sheet) whose rim is cut into two semicircles.
  const int disc = sheetOf(faceAtZ(rod, 4));
  int rim = ask(PK_BODY_ask_edges, disc)[0], vertex = 0, added = 0;
  const double east[3] = {1, 0, 4}, west[3] = {-1, 0, 4};
  for (const double* at : {east, west}) {
    ADVXED(&rim, at, &vertex, &added, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
  }
  int wall = 0;
  for (int f : ask(PK_BODY_ask_faces, plate))
    if (std::abs(boxOf(f)[0] + r) < 1e-6) wall = f;
  struct Case {
    const char* name;
    int face;
    std::size_t edges;
  } cases[] = {
      {"a drilled top", faceAtZ(plate, 2), 5},
      {"an L", faceAtZ(l, 5), 6},
      {"a hole's wall", wall, 2},
      {"a moved drilled top", faceAtZ(moved, 9), 5},
      {"a rim of two semicircles", ask(PK_BODY_ask_faces, disc)[0], 2},
  };
  auto geometry = [](const std::vector<int>& edges) {
    const int n = static_cast<int>(edges.size());
    std::vector<int> classes(edges.size()), vertices(2 * edges.size());
    std::vector<double> ends(6 * edges.size());
    EXPECT_EQ(PK_EDGE_ask_geometry_array(n, edges.data(), classes.data(), ends.data(),
                                         ends.data() + 3 * n, vertices.data()),
              KERR_ok);
    ends.insert(ends.end(), classes.begin(), classes.end());
    return ends;
  };
  for (const Case& c : cases) {
    for (bool negated : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (negated ? ", negated" : ""));
      ASSERT_NE(c.face, 0);
      const int original = sheetOf(c.face);
      const std::vector<int> edges = ask(PK_BODY_ask_edges, original);
      ASSERT_EQ(edges.size(), c.edges);
      for (std::size_t i = 0; i < edges.size(); ++i)
        mark(edges[i], def, 100 + static_cast<long long>(i));
      const int copy = sheetOf(ask(PK_BODY_ask_faces, original)[0]);
      if (negated) {
        NEGENT(&copy, &ifail);
        ASSERT_EQ(ifail, KERR_ok);
      }
      const std::vector<int> copied = ask(PK_BODY_ask_edges, copy);
      ASSERT_EQ(copied.size(), edges.size());
      for (std::size_t i = 0; i < copied.size(); ++i)
        EXPECT_EQ(marks(copied[i], def), std::vector<long long>{100 + static_cast<long long>(i)})
            << i;
      const std::vector<double> a = geometry(edges), b = geometry(copied);
      ASSERT_EQ(a.size(), b.size());
      for (std::size_t k = 0; k < a.size(); ++k) EXPECT_NEAR(a[k], b[k], 1e-12) << k;
      drop(copy);
      drop(original);
    }
  }
  for (int b : {plate, rod, moved, l, disc}) drop(b);
}

TEST_F(KernelTest, SheetOfFacesCarriesEachMarkOnceToTheCopyInItsPlace) {
  // Marks on a face, an edge and a vertex of what is copied, whether the
  // faces are all the body's or some of them: each copy carries the mark of
  // what it copies, once (an edge two copied faces share too), and lies
  // where the original lies; the originals keep theirs.
  const PK_CLASS_t owners[] = {PK_CLASS_face, PK_CLASS_edge, PK_CLASS_vertex};
  const int fields[] = {5901};
  PK_ATTDEF_sf_t sf{"TEST_SHEET_ALL", 5806, 3, owners, 1, fields};
  PK_ATTDEF_t def = 0;
  ASSERT_EQ(PK_ATTDEF_create(&sf, &def), KERR_ok);
  struct Case {
    const char* name;
    int body;
    int faces;  // how many of the body's faces are copied
  } cases[] = {
      {"a sheet's one face", topProfile(box(10, 20, 30), 30), 1},
      {"all faces of a box", box(10, 20, 30), 6},
      {"three faces of a box", box(10, 20, 30), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> faces = ask(PK_BODY_ask_faces, c.body);
    ASSERT_GE(static_cast<int>(faces.size()), c.faces);
    faces.resize(static_cast<std::size_t>(c.faces));
    const int edge = ask(PK_FACE_ask_edges, faces[0])[0];
    int vertices[2] = {0, 0}, ifail = -1;
    ASSERT_EQ(PK_EDGE_ask_vertices(edge, vertices), KERR_ok);
    mark(faces[0], def, 1);
    mark(edge, def, 2);
    mark(vertices[0], def, 3);
    int sheet = 0;
    CRSHFA(&c.faces, faces.data(), &sheet, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    ASSERT_EQ(count(PK_BODY_ask_faces, sheet), c.faces);
    const std::vector<int> marked = facesMarked(sheet, def, 1);
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(boxOf(marked[0]), boxOf(faces[0]));
    std::vector<int> edges, points;
    for (int e : ask(PK_BODY_ask_edges, sheet))
      if (marks(e, def) == std::vector<long long>{2}) edges.push_back(e);
    for (int v : ask(PK_BODY_ask_vertices, sheet))
      if (marks(v, def) == std::vector<long long>{3}) points.push_back(v);
    ASSERT_EQ(edges.size(), 1u);
    EXPECT_EQ(boxOf(edges[0]), boxOf(edge));
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(boxOf(points[0]), boxOf(vertices[0]));
    int markedAnywhere = 0;
    for (int e : ask(PK_BODY_ask_edges, sheet))
      markedAnywhere += static_cast<int>(marks(e, def).size());
    EXPECT_EQ(markedAnywhere, 1);
    EXPECT_EQ(marks(edge, def), std::vector<long long>{2});
    EXPECT_EQ(marks(vertices[0], def), std::vector<long long>{3});
    drop(sheet);
    drop(c.body);
  }
}

TEST_F(KernelTest, SheetOfFacesIsSavedClosedExactlyWhenItsFacesCloseUp) {
  // The sheet's shell carries OCCT's closed flag into the part file: set
  // when every edge of the copied faces is used twice (a seam twice by its
  // one face), clear while any edge bounds a single face.
  int sphere = 0;
  const double dims[3] = {3, 0, 0};
  ASSERT_EQ(NOXK_test_make_solid(PK_CLASS_sphere, dims, &sphere), KERR_ok);
  const int cube = box(10, 20, 30), plate = drilledPlate(), rod = cylinder(1, 4);
  std::vector<int> cubeFaces = ask(PK_BODY_ask_faces, cube), rodSide;
  for (int f : ask(PK_BODY_ask_faces, rod))
    if (boxOf(f)[5] - boxOf(f)[2] > 1) rodSide.push_back(f);
  struct Case {
    const char* name;
    std::vector<int> faces;
    bool closed;
  } cases[] = {
      {"all faces of a box", cubeFaces, true},
      {"five faces of a box", {cubeFaces.begin(), cubeFaces.end() - 1}, false},
      {"one face of a box", {cubeFaces[0]}, false},
      {"a drilled plate", ask(PK_BODY_ask_faces, plate), true},
      {"a sphere's one face", ask(PK_BODY_ask_faces, sphere), true},
      {"a rod's side alone", rodSide, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.faces.empty());
    int n = static_cast<int>(c.faces.size()), sheet = 0, ifail = -1;
    CRSHFA(&n, c.faces.data(), &sheet, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    // The topology table of the text file: one object a line, its type
    // (3 a shell) and flags first; 16 is the closed flag.
    std::istringstream file(stateOf(sheet).file);
    std::string line;
    int left = -1, flags = -1;
    while (flags < 0 && std::getline(file, line)) {
      if (left < 0) {
        if (line.compare(0, 9, "topology ") == 0) left = std::atoi(line.c_str() + 9);
      } else if (left-- > 0) {
        std::istringstream words(line);
        int type = -1, f = -1;
        words >> type >> f;
        if (type == 3) flags = f;
      }
    }
    ASSERT_GE(flags, 0);
    EXPECT_EQ((flags & 16) != 0, c.closed);
    drop(sheet);
  }
  for (int b : {sphere, cube, plate, rod}) drop(b);
}

TEST_F(KernelTest, SheetFromFacesRefusesNoFaceTwiceTheSameAndFacesOfTwoBodies) {
  const int a = box(), b = box(5, 5, 5, 50);
  const int fa = ask(PK_BODY_ask_faces, a)[0], fb = ask(PK_BODY_ask_faces, b)[0];
  int sheet = -1, ifail = -1, n = 0;
  CRSHFA(&n, &fa, &sheet, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  EXPECT_EQ(sheet, 0);
  const int twice[2] = {fa, fa}, both[2] = {fa, fb};
  n = 2;
  CRSHFA(&n, twice, &sheet, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  CRSHFA(&n, both, &sheet, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  n = 1;
  CRSHFA(&n, &a, &sheet, &ifail);
  EXPECT_EQ(ifail, KERR_wrong_class);
}

TEST_F(KernelTest, SheetsOfCurvedFacesAreSoundAndWorkOnThemLeavesTheBodyAsItWas) {
  // Seams, poles, rings and faces sharing edges, copied as sheets: each
  // sheet checks clean and has the faces' area, and working on it (a sweep
  // adds curves to its edges, a Boolean in place changes its tolerances and
  // curves; a surface taken off it and moved, the sheet moved and scaled,
  // where it shares the body's geometry) changes nothing of the body it was
  // copied from.
  const double r = 2;
  int sphere = 0;
  const double dims[3] = {3, 0, 0};
  ASSERT_EQ(NOXK_test_make_solid(PK_CLASS_sphere, dims, &sphere), KERR_ok);
  const int plate = drilledPlate(), rod = cylinder(1, 4), moved = drilledPlate();
  // Turned a quarter about z and moved: its entities carry a placement.
  const double m[16] = {0, -1, 0, 5, 1, 0, 0, -2, 0, 0, 1, 7, 0, 0, 0, 1};
  int t = 0, moveFail = -1;
  CRETFM(m, &t, &moveFail);
  APPTRA(&moved, &t, &moveFail);
  ASSERT_EQ(moveFail, KERR_ok);
  // Sheets made straight on a plane: their edges hold no curves on it, so
  // the copy works them out and stores them, and their face is not yet
  // marked as used in a shell, which copying it must not change.
  int lPolygon = 0, halfDisc = 0;
  const double corners[12] = {0, 0, 4, 0, 4, 1, 1, 1, 1, 3, 0, 3}, chord[4] = {0, 0, 4, 0};
  ASSERT_EQ(NOXK_test_make_planar_sheet(6, corners, &lPolygon), KERR_ok);
  ASSERT_EQ(NOXK_test_make_planar_sheet(2, chord, &halfDisc), KERR_ok);
  auto wall = [&] {
    for (int f : ask(PK_BODY_ask_faces, plate))
      if (std::abs(boxOf(f)[0] + r) < 1e-6) return f;
    return 0;
  };
  struct Case {
    const char* name;
    int body;
    std::vector<int> faces;
    double area;
  } cases[] = {
      {"the hole's wall", plate, {wall()}, 2 * kPi * r * 2},
      {"the drilled top", plate, {faceAtZ(plate, 2)}, 100 - kPi * r * r},
      {"the whole drilled plate", plate, ask(PK_BODY_ask_faces, plate),
       2 * (100 - kPi * r * r) + 4 * 10 * 2 + 2 * kPi * r * 2},
      {"a sphere", sphere, ask(PK_BODY_ask_faces, sphere), 4 * kPi * 9},
      {"a rod", rod, ask(PK_BODY_ask_faces, rod), 2 * kPi + 2 * kPi * 4},
      {"a moved plate's top", moved, {faceAtZ(moved, 9)}, 100 - kPi * r * r},
      {"a moved plate", moved, ask(PK_BODY_ask_faces, moved),
       2 * (100 - kPi * r * r) + 4 * 10 * 2 + 2 * kPi * r * 2},
      {"an L made on its plane", lPolygon, ask(PK_BODY_ask_faces, lPolygon), 4 + 2},
      {"a half disc made on its plane", halfDisc, ask(PK_BODY_ask_faces, halfDisc), 2 * kPi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.faces[0], 0);
    const State before = stateOf(c.body);
    int n = static_cast<int>(c.faces.size()), sheet = 0, ifail = -1;
    CRSHFA(&n, c.faces.data(), &sheet, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    EXPECT_EQ(count(PK_BODY_ask_faces, sheet), n);
    EXPECT_NEAR(massOf(sheet).amount, c.area, 1e-6 * c.area);
    int max = 3, nopts = 0, faults = 0, faulty = 0, extra = 0, nfaults = -1;
    CHCKEN(&sheet, &max, &nopts, nullptr, &faults, &faulty, &extra, &nfaults, &ifail);
    EXPECT_EQ(ifail, KERR_ok);
    EXPECT_EQ(nfaults, 0);
    for (int l : {faults, faulty, extra}) drop(l);
    const double grow[16] = {2, 0, 0, 1, 0, 2, 0, -3, 0, 0, 2, 0.5, 0, 0, 0, 1};
    int scale = 0;
    CRETFM(grow, &scale, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    int sheetFace = ask(PK_BODY_ask_faces, sheet)[0], surface = 0, sense = 0;
    IDSOFF(&sheetFace, &surface, &sense, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    DETGEO(&sheetFace, &ifail);
    ASSERT_EQ(ifail, KERR_ok);
    APPTRA(&surface, &scale, &ifail);
    EXPECT_EQ(ifail, KERR_ok);
    APPTRA(&sheet, &scale, &ifail);
    EXPECT_EQ(ifail, KERR_ok);
    if (n == 1) {
      const Swept s = sweep(sheet, 0.5, 0.25, 3);
      EXPECT_EQ(s.code, KERR_ok);
    } else {
      int target = sheet, tool = box(40, 40, 40, 0, 0, 1), nb = 1, list = 0, pieces = 0;
      const int op = BOOL_subtract;
      BOPBYS(&target, &tool, &nb, &op, nullptr, &list, &pieces, &ifail);
      EXPECT_EQ(ifail, KERR_ok);
      drop(list);
    }
    EXPECT_TRUE(stateOf(c.body) == before);
    drop(sheet);
    drop(surface);
    drop(scale);
  }
  for (int b : {plate, sphere, rod, moved, lPolygon, halfDisc}) drop(b);
}

TEST_F(KernelTest, SweepingProfilesGivesPrismsOfAreaTimesLength) {
  struct Case {
    const char* name;
    int profile;
    double area;
    int edges;
  } cases[] = {
      {"rectangle", topProfile(box(10, 20, 30), 30), 200.0, 4},
      {"circle", topProfile(cylinder(3, 2), 2), kPi * 9, 1},
      {"L", topProfile(lSolid(), 5), 300.0, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<int> edges = ask(PK_BODY_ask_edges, c.profile);
    ASSERT_EQ(static_cast<int>(edges.size()), c.edges);
    const int face = ask(PK_BODY_ask_faces, c.profile)[0];
    // Either way along the normal the solid is sound.
    for (double dz : {7.0, -7.0}) {
      int copy = 0, ifail = -1;
      COPYEN(&c.profile, &copy, &ifail);
      const std::vector<int> copyEdges = ask(PK_BODY_ask_edges, copy);
      const std::vector<int> copyVertices = ask(PK_BODY_ask_vertices, copy);
      const int copyFace = ask(PK_BODY_ask_faces, copy)[0];
      const Swept s = sweep(copy, 1, 0, dz);
      ASSERT_EQ(s.code, KERR_ok);
      EXPECT_EQ(s.state, SWEEP_state_ok);
      EXPECT_EQ(bodyKind(copy), TOKEN_BODY_solid);
      EXPECT_NEAR(volume(copy), c.area * 7, 1e-9 * c.area * 7);
      EXPECT_EQ(s.lateral.size(), copyEdges.size());
      EXPECT_EQ(s.from, copyEdges);
      expectSweptFromTheirEdges(s);
      // The profile face went to the far end with its tag.
      ASSERT_TRUE(alive(copyFace));
      const double zProfile = boxOf(face)[2];
      EXPECT_NEAR(boxOf(copyFace)[2], zProfile + dz, 1e-7);
      for (int e : copyEdges) EXPECT_NEAR(boxOf(e)[2], zProfile + dz, 1e-7);
      // So did every vertex named before the sweep, and it is still one of
      // the body's vertices.
      const std::vector<int> vertices = ask(PK_BODY_ask_vertices, copy);
      for (int v : copyVertices) {
        ASSERT_TRUE(alive(v));
        EXPECT_NEAR(boxOf(v)[2], zProfile + dz, 1e-7);
        EXPECT_NE(std::find(vertices.begin(), vertices.end(), v), vertices.end());
      }
      EXPECT_EQ(count(PK_BODY_ask_faces, copy), c.edges + 2);
      drop(copy);
    }
  }
}

TEST_F(KernelTest, SweepingAWireGivesASheetOfOneFacePerEdge) {
  const int wire = topProfile(box(10, 20, 30), 30);
  const int face = ask(PK_BODY_ask_faces, wire)[0];
  int ifail = -1;
  PIERCE(&face, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  ASSERT_EQ(bodyKind(wire), TOKEN_BODY_wire);
  const std::vector<int> edges = ask(PK_BODY_ask_edges, wire);
  const Swept s = sweep(wire, 0, 0, 5);
  ASSERT_EQ(s.code, KERR_ok);
  EXPECT_EQ(bodyKind(wire), TOKEN_BODY_sheet);
  EXPECT_EQ(s.from, edges);
  ASSERT_EQ(s.lateral.size(), 4u);
  expectSweptFromTheirEdges(s);
  double area = 0;
  for (int f : s.lateral) area += massOf(f).amount;
  EXPECT_NEAR(area, 2 * (10 + 20) * 5, 1e-9);
  EXPECT_EQ(count(PK_BODY_ask_faces, wire), 4);
}

TEST_F(KernelTest, SweepAlongThePlaneIsFlatAndBadVectorsChangeNothing) {
  const int profile = topProfile(box(10, 20, 30), 30);
  const Swept flat = sweep(profile, 1, 0, 0);
  EXPECT_EQ(flat.code, KERR_ok);
  EXPECT_EQ(flat.state, SWEEP_state_invalid);
  const int other = topProfile(box(10, 20, 30), 30);
  EXPECT_EQ(sweep(other, 0, 0, 1e-9).code, KERR_bad_argument);
  EXPECT_EQ(sweep(other, NAN, 0, 1).code, KERR_bad_argument);
  EXPECT_EQ(bodyKind(other), TOKEN_BODY_sheet);
  const int solid = box();
  EXPECT_EQ(sweep(solid, 0, 0, 1).code, KERR_bad_argument);
  EXPECT_EQ(count(PK_BODY_ask_faces, solid), 6);
}

TEST_F(KernelTest, RevolvingARectangleGivesTubesOfPappusVolume) {
  // A 2 x 4 rectangle in the plane y = 0 from x = 3 to 5, z = 0 to 4,
  // turned about the z axis.
  const double point[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
  struct Case {
    double angle;
    int lateral;
  } cases[] = {{2 * kPi, 4}, {kPi / 2, 4}, {-kPi / 2, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    const int profile = rectangleInXZ(4);
    const int profileFace = ask(PK_BODY_ask_faces, profile)[0];
    const std::vector<int> edges = ask(PK_BODY_ask_edges, profile);
    const Swept s = revolve(profile, point, axis, c.angle);
    ASSERT_EQ(s.code, KERR_ok);
    EXPECT_EQ(s.state, SWEEP_state_ok);
    EXPECT_EQ(bodyKind(profile), TOKEN_BODY_solid);
    const double full = kPi * (25 - 9) * 4;
    EXPECT_NEAR(volume(profile), full * std::abs(c.angle) / (2 * kPi), 1e-9 * full);
    EXPECT_EQ(static_cast<int>(s.lateral.size()), c.lateral);
    EXPECT_EQ(s.from, edges);
    const bool whole = std::abs(c.angle) > 6;
    EXPECT_EQ(count(PK_BODY_ask_faces, profile), whole ? 4 : 6);
    EXPECT_EQ(alive(profileFace), !whole);
    // A full turn closes the lateral faces on the profile's edges, which go.
    for (int e : edges) EXPECT_EQ(alive(e), !whole);
  }
}

TEST_F(KernelTest, RevolvingAProfileWithAnEdgeOnTheAxisListsTheFacesOfTheOthers) {
  // A 2 x 4 rectangle in the plane y = 0 from x = 0 to 2: its edge on the
  // z axis sweeps no face, and lies on both ends of the solid.
  const double point[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
  for (double angle : {kPi / 2, -kPi / 3}) {
    SCOPED_TRACE(angle);
    const int profile = rectangleInXZ(1);
    int onAxis = 0;
    for (int e : ask(PK_BODY_ask_edges, profile)) {
      const std::vector<double> b = boxOf(e);
      if (std::abs(b[0]) < 1e-9 && std::abs(b[3]) < 1e-9) onAxis = e;
    }
    ASSERT_NE(onAxis, 0);
    const Swept s = revolve(profile, point, axis, angle);
    ASSERT_EQ(s.code, KERR_ok);
    EXPECT_EQ(s.state, SWEEP_state_ok);
    const double full = kPi * 4 * 4;
    EXPECT_NEAR(volume(profile), full * std::abs(angle) / (2 * kPi), 1e-9 * full);
    EXPECT_EQ(s.lateral.size(), 3u);
    EXPECT_EQ(std::count(s.from.begin(), s.from.end(), onAxis), 0);
    expectSweptFromTheirEdges(s);
    // None of them is an end of the solid, which the edge on the axis bounds.
    for (int f : s.lateral) {
      const std::vector<int> bounding = ask(PK_FACE_ask_edges, f);
      EXPECT_EQ(std::count(bounding.begin(), bounding.end(), onAxis), 0);
    }
    drop(profile);
  }
}

TEST_F(KernelTest, NamedLoopsAndFinsOfTheProfileGoToTheFarEndInTheirOrder) {
  // The far end's face holds the profile's loops in their order and each
  // loop its fins on the carried edges (running round as the far face
  // faces), whichever way the solid is made; and every face of the solid
  // has its fins: five on each end face, four on each side of the square,
  // two on the hole's face.
  const double point[3] = {0, 10, 2}, axis[3] = {1, 0, 0};
  for (bool turned : {false, true}) {
    SCOPED_TRACE(turned ? "revolve" : "sweep");
    const int profile = topProfile(drilledPlate(), 2);
    const int face = ask(PK_BODY_ask_faces, profile)[0];
    const std::vector<int> loops = ask(PK_FACE_ask_loops, face);
    ASSERT_EQ(loops.size(), 2u);
    std::vector<std::vector<int>> fins, finEdges;
    for (int l : loops) {
      fins.push_back(ask(PK_LOOP_ask_fins, l));
      finEdges.emplace_back();
      for (int f : fins.back()) {
        int e = 0;
        EXPECT_EQ(PK_FIN_ask_edge(f, &e), KERR_ok);
        finEdges.back().push_back(e);
      }
    }
    const Swept s = turned ? revolve(profile, point, axis, kPi / 2) : sweep(profile, 0, 0, 3);
    ASSERT_EQ(s.code, KERR_ok);
    ASSERT_EQ(bodyKind(profile), TOKEN_BODY_solid);
    ASSERT_TRUE(alive(face));
    EXPECT_EQ(ask(PK_FACE_ask_loops, face), loops);
    for (std::size_t i = 0; i < loops.size(); ++i) {
      std::vector<int> now = ask(PK_LOOP_ask_fins, loops[i]);
      std::sort(now.begin(), now.end());
      std::vector<int> named = fins[i];
      std::sort(named.begin(), named.end());
      EXPECT_EQ(now, named);
      for (std::size_t k = 0; k < fins[i].size(); ++k) {
        int e = 0;
        EXPECT_EQ(PK_FIN_ask_edge(fins[i][k], &e), KERR_ok);
        EXPECT_EQ(e, finEdges[i][k]);
      }
    }
    EXPECT_EQ(count(PK_BODY_ask_fins, profile), 28);
    int nLoops = 0;
    for (int f : ask(PK_BODY_ask_faces, profile)) nLoops += count(PK_FACE_ask_loops, f);
    EXPECT_EQ(nLoops, 10);
    drop(profile);
  }
}

TEST_F(KernelTest, TurningAFaceWithHolesGivesOneShellWithEndsAndOneShellPerLoopWithout) {
  // The top face of a 10 x 10 plate with three holes of radius 1 in a row
  // along x, turned about lines along x in its plane: one beside it at
  // y = 10, one through its edge at y = 5 (which stays put). A part turn
  // joins every loop's faces to the ends in one shell; a whole turn has no
  // ends, and each hole leaves a closed cavity of its own.
  const double area = 100 - 3 * kPi;
  struct Case {
    double y, angle;
    int shells;
  } cases[] = {{10, kPi / 2, 1}, {10, 2 * kPi, 4}, {5, kPi / 3, 1}, {5, 2 * kPi, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "y " << c.y << " angle " << c.angle);
    int plate = box(10, 10, 2);
    for (double x : {-3.0, 0.0, 3.0}) {
      int tool = cylinder(1, 4, x, 0, -1), nopts = 1, list = 0, n = 0, ifail = -1;
      const int opts[1] = {BOOL_subtract};
      BOPBYS(&plate, &tool, &nopts, opts, nullptr, &list, &n, &ifail);
      ASSERT_EQ(ifail, KERR_ok);
      drop(list);
    }
    const int profile = topProfile(plate, 2);
    const int edges = count(PK_BODY_ask_edges, profile);
    ASSERT_EQ(edges, 7);
    const double point[3] = {0, c.y, 2}, axis[3] = {1, 0, 0};
    const Swept s = revolve(profile, point, axis, c.angle);
    ASSERT_EQ(s.code, KERR_ok);
    EXPECT_EQ(s.state, SWEEP_state_ok);
    ASSERT_EQ(bodyKind(profile), TOKEN_BODY_solid);
    // Pappus: the centroid, at the middle of the plate, turns at radius y.
    const double v = area * c.y * c.angle;
    EXPECT_NEAR(volume(profile), v, 1e-9 * v);
    EXPECT_EQ(count(PK_BODY_ask_shells, profile), c.shells);
    int max = 10, nopts = 0, faults = 0, faulty = 0, extra = 0, n = -1, ifail = -1;
    CHCKEN(&profile, &max, &nopts, nullptr, &faults, &faulty, &extra, &n, &ifail);
    EXPECT_EQ(ifail, KERR_ok);
    EXPECT_EQ(n, 0);
    for (int l : {faults, faulty, extra}) drop(l);
    drop(profile);
  }
}

TEST_F(KernelTest, RevolvingAProfileTheAxisCrossesIsRefused) {
  const int profile = topProfile(box(10, 20, 30), 30);
  const double point[3] = {0, 0, 30}, axis[3] = {1, 0, 0};
  EXPECT_EQ(revolve(profile, point, axis, kPi).code, KERR_bad_argument);
  const double zero[3] = {0, 0, 0};
  EXPECT_EQ(revolve(profile, point, zero, kPi).code, KERR_bad_argument);
  EXPECT_EQ(revolve(profile, point, axis, 7.0).code, KERR_bad_argument);
  EXPECT_EQ(bodyKind(profile), TOKEN_BODY_sheet);
}

TEST_F(KernelTest, ASlantedAxisBesideAnArcTurnsItAndOneThroughItIsRefused) {
  // The half disc of radius 2 over the chord (0, 0)-(4, 0), turned a quarter
  // about slanted axes y = x + c in its plane. Along the axis's normal
  // (y - x) the disc reaches from -4 up to 2 sqrt 2 - 2 (0.83), its box's
  // corner (0, 2) up to 2: an axis at 1.5 passes beside it, one at 0.5
  // through it.
  const double chord[4] = {0, 0, 4, 0}, axis[3] = {1, 1, 0};
  for (double c : {1.5, 0.5}) {
    SCOPED_TRACE(c);
    int disc = 0;
    ASSERT_EQ(NOXK_test_make_planar_sheet(2, chord, &disc), KERR_ok);
    const double point[3] = {0, c, 0};
    const Swept s = revolve(disc, point, axis, kPi / 2);
    if (c < 1) {
      EXPECT_EQ(s.code, KERR_bad_argument);
      EXPECT_EQ(bodyKind(disc), TOKEN_BODY_sheet);
    } else {
      ASSERT_EQ(s.code, KERR_ok);
      // Pappus: the area times the path of its centroid (2, 8 / 3 pi).
      const double area = 2 * kPi, d = (c + 2 - 8 / (3 * kPi)) / std::sqrt(2.0);
      EXPECT_NEAR(volume(disc), area * d * kPi / 2, 1e-9 * area * d);
    }
    drop(disc);
  }
}

TEST_F(KernelTest, AFaceTakesAnotherSurfaceInPlaceOfTheOneItDetached) {
  const int def = markDefinition("TEST_SWAP");
  const int solid = box(10, 20, 30);
  const int top = faceAtZ(solid, 30);
  mark(top, def, 5);
  int old = 0, sense = -1, ifail = -1;
  IDSOFF(&top, &old, &sense, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  ASSERT_EQ(sense, 0);
  int code = -1;
  DETGEO(&top, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  // A plane through the face facing down: the face's normal runs against it.
  const double root[3] = {3, 4, 30}, down[3] = {0, 0, -1};
  int plane = 0;
  CRPLSU(root, down, &plane, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  const int against = 1;
  ATTGEO(&top, &plane, &against, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  int now = 0;
  IDSOFF(&top, &now, &sense, &ifail);
  EXPECT_EQ(now, plane);
  EXPECT_EQ(sense, 1);
  EXPECT_EQ(marks(top, def), std::vector<long long>{5});
  EXPECT_NEAR(volume(solid), 6000.0, 1e-9 * 6000);
  EXPECT_EQ(count(PK_BODY_ask_faces, solid), 6);
  // The detached surface is free: the caller deletes it.
  DELENT(&old, &code);
  EXPECT_EQ(code, KERR_ok);
  // A surface that belongs to a face is refused.
  const int bottom = faceAtZ(solid, 0);
  ATTGEO(&bottom, &plane, &against, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
}

TEST_F(KernelTest, AnEdgeTakesAnotherCurveInPlaceOfTheOneItDetached) {
  const int def = markDefinition("TEST_EDGE_SWAP");
  const int solid = box(10, 20, 30);
  const int edge = ask(PK_BODY_ask_edges, solid)[0];
  mark(edge, def, 9);
  int old = 0, type = 0, sense = 0, ifail = -1, want = 1;
  double p1[3], p2[3], t1 = 0, t2 = 0;
  OUGEEF(&edge, &want, &old, &type, p1, p2, &t1, &t2, &sense, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  DETGEO(&edge, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  // The same line, rooted elsewhere: the edge's range moves with the root.
  const double root[3] = {p1[0] - 3 * (p2[0] - p1[0]), p1[1] - 3 * (p2[1] - p1[1]),
                          p1[2] - 3 * (p2[2] - p1[2])};
  const double dir[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
  int line = 0;
  CRLICU(root, dir, &line, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  const int with = 1, against = 0;
  ATTGEO(&edge, &line, &against, &ifail);
  EXPECT_EQ(ifail, KERR_bad_argument);
  ATTGEO(&edge, &line, &with, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  int now = 0;
  double q1[3], q2[3];
  OUGEEF(&edge, &want, &now, &type, q1, q2, &t1, &t2, &sense, &ifail);
  EXPECT_EQ(now, line);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(q1[i], p1[i], 1e-9);
    EXPECT_NEAR(q2[i], p2[i], 1e-9);
  }
  EXPECT_EQ(marks(edge, def), std::vector<long long>{9});
  EXPECT_NEAR(volume(solid), 6000.0, 1e-9 * 6000);
  int code = -1;
  DELENT(&old, &code);
  EXPECT_EQ(code, KERR_ok);
  // A curve the edge's vertices do not lie on is refused.
  const double away[3] = {100, 100, 100};
  int far = 0;
  CRLICU(away, dir, &far, &ifail);
  const int other = ask(PK_BODY_ask_edges, solid)[1];
  ATTGEO(&other, &far, &with, &ifail);
  EXPECT_EQ(ifail, KERR_geometry_failure);
}
