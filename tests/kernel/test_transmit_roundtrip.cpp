// What transmit writes, receive reads back, exactly: save, restore, save
// gives the same bytes and the restored body the same volume to the bit;
// parts at the format's limits (deep location chains, many placed copies,
// rotations that are slightly off) come back; files of the first and second
// versions still restore.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "fixtures/part_v1_binary.h"
#include "fixtures/part_v1_text.h"
#include "fixtures/part_v2.h"
#include "kernel/api/nox_test_hooks.h"
#include "transmit_helpers.h"

using namespace bodytest;
using namespace xmttest;

namespace {

int receiveOne(const std::string& key, bool text) {
  PK_PART_receive_o_t o{1, text ? TRANSMIT_format_text : TRANSMIT_format_binary};
  int n = 0;
  PK_ENTITY_t* parts = nullptr;
  EXPECT_EQ(PK_PART_receive(key.c_str(), &o, &n, &parts), KERR_ok);
  int body = n == 1 ? parts[0] : 0;
  EXPECT_EQ(n, 1);
  PK_MEMORY_free(parts);
  return body;
}

int receiveCode(const std::string& image, bool text) {
  file("probe", text) = image;
  int body = 0;
  int code = getmod("probe", text, &body);
  if (code == KERR_ok) DELENT(&body, nullptr);
  return code;
}

void turn(int body, double angle, double ax, double ay, double az, double px = 0, double py = 0,
          double pz = 0) {
  const double p[3] = {px, py, pz}, a[3] = {ax, ay, az};
  int rot = 0, ifail = -1;
  CREROT(p, a, &angle, &rot, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  APPTRA(&body, &rot, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  DELENT(&rot, nullptr);
}

int subtract(int target, int tool) {
  int nopts = 1, opts[1] = {BOOL_subtract}, list = 0, n = 0, ifail = -1;
  const int data[3] = {0, 0, 0};
  BOPBYS(&target, &tool, &nopts, opts, data, &list, &n, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  drop(list);
  return target;
}

// Transmit, receive, transmit: the same bytes, and the received body has
// the original's volume to the bit; a third generation too.
void expectExactRoundTrip(int body, bool text) {
  ASSERT_EQ(transmit({body}, "gen1", text), KERR_ok);
  int copy = receiveOne("gen1", text);
  ASSERT_NE(copy, 0);
  ASSERT_EQ(transmit({copy}, "gen2", text), KERR_ok);
  EXPECT_EQ(file("gen1", text), file("gen2", text));
  EXPECT_EQ(volume(copy), volume(body));
  int third = receiveOne("gen2", text);
  EXPECT_EQ(volume(third), volume(body));
  DELENT(&copy, nullptr);
  DELENT(&third, nullptr);
}

// The lines of the text content, and the content put together again.
std::vector<std::string> lines(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}
std::string joined(const std::vector<std::string>& ls) {
  std::string out;
  for (const std::string& l : ls) out += l + "\n";
  return out;
}
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}
std::string unwords(const std::vector<std::string>& ws) {
  std::string out;
  for (std::size_t i = 0; i < ws.size(); ++i) out += (i ? " " : "") + ws[i];
  return out;
}
// Index of the line that starts the section.
std::size_t section(const std::vector<std::string>& ls, const std::string& name) {
  for (std::size_t i = 0; i < ls.size(); ++i)
    if (ls[i].compare(0, name.size() + 1, name + " ") == 0) return i;
  ADD_FAILURE() << "no section " << name;
  return 0;
}
// The receive's checks hold bodies to what the kernel makes: each of these
// comes back and passes the body check.
void expectCheckedRoundTrip(int body, bool text) {
  expectExactRoundTrip(body, text);
  int copy = receiveOne("gen1", text);
  ASSERT_NE(copy, 0);
  int max = 10, nopts = 0, faults = 0, faulty = 0, extra = 0, n = -1, ifail = -1;
  CHCKEN(&copy, &max, &nopts, nullptr, &faults, &faulty, &extra, &n, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  std::vector<int> real;
  for (int f : n > 0 ? intList(faults) : std::vector<int>())
    if (f != FAULT_benign_tolerance && f != FAULT_benign_mesh) real.push_back(f);
  EXPECT_TRUE(real.empty()) << "first fault " << real.front();
  for (int l : {faults, faulty, extra})
    if (l) drop(l);
  DELENT(&copy, nullptr);
}

int unite(int target, int tool) {
  int nopts = 1, opts[1] = {BOOL_unite}, list = 0, n = 0, ifail = -1;
  const int data[3] = {0, 0, 0};
  BOPBYS(&target, &tool, &nopts, opts, data, &list, &n, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  drop(list);
  return target;
}

// The face of a body whose box is flat at z, copied as a sheet; the body
// goes.
int sheetAt(int body, double z) {
  int face = 0;
  for (int f : ask(PK_BODY_ask_faces, body)) {
    const std::vector<double> b = boxOf(f);
    if (std::abs(b[2] - z) < 1e-9 && std::abs(b[5] - z) < 1e-9) face = f;
  }
  int n = 1, sheet = 0, ifail = -1;
  CRSHFA(&n, &face, &sheet, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  DELENT(&body, nullptr);
  return sheet;
}

int swept(int profile, double x, double y, double z) {
  const double v[3] = {x, y, z};
  int lateral = 0, from = 0, n = -1, state = 0, ifail = -1;
  SWEENT(&profile, v, &lateral, &from, &n, &state, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  drop(lateral);
  drop(from);
  return profile;
}

int revolved(int profile, double angle) {
  const double point[3] = {0, 0, 0}, axis[3] = {0, 1, 0};
  int lateral = 0, from = 0, n = -1, state = 0, ifail = -1;
  SWIENT(&profile, point, axis, &angle, &lateral, &from, &n, &state, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  drop(lateral);
  drop(from);
  return profile;
}

// Square sheets on the faces of the cube [-5, 5]^3 (`faces` of them),
// sewn: into a solid when all six are there, else into one sheet.
int sewnCube(int faces) {
  std::vector<int> sheets;
  for (int k = 0; k < faces; ++k) {
    const int axis = k / 2;
    const double sign = k % 2 ? 1.0 : -1.0;
    PK_AXIS2_sf_t basis{};
    basis.location[axis] = 5 * sign;
    basis.axis[axis] = sign;
    basis.ref_direction[axis == 0 ? 1 : 0] = 1;
    int sheet = 0;
    EXPECT_EQ(PK_BODY_create_sheet_rectangle(10, 10, &basis, &sheet), KERR_ok);
    sheets.push_back(sheet);
  }
  PK_BODY_sew_bodies_o_t o{3, SEW_method_standard, 0, 1, 1,
                           faces == 6 ? SEW_result_solids : SEW_result_sheets};
  int ns = 0, nu = 0, np = 0;
  PK_ENTITY_t *sewn = nullptr, *unsewn = nullptr, *problems = nullptr;
  EXPECT_EQ(PK_BODY_sew_bodies(faces, sheets.data(), 1e-3, &o, &ns, &sewn, &nu, &unsewn, &np,
                               &problems),
            KERR_ok);
  const int body = ns == 1 ? sewn[0] : 0;
  EXPECT_EQ(ns, 1);
  for (int i = 0; i < nu; ++i) DELENT(&unsewn[i], nullptr);
  PK_MEMORY_free(sewn);
  PK_MEMORY_free(unsewn);
  PK_MEMORY_free(problems);
  return body;
}

// A plate with a tilted peg whose foot OCCT's fillet maker blended, as it
// was saved.
int filletedPeg() {
  std::string here = __FILE__;
  std::ifstream in(here.substr(0, here.find_last_of('/')) + "/data/filleted_peg.txt",
                   std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  file("peg", true) = s.str();
  int body = 0;
  EXPECT_EQ(getmod("peg", true, &body), KERR_ok);
  return body;
}

std::string real(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.17g", v);
  return b;
}

}  // namespace

TEST_F(TransmitTest, SaveRestoreSaveIsExactOnPlacedAnalyticBodies) {
  struct Case {
    const char* what;
    int (*make)();
  };
  const Case cases[] = {
      {"tilted box", [] {
         int b = box(3, 4, 5, 0.1, 0.2, 0.3);
         turn(b, 0.7, 1, 2, 3);
         return b;
       }},
      {"tilted cylinder", [] { return cylinder(1.5, 7, 0.3, -0.2, 0.1, 1, 2, 3); }},
      {"box cut by a skew cylinder, turned twice", [] {
         int b = subtract(box(10, 10, 10), cylinder(2, 30, 1, 1, -10, 0.3, 0.2, 1));
         turn(b, 0.3, 1, 1, 0);
         turn(b, 1.1, 0.2, -1, 0.5, 1, 2, 3);
         return b;
       }},
      {"turned box cut by a box", [] {
         int b = box(10, 10, 10);
         turn(b, 0.4, 0, 0, 1);
         int tool = box(4, 4, 20, 1, 1, -5);
         turn(tool, 0.9, 1, 0.5, 0.25);
         return subtract(b, tool);
       }},
  };
  for (const Case& c : cases) {
    for (bool text : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (text ? " text" : " binary"));
      int body = c.make();
      expectExactRoundTrip(body, text);
      DELENT(&body, nullptr);
    }
  }
}

// Bodies the kernel makes with curves on periodic surfaces, seams, closed
// edges and widened tolerances: each restores, exactly, and passes the
// check.
TEST_F(TransmitTest, KernelMadeBodiesComeBackAndPassTheCheck) {
  struct Case {
    const char* what;
    int (*make)();
  };
  const Case cases[] = {
      {"crossing cylinders united", [] { return unite(cylinder(2, 10), cylinder(1.5, 12, -6, 0, 4, 1, 0, 0)); }},
      {"cylinder drilled off its axis", [] { return subtract(cylinder(3, 6), cylinder(1, 10, 1.5, 0, -2, 0.2, 0, 1)); }},
      {"rectangle turned half round an axis beside it", [] { return revolved(sheetAt(box(2, 3, 4, 3, 0, 0), 4), std::acos(-1.0)); }},
      {"the same turned whole", [] { return revolved(sheetAt(box(2, 3, 4, 3, 0, 0), 4), 2 * std::acos(-1.0)); }},
      {"swept circle, skew", [] { return swept(sheetAt(cylinder(2, 1), 1), 1, 2, 6); }},
      {"sewn cube", [] { return sewnCube(6); }},
      {"sewn sheet of three squares", [] { return sewnCube(3); }},
      {"filleted peg", filletedPeg},
  };
  for (const Case& c : cases) {
    for (bool text : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (text ? " text" : " binary"));
      int body = c.make();
      ASSERT_NE(body, 0);
      expectCheckedRoundTrip(body, text);
      DELENT(&body, nullptr);
    }
  }
}

// A frame whose X axis is unit and orthogonal to its normal only to about
// 1e-12, as frames moved by transforms are: OCCT's axis constructors would
// make it orthogonal again and change its last bits; the reader keeps it.
// Each kind of surface in turn stands for the side of a placed cylinder
// (a B-surface has no frame of its own: its placement is the location).
TEST_F(TransmitTest, SurfaceFramesComeBackBitForBit) {
  const double n0[3] = {1, 2, 3}, len = std::sqrt(14.0);
  const double n[3] = {n0[0] / len, n0[1] / len, n0[2] / len};
  double x[3] = {2 / std::sqrt(5.0) + 3e-13, -1 / std::sqrt(5.0), 1e-12};
  double xl = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
  for (double& v : x) v /= xl;
  const double y[3] = {n[1] * x[2] - n[2] * x[1], n[2] * x[0] - n[0] * x[2],
                       n[0] * x[1] - n[1] * x[0]};
  std::string frame = "0.25 -1.5 2";
  for (const double* d : std::initializer_list<const double*>{n, x, y})
    for (int i = 0; i < 3; ++i) frame += " " + real(d[i]);
  struct Case {
    const char* what;
    std::string record;
  };
  const Case cases[] = {
      {"plane", "1 " + frame},
      {"cylinder", "2 " + frame + " 2"},
      {"cone", "3 " + frame + " 0.5 2"},
      {"sphere", "4 " + frame + " 2"},
      {"torus", "5 " + frame + " 5 2"},
      {"B-surface", "9 1 2 0 0 0 2 3 0 0 0 0.125 1 0 0.25 2 0.5 1 0 0 1.375 1 0.75 1.625 2 1 2 "
                    "0 1 2 2 2 0 1 3 3"},
  };
  int body = cylinder(2, 5);
  turn(body, 0.3, 1, 2, 3);
  ASSERT_EQ(transmit({body}, "cyl", true), KERR_ok);
  Parts p = split(file("cyl", true), true);
  std::vector<std::string> ls = lines(p.content);
  std::size_t s = section(ls, "surfaces");
  std::size_t side = 0;  // the cylinder's record
  for (std::size_t i = s + 1; i < ls.size() && !side; ++i)
    if (ls[i].compare(0, 2, "2 ") == 0) side = i;
  ASSERT_NE(side, 0u);
  // The side no longer fits its edges: the codec is under test, not the fit.
  struct Unfitted {
    Unfitted() { NOXK_test_receive_unfitted(1); }
    ~Unfitted() { NOXK_test_receive_unfitted(0); }
  } unfitted;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ls[side] = c.record;
    file("framed", true) = stamp({p.magic, joined(ls)}, true);
    int copy = receiveOne("framed", true);
    ASSERT_NE(copy, 0);
    ASSERT_EQ(transmit({copy}, "again", true), KERR_ok);
    EXPECT_EQ(lines(split(file("again", true), true).content)[side], c.record);
    // The callers' topology of a face changes with its surface (a plane has
    // no seam), so the file settles after one generation, then stays.
    int third = receiveOne("again", true);
    ASSERT_EQ(transmit({third}, "third", true), KERR_ok);
    EXPECT_EQ(file("third", true), file("again", true));
    DELENT(&third, nullptr);
    DELENT(&copy, nullptr);
  }
}

TEST_F(TransmitTest, DeepChainOfPlacementsComesBack) {
  // Each turn places the body once more: its location chain grows by one.
  int body = box(2, 3, 4);
  for (int i = 0; i < 300; ++i) turn(body, 0.01 * (i + 1), 1, (i % 7) - 3.0, 0.5 + (i % 3));
  for (bool text : {true, false}) {
    SCOPED_TRACE(text ? "text" : "binary");
    expectExactRoundTrip(body, text);
  }
  // The chain is really that long in the file.
  ASSERT_EQ(transmit({body}, "chain", true), KERR_ok);
  std::vector<std::string> ls = lines(split(file("chain", true), true).content);
  std::size_t l = section(ls, "locations");
  int longest = 0;
  for (std::size_t i = l + 1; i < ls.size() && ls[i].compare(0, 7, "curves ") != 0; ++i)
    longest = std::max(longest, std::atoi(ls[i].c_str()));
  EXPECT_GE(longest, 300);
}

// A general body of 1,600 placed copies of one box shell, written as a part
// file of such an assembly would be: one shell object, 1,600 uses of it.
TEST_F(TransmitTest, ManyPlacedCopiesOfOneShellComeBack) {
  int body = box(1, 1, 1);
  ASSERT_EQ(transmit({body}, "box", true), KERR_ok);
  Parts p = split(file("box", true), true);
  std::vector<std::string> ls = lines(p.content);
  constexpr int kCopies = 1600;
  std::vector<std::string> out;
  std::size_t t = section(ls, "transforms"), topo = section(ls, "topology");
  ASSERT_EQ(ls[t], "transforms 0");
  out.insert(out.end(), ls.begin(), ls.begin() + static_cast<long>(t));
  out[section(out, "part")] = "part " + std::to_string(TOKEN_BODY_general) + " " +
                              words(out[section(out, "part")])[2];
  out.push_back("transforms " + std::to_string(kCopies));
  for (int i = 0; i < kCopies; ++i)
    out.push_back("2 1 1 0 0 0 1 0 0 0 1 " + std::to_string(2 * (i % 40)) + " " +
                  std::to_string(2 * (i / 40)) + " 0");
  out.push_back("locations " + std::to_string(kCopies));
  for (int i = 0; i < kCopies; ++i) out.push_back("1 " + std::to_string(i + 1) + " 1");
  ASSERT_EQ(ls[t + 1], "locations 0");
  out.insert(out.end(), ls.begin() + static_cast<long>(t) + 2, ls.begin() + static_cast<long>(topo));
  int objects = std::atoi(words(ls[topo])[1].c_str());
  out.push_back("topology " + std::to_string(objects + 1));
  int shell = 0;
  for (int i = 1; i <= objects; ++i) {
    out.push_back(ls[topo + static_cast<std::size_t>(i)]);
    if (words(out.back())[0] == "3") shell = i;
  }
  ASSERT_NE(shell, 0);
  std::string compound = "0 1 " + std::to_string(kCopies);
  for (int i = 0; i < kCopies; ++i)
    compound += " " + std::to_string(shell) + " 0 " + std::to_string(i + 1);
  out.push_back(compound);
  out.push_back("root " + std::to_string(objects + 1) + " 0 0");
  // A shell of a box maps to 33 sub-shapes, one set per placement.
  out.push_back("subshapes " + std::to_string(1 + 33 * kCopies));
  out.push_back("seams 0");
  out.push_back("entities 0");
  out.push_back("definitions 0");
  out.push_back("attributes 0");
  file("assembly", true) = stamp({p.magic, joined(out)}, true);

  int copy = receiveOne("assembly", true);
  ASSERT_NE(copy, 0);
  EXPECT_EQ(count(PK_BODY_ask_shells, copy), kCopies);
  EXPECT_EQ(count(PK_BODY_ask_faces, copy), 6 * kCopies);
  std::vector<double> bb = boxOf(copy);
  ASSERT_EQ(bb.size(), 6u);
  EXPECT_NEAR(bb[3], 78.5, 1e-6);  // unit boxes about their centres, 2 apart
  EXPECT_NEAR(bb[4], 78.5, 1e-6);
  for (bool text : {true, false}) {
    SCOPED_TRACE(text ? "text" : "binary");
    ASSERT_EQ(transmit({copy}, "again", text), KERR_ok);
    int third = receiveOne("again", text);
    ASSERT_EQ(transmit({third}, "third", text), KERR_ok);
    EXPECT_EQ(file("again", text), file("third", text));
    DELENT(&third, nullptr);
  }
}

// A rotation off orthonormal by about 1e-8 (data from single-precision
// sources) reads and comes back as written; one that shears visibly is
// refused.
TEST_F(TransmitTest, SlightlyOffRotationIsReadButAShearIsNot) {
  int body = box(2, 3, 4);
  turn(body, 0.6, 1, 2, 2);
  ASSERT_EQ(transmit({body}, "turned", true), KERR_ok);
  Parts p = split(file("turned", true), true);
  std::vector<std::string> ls = lines(p.content);
  std::size_t t = section(ls, "transforms");
  ASSERT_EQ(ls[t], "transforms 1");
  std::vector<std::string> w = words(ls[t + 1]);
  ASSERT_EQ(w.size(), 14u);  // form, scale, 3x3 matrix, translation
  struct Case {
    const char* what;
    double change;
    int expect;
  };
  const Case cases[] = {{"off by 1e-8", 1e-8, KERR_ok}, {"sheared by 1e-3", 1e-3, KERR_file_corrupt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> changed = w;
    changed[2] = real(std::atof(w[2].c_str()) + c.change);
    std::vector<std::string> edited = ls;
    edited[t + 1] = unwords(changed);
    std::string image = stamp({p.magic, joined(edited)}, true);
    ASSERT_EQ(receiveCode(image, true), c.expect);
    if (c.expect != KERR_ok) continue;
    file("offset", true) = image;
    int copy = receiveOne("offset", true);
    EXPECT_NEAR(volume(copy), 24, 1e-5);
    ASSERT_EQ(transmit({copy}, "offset2", true), KERR_ok);
    EXPECT_EQ(lines(split(file("offset2", true), true).content)[t + 1], edited[t + 1]);
    DELENT(&copy, nullptr);
  }
}

TEST_F(TransmitTest, BinaryFileOfTheFirstVersionStillRestores) {
  file("v1b", false) = std::string(reinterpret_cast<const char*>(kPartFileVersion1Binary),
                                   sizeof kPartFileVersion1Binary);
  int body = receiveOne("v1b", false);
  ASSERT_NE(body, 0);
  EXPECT_EQ(count(PK_BODY_ask_faces, body), 6);
  EXPECT_GT(volume(body), 0);
  for (bool text : {true, false}) {
    SCOPED_TRACE(text ? "text" : "binary");
    expectExactRoundTrip(body, text);
  }
}

TEST_F(TransmitTest, FileOfTheFirstVersionStillRestores) {
  const std::string v1 = kPartFileVersion1Text;
  int def = markDefinition("XMT_V1");
  file("v1", true) = v1;
  int body = receiveOne("v1", true);
  ASSERT_NE(body, 0);
  EXPECT_EQ(count(PK_BODY_ask_faces, body), 7);
  // The drilled block it was saved from, measured to the accuracy asked.
  EXPECT_NEAR(volume(body), 876.7491187665629, 876.75 * 1e-6);
  EXPECT_EQ(facesMarked(body, def, 7).size(), 1u);
  // Saved again it is a file of the current version, which restores to the
  // same body exactly.
  for (bool text : {true, false}) {
    SCOPED_TRACE(text ? "text" : "binary");
    expectExactRoundTrip(body, text);
  }
}

// Version 2 summed the content byte by byte; its files restore, and asked
// for, transmit still writes one: the same records under that version's
// magic line and sum.
TEST_F(TransmitTest, FilesOfTheSecondVersionStillRestoreAndCanBeWritten) {
  file("v2t", true) = kPartFileVersion2Text;
  file("v2b", false) = std::string(reinterpret_cast<const char*>(kPartFileVersion2Binary),
                                   sizeof kPartFileVersion2Binary);
  const double pi = std::acos(-1.0);
  for (bool text : {true, false}) {
    SCOPED_TRACE(text ? "text" : "binary");
    int body = receiveOne(text ? "v2t" : "v2b", text);
    ASSERT_NE(body, 0);
    EXPECT_EQ(count(PK_BODY_ask_faces, body), 8);
    EXPECT_NEAR(volume(body), 1000 - 24 * pi, 1e-6);
    expectExactRoundTrip(body, text);

    PK_PART_transmit_o_t o{1, text ? TRANSMIT_format_text : TRANSMIT_format_binary, 0, 2};
    ASSERT_EQ(PK_PART_transmit(1, &body, "old", &o), KERR_ok);
    ASSERT_EQ(transmit({body}, "new", text), KERR_ok);
    const Parts old = split(file("old", text), text), now = split(file("new", text), text);
    EXPECT_EQ(old.magic, text ? "NOXK-PART text 2\n" : "NOXK-PART binary 2\n");
    EXPECT_EQ(now.magic, text ? "NOXK-PART text 3\n" : "NOXK-PART binary 3\n");
    EXPECT_EQ(old.content, now.content);
    EXPECT_EQ(file("old", text), file(text ? "v2t" : "v2b", text));
    int back = receiveOne("old", text);
    EXPECT_EQ(volume(back), volume(body));
    DELENT(&back, nullptr);
    DELENT(&body, nullptr);
  }
}

TEST_F(TransmitTest, MinimumBodyComesBackAsItWent) {
  int body = 0, ifail = -1;
  CRMINO(&body, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  for (bool text : {true, false}) {
    SCOPED_TRACE(text ? "text" : "binary");
    ASSERT_EQ(transmit({body}, "min", text), KERR_ok);
    int copy = receiveOne("min", text);
    ASSERT_NE(copy, 0);
    int kind = 0;
    ENBYTY(&copy, &kind, &ifail);
    EXPECT_EQ(kind, TOKEN_BODY_minimum);
    EXPECT_EQ(count(PK_BODY_ask_vertices, copy), 1);
    ASSERT_EQ(transmit({copy}, "min2", text), KERR_ok);
    EXPECT_EQ(file("min", text), file("min2", text));
    DELENT(&copy, nullptr);
  }
}

// Every entity record names its own sub-entity and identifier: a repeated
// key or a repeated identifier makes the file inconsistent.
TEST_F(TransmitTest, RepeatedEntityKeyOrIdentifierIsRefused) {
  int body = box(2, 3, 4);
  ASSERT_EQ(transmit({body}, "ids", true), KERR_ok);
  Parts p = split(file("ids", true), true);
  std::vector<std::string> ls = lines(p.content);
  std::size_t e = section(ls, "entities");
  // class, sub-shape index, other index, sense, identifier
  std::vector<std::string> first = words(ls[e + 1]), second = words(ls[e + 2]);
  ASSERT_EQ(first.size(), 5u);
  struct Case {
    const char* what;
    std::vector<std::string> record;
  };
  std::vector<std::string> sameKey = first, sameId = second;
  sameKey[4] = second[4];
  sameId[4] = first[4];
  const Case cases[] = {{"the same key", sameKey}, {"the same identifier", sameId}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> edited = ls;
    edited[e + 2] = unwords(c.record);
    EXPECT_EQ(receiveCode(stamp({p.magic, joined(edited)}, true), true), KERR_file_corrupt);
  }
  EXPECT_EQ(receiveCode(file("ids", true), true), KERR_ok);
}

// A small file whose compounds each hold the one before twice would make an
// exploration follow 2^40 paths: refused before OCCT sees it.
TEST_F(TransmitTest, FileAskingForUnboundedExplorationIsRefused) {
  int body = box(1, 1, 1);
  ASSERT_EQ(transmit({body}, "box", true), KERR_ok);
  Parts p = split(file("box", true), true);
  std::vector<std::string> ls = lines(p.content);
  std::size_t topo = section(ls, "topology"), root = section(ls, "root");
  int objects = std::atoi(words(ls[topo])[1].c_str());
  int shell = 0;
  for (int i = 1; i <= objects; ++i)
    if (words(ls[topo + static_cast<std::size_t>(i)])[0] == "3") shell = i;
  ASSERT_NE(shell, 0);
  constexpr int kLevels = 40;
  std::vector<std::string> out(ls.begin(), ls.begin() + static_cast<long>(topo));
  out.push_back("topology " + std::to_string(objects + kLevels));
  out.insert(out.end(), ls.begin() + static_cast<long>(topo) + 1,
             ls.begin() + static_cast<long>(topo) + 1 + objects);
  int below = shell;
  for (int k = 1; k <= kLevels; ++k) {
    out.push_back("0 1 2 " + std::to_string(below) + " 0 0 " + std::to_string(below) + " 0 0");
    below = objects + k;
  }
  out.push_back("root " + std::to_string(below) + " 0 0");
  out.insert(out.end(), ls.begin() + static_cast<long>(root) + 1, ls.end());
  EXPECT_EQ(receiveCode(stamp({p.magic, joined(out)}, true), true), KERR_file_corrupt);
}
