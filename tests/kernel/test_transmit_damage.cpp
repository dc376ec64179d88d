// Receiving files that are missing, of another format, truncated or
// corrupt: each gives its failure code, makes nothing and never crashes.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>

#include "kernel/api/nox_test_hooks.h"
#include "transmit_helpers.h"

using namespace bodytest;
using namespace xmttest;

namespace {

int holedBox() {
  int target = box(10, 10, 10);
  int tool = cylinder(2, 20, 0, 0, -5);
  int nopts = 1, opts[1] = {BOOL_subtract}, list = 0, n = 0, ifail = -1;
  const int data[3] = {0, 0, 0};
  BOPBYS(&target, &tool, &nopts, opts, data, &list, &n, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  drop(list);
  return target;
}

// A saved body with an attribute on a face, as the file image.
std::string saved(bool text) {
  int def = markDefinition("XMT_DAMAGE");
  int body = holedBox();
  mark(ask(PK_BODY_ask_faces, body).at(1), def, 9);
  EXPECT_EQ(savmod(body, "good", text), KERR_ok);
  DELENT(&body, nullptr);
  return file("good", text);
}

// GETMOD of the image: the code; a body made is checked and deleted. After
// a failure every block the kernel drew must be back. (A changed file may
// be sound and name a definition the session lacks, which then stays.)
int receiveImage(const std::string& image, bool text) {
  file("probe", text) = image;
  long blocks = TestFrustrum::liveBlocks();
  int body = 0;
  int code = getmod("probe", text, &body);
  if (code == KERR_ok) {
    // Whatever a receive lets through, the kernel's check takes without
    // crashing. (OCCT's Booleans leak on such bodies: the fuzz target runs
    // them.)
    EXPECT_NE(body, 0);
    count(PK_BODY_ask_faces, body);
    int max = 10, nopts = 0, faults = 0, faulty = 0, extra = 0, n = 0, ifail = -1;
    CHCKEN(&body, &max, &nopts, nullptr, &faults, &faulty, &extra, &n, &ifail);
    for (int l : {faults, faulty, extra})
      if (l) drop(l);
    DELENT(&body, nullptr);
  } else {
    EXPECT_EQ(body, 0);
    EXPECT_EQ(TestFrustrum::liveBlocks(), blocks);
  }
  return code;
}

}  // namespace

TEST_F(TransmitTest, MissingFileGivesFileNotFound) {
  for (bool text : {true, false}) {
    int body = -1;
    EXPECT_EQ(getmod("nothing_here", text, &body), KERR_file_not_found);
    EXPECT_EQ(body, 0);
  }
  // Saved in one format only: the other is not there.
  int b = box();
  ASSERT_EQ(savmod(b, "binonly", false), KERR_ok);
  int body = -1;
  EXPECT_EQ(getmod("binonly", true, &body), KERR_file_not_found);
}

TEST_F(TransmitTest, FileOfAnotherFormatOrVersionGivesWrongFormat) {
  for (bool text : {true, false}) {
    SCOPED_TRACE(text ? "text" : "binary");
    std::string good = saved(text), other = saved(!text);
    Parts p = split(good, text);
    // A version this reader does not know yet, and one before the first.
    std::string later = p.magic, v0 = p.magic;
    later[later.size() - 2] = '4';
    v0[v0.size() - 2] = '0';
    struct Case {
      const char* what;
      std::string image;
    };
    const Case cases[] = {
        {"another kind of file", "**ABCDEFGHIJKLMNOPQRSTUVWXYZ\nsomething else\n"},
        {"another magic", "XOXK-PART" + good.substr(9)},
        {"the other format", other},
        {"a later version", stamp({later, p.content}, text)},
        {"version 0", stamp({v0, p.content}, text)},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(receiveImage(c.image, text), KERR_file_wrong_format);
    }
  }
}

TEST_F(TransmitTest, TruncatedOrCorruptFileGivesCorruptAndMakesNothing) {
  for (bool text : {true, false}) {
    SCOPED_TRACE(text ? "text" : "binary");
    std::string good = saved(text);
    ASSERT_EQ(receiveImage(good, text), KERR_ok);
    std::string flipped = good, late = good;
    flipped[good.size() / 2] ^= 0x20;
    late[good.size() - 3] ^= 0x01;
    struct Case {
      const char* what;
      std::string image;
    };
    const Case cases[] = {
        {"empty", ""},
        {"cut in the magic line", good.substr(0, 6)},
        {"magic line only", good.substr(0, good.find('\n') + 1)},
        {"cut in half", good.substr(0, good.size() / 2)},
        {"last byte missing", good.substr(0, good.size() - 1)},
        {"a byte changed", flipped},
        {"check sum changed", late},
        {"data after the end", good + "more"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(receiveImage(c.image, text), KERR_file_corrupt);
    }
  }
}

// The content cut anywhere and stamped with a fitting check sum: the reader
// itself must find that it ends too early.
TEST_F(TransmitTest, ContentCutAnywhereIsFoundByTheReader) {
  for (bool text : {true, false}) {
    SCOPED_TRACE(text ? "text" : "binary");
    Parts p = split(saved(text), text);
    int step = text ? 13 : 7;
    for (std::size_t cut = 0; cut < p.content.size(); cut += static_cast<std::size_t>(step)) {
      std::string image = stamp({p.magic, p.content.substr(0, cut)}, text);
      ASSERT_EQ(receiveImage(image, text), KERR_file_corrupt) << "cut at " << cut;
    }
  }
}

// Bytes changed at random with the check sum stamped again: a failure code
// or a sound body, never a crash, and nothing left behind on failure.
TEST_F(TransmitTest, ContentChangedAtRandomNeverCrashes) {
  std::mt19937 random(12345);
  for (bool text : {true, false}) {
    SCOPED_TRACE(text ? "text" : "binary");
    Parts p = split(saved(text), text);
    const char alphabet[] = "0123456789 -.e\n:%9";
    for (int round = 0; round < 400; ++round) {
      std::string content = p.content;
      int changes = 1 + static_cast<int>(random() % 3);
      for (int k = 0; k < changes; ++k) {
        std::size_t at = random() % content.size();
        content[at] = text ? alphabet[random() % (sizeof alphabet - 1)]
                           : static_cast<char>(random() & 0xff);
      }
      int code = receiveImage(stamp({p.magic, content}, text), text);
      EXPECT_TRUE(code == KERR_ok || code == KERR_file_corrupt) << code << " in round " << round;
    }
  }
}

TEST_F(TransmitTest, RefusedMemoryDuringReceiveMakesNothing) {
  for (bool text : {true, false}) {
    SCOPED_TRACE(text ? "text" : "binary");
    std::string good = saved(text);
    file("probe", text) = good;
    bool done = false;
    for (int n = 1; n < 5000 && !done; ++n) {
      long blocks = TestFrustrum::liveBlocks();
      TestFrustrum::failAllocationAfter(n);
      int body = -1;
      int code = getmod("probe", text, &body);
      TestFrustrum::failAllocationAfter(0);
      if (code == KERR_ok) {
        done = true;
        DELENT(&body, nullptr);
      } else {
        ASSERT_EQ(code, KERR_aborted) << "allocation " << n;
        EXPECT_EQ(body, 0);
      }
      EXPECT_EQ(TestFrustrum::liveBlocks(), blocks) << "allocation " << n;
    }
    EXPECT_TRUE(done);
  }
}

namespace {

std::vector<std::string> wordsOf(const std::string& line) {
  std::vector<std::string> out;
  std::string w;
  for (char c : line + " ") {
    if (c != ' ') {
      w += c;
    } else if (!w.empty()) {
      out.push_back(w);
      w.clear();
    }
  }
  return out;
}

// Binary integers are zigzag varints: seven bits a byte, low first.
std::string varint(long long v) {
  std::uint64_t u = (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
  std::string out;
  do {
    char b = static_cast<char>(u & 0x7f);
    u >>= 7;
    if (u) b = static_cast<char>(b | 0x80);
    out += b;
  } while (u);
  return out;
}

// The binary content with the integers `find` (in a row) replaced by
// `replace`; the content unchanged (and a test failure) when they are not
// there.
std::string replaced(const std::string& content, const std::vector<long long>& find,
                     const std::vector<long long>& replace) {
  std::string from, to;
  for (long long v : find) from += varint(v);
  for (long long v : replace) to += varint(v);
  std::size_t at = content.find(from);
  EXPECT_NE(at, std::string::npos);
  if (at == std::string::npos) return content;
  return content.substr(0, at) + to + content.substr(at + from.size());
}

// The topology records of a text part file, by object (1 on), with the
// line index of the first.
struct Topology {
  std::vector<std::string> lines;
  std::size_t first = 0;
  std::vector<std::string> record(int object) const { return wordsOf(lines[first + object - 1]); }
  int objects = 0;
};

Topology topologyOf(const std::string& content) {
  Topology t;
  std::string l;
  for (char c : content) {
    if (c == '\n') {
      t.lines.push_back(l);
      l.clear();
    } else {
      l += c;
    }
  }
  for (std::size_t i = 0; i < t.lines.size(); ++i)
    if (t.lines[i].compare(0, 9, "topology ") == 0) {
      t.first = i + 1;
      t.objects = std::atoi(t.lines[i].c_str() + 9);
    }
  return t;
}

std::string joinLines(const std::vector<std::string>& ls) {
  std::string out;
  for (const std::string& l : ls) out += l + "\n";
  return out;
}

// The eight bytes of a real as the binary format holds it.
std::string bytesOf(double d) {
  std::string s(8, '\0');
  std::memcpy(&s[0], &d, 8);
  return s;
}

// The index (1 on) of the line of the table `name` whose first word is
// `kind`, after `after`; 0 for none. Tables are "<name> <count>" and then
// their records, one a line.
int tableRow(const std::vector<std::string>& ls, const std::string& name, const char* kind,
             int after = 0) {
  for (std::size_t i = 0; i < ls.size(); ++i) {
    if (ls[i].compare(0, name.size() + 1, name + " ") != 0) continue;
    const int n = std::atoi(ls[i].c_str() + name.size() + 1);
    for (int k = after + 1; k <= n; ++k)
      if (wordsOf(ls[i + static_cast<std::size_t>(k)])[0] == kind) return k;
  }
  return 0;
}

// The line of row k of the table `name`.
std::string& tableLine(std::vector<std::string>& ls, const std::string& name, int k) {
  for (std::size_t i = 0; i < ls.size(); ++i)
    if (ls[i].compare(0, name.size() + 1, name + " ") == 0) return ls[i + static_cast<std::size_t>(k)];
  static std::string none;
  ADD_FAILURE() << "no table " << name;
  return none;
}

std::string joinWords(const std::vector<std::string>& ws) {
  std::string out;
  for (std::size_t i = 0; i < ws.size(); ++i) out += (i ? " " : "") + ws[i];
  return out;
}

}  // namespace

// A box saved with one face's surface index set to 0, or with a loop whose
// first edge is swapped for one that does not meet its neighbours: both
// would crash the next check or Boolean, so the receive refuses them whole
// (nothing made), in either format. The same body undamaged restores and
// passes the check.
TEST_F(TransmitTest, BodyLackingGeometryOrConnectionIsRefusedWhole) {
  int body = box(10, 10, 10);
  ASSERT_EQ(savmod(body, "t", true), KERR_ok);
  ASSERT_EQ(savmod(body, "b", false), KERR_ok);
  Parts tp = split(file("t", true), true), bp = split(file("b", false), false);
  Topology topo = topologyOf(tp.content);
  int face = 0, wire = 0;
  for (int i = 1; i <= topo.objects; ++i) {
    const std::string type = topo.record(i)[0];
    if (type == "4" && !face) face = i;
    if (type == "5" && !wire) wire = i;
  }
  ASSERT_TRUE(face && wire);
  // face: type flags surface location tolerance natural n children...
  std::vector<std::string> f = topo.record(face);
  // wire: type flags n (object orientation location)...
  std::vector<std::string> w = topo.record(wire);
  ASSERT_EQ(w[2], "4");
  std::vector<int> inWire;
  for (int k = 0; k < 4; ++k) inWire.push_back(std::atoi(w[3 + 3 * k].c_str()));
  int stranger = 0;
  for (int i = 1; i <= topo.objects && !stranger; ++i)
    if (topo.record(i)[0] == "6" && std::find(inWire.begin(), inWire.end(), i) == inWire.end())
      stranger = i;
  ASSERT_NE(stranger, 0);

  struct Case {
    const char* what;
    std::string text, binary;
  };
  std::vector<Case> cases;
  {
    Topology t = topo;
    std::vector<std::string> r = f;
    r[2] = "0";
    t.lines[t.first + face - 1] = joinWords(r);
    // type, flags, surface, location
    long long flags = std::atoll(f[1].c_str()), surface = std::atoll(f[2].c_str()),
              location = std::atoll(f[3].c_str());
    std::string bin = replaced(bp.content, {4, flags, surface, location}, {4, flags, 0, location});
    cases.push_back({"face without surface", joinLines(t.lines), bin});
  }
  {
    Topology t = topo;
    std::vector<std::string> r = w;
    r[3] = std::to_string(stranger);
    t.lines[t.first + wire - 1] = joinWords(r);
    // type, flags, 4 uses: the first use's object is swapped
    long long flags = std::atoll(w[1].c_str()), orientation = std::atoll(w[4].c_str());
    std::string bin = replaced(bp.content, {5, flags, 4, inWire[0], orientation},
                               {5, flags, 4, stranger, orientation});
    cases.push_back({"loop with a gap", joinLines(t.lines), bin});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(receiveImage(stamp({tp.magic, c.text}, true), true), KERR_file_corrupt);
    EXPECT_EQ(receiveImage(stamp({bp.magic, c.binary}, false), false), KERR_file_corrupt);
  }
  for (bool text : {true, false}) {
    int copy = 0;
    ASSERT_EQ(getmod(text ? "t" : "b", text, &copy), KERR_ok);
    int max = 10, nopts = 0, faults = 0, faulty = 0, extra = 0, n = -1, ifail = -1;
    CHCKEN(&copy, &max, &nopts, nullptr, &faults, &faulty, &extra, &n, &ifail);
    EXPECT_EQ(ifail, KERR_ok);
    EXPECT_EQ(n, 0);
    for (int l : {faults, faulty, extra})
      if (l) drop(l);
  }
}

// A box saved with one corner moved by 1 along x: every structure is in
// place, but the corner lies off its three edges and faces. The receive
// refuses it whole in either format, where it used to make a body that the
// check then found faults on.
TEST_F(TransmitTest, BodyWhoseNumbersWereMovedIsRefusedWhole) {
  int body = box(10, 10, 10);
  ASSERT_EQ(savmod(body, "t", true), KERR_ok);
  ASSERT_EQ(savmod(body, "b", false), KERR_ok);
  Parts tp = split(file("t", true), true), bp = split(file("b", false), false);
  Topology topo = topologyOf(tp.content);
  int vertex = 0;
  for (int i = 1; i <= topo.objects && !vertex; ++i)
    if (topo.record(i)[0] == "7") vertex = i;
  ASSERT_NE(vertex, 0);
  // vertex: type flags x y z tolerance
  std::vector<std::string> v = topo.record(vertex);
  const double x = std::atof(v[2].c_str());
  Topology t = topo;
  std::vector<std::string> moved = v;
  moved[2] = std::to_string(x + 1);
  t.lines[t.first + vertex - 1] = joinWords(moved);

  const std::string head = varint(7) + varint(std::atoll(v[1].c_str()));
  std::string bin = bp.content;
  std::size_t at = bin.find(head + bytesOf(x));
  ASSERT_NE(at, std::string::npos);
  bin.replace(at + head.size(), 8, bytesOf(x + 1));

  EXPECT_EQ(receiveImage(stamp({tp.magic, joinLines(t.lines)}, true), true), KERR_file_corrupt);
  EXPECT_EQ(receiveImage(stamp({bp.magic, bin}, false), false), KERR_file_corrupt);
  // Moved by less than its tolerance it still fits.
  moved[2] = std::to_string(x + 1e-9);
  t.lines[t.first + vertex - 1] = joinWords(moved);
  EXPECT_EQ(receiveImage(stamp({tp.magic, joinLines(t.lines)}, true), true), KERR_ok);
}

// A box edge's curve on one face: marked as not sharing its 3D curve's
// parametrisation, the edge is one the body check reports (OCCT's
// algorithms take them to share it), so the box is refused although the
// curves still fit; its range moved along the curve on the face, it no
// longer fits and is refused too.
TEST_F(TransmitTest, CurvesOnFacesAreHeldToTheirEdges) {
  int body = box(10, 10, 10);
  ASSERT_EQ(savmod(body, "t", true), KERR_ok);
  Parts tp = split(file("t", true), true);
  Topology topo = topologyOf(tp.content);
  // edge: type flags tolerance same-parameter same-range degenerate n, then
  // n representations: 1 curve location first last, 2 pcurve surface
  // location first last, ...
  int edge = 0;
  std::size_t range = 0;
  for (int i = 1; i <= topo.objects && !edge; ++i) {
    std::vector<std::string> r = topo.record(i);
    if (r[0] != "6") continue;
    std::size_t at = 7;
    for (int k = 0; k < std::atoi(r[6].c_str()) && at < r.size(); ++k) {
      const int kind = std::atoi(r[at].c_str());
      if (kind == 2) {
        edge = i;
        range = at + 4;
        break;
      }
      at += kind == 1 ? 5 : kind == 3 ? 8 : 6;
    }
  }
  ASSERT_NE(edge, 0);
  std::vector<std::string> e = topo.record(edge);
  ASSERT_EQ(e[3], "1");
  auto withRecord = [&](const std::vector<std::string>& words) {
    Topology t = topo;
    t.lines[t.first + edge - 1] = joinWords(words);
    return stamp({tp.magic, joinLines(t.lines)}, true);
  };
  std::vector<std::string> apart = e;
  apart[3] = "0";
  EXPECT_EQ(receiveImage(withRecord(apart), true), KERR_file_corrupt);
  // Nor may its curves share their parametrisation but not their range.
  std::vector<std::string> ranged = e;
  ranged[4] = "0";
  EXPECT_EQ(receiveImage(withRecord(ranged), true), KERR_file_corrupt);
  std::vector<std::string> moved = e;
  moved[range] = std::to_string(std::atof(e[range].c_str()) + 2);
  moved[range + 1] = std::to_string(std::atof(e[range + 1].c_str()) + 2);
  EXPECT_EQ(receiveImage(withRecord(moved), true), KERR_file_corrupt);
  // The structure is sound: it is the fit that refuses it.
  NOXK_test_receive_unfitted(1);
  EXPECT_EQ(receiveImage(withRecord(moved), true), KERR_ok);
  NOXK_test_receive_unfitted(0);
}

// A box with a round hole: on the hole's cylindrical face the curve of one
// circle moved by a whole turn along the surface. Every point of it is
// where it was in space, so vertices and edges still fit; but on the face
// the loop no longer closes (the circle runs from one turn on to the
// next, away from the seam it should meet), and OCCT's face algorithms
// would take it for another boundary. The receive refuses it whole, in
// either format; moved back by the same turn it is the body it was.
TEST_F(TransmitTest, LoopMovedByAPeriodOnItsFaceIsRefusedWhole) {
  int body = holedBox();
  ASSERT_EQ(savmod(body, "t", true), KERR_ok);
  ASSERT_EQ(savmod(body, "b", false), KERR_ok);
  drop(body);
  Parts tp = split(file("t", true), true), bp = split(file("b", false), false);
  Topology topo = topologyOf(tp.content);
  // Surfaces: kind 2 is a cylinder. Pcurves: kind 1 is a line (origin,
  // direction); the circles' lines run along u, the seam's along v.
  const int cylinder = tableRow(topo.lines, "surfaces", "2");
  ASSERT_NE(cylinder, 0);
  int circle = 0;
  for (int i = 1; i <= topo.objects && !circle; ++i) {
    std::vector<std::string> r = topo.record(i);
    if (r[0] != "6") continue;
    // edge: type flags tolerance same-parameter same-range degenerate n,
    // then n representations: 1 curve location first last, 2 pcurve
    // surface location first last, ...
    std::size_t at = 7;
    for (int k = 0; k < std::atoi(r[6].c_str()) && at < r.size(); ++k) {
      const int kind = std::atoi(r[at].c_str());
      if (kind == 2 && std::atoi(r[at + 2].c_str()) == cylinder) {
        const int pc = std::atoi(r[at + 1].c_str());
        std::vector<std::string> line = wordsOf(tableLine(topo.lines, "pcurves", pc));
        if (line[0] == "1" && std::atof(line[3].c_str()) == 1) circle = pc;
      }
      at += kind == 1 ? 5 : kind == 3 ? 8 : 6;
    }
  }
  ASSERT_NE(circle, 0);
  const std::vector<std::string> line = wordsOf(tableLine(topo.lines, "pcurves", circle));
  std::vector<double> v;
  for (int k = 1; k <= 4; ++k) v.push_back(std::atof(line[static_cast<std::size_t>(k)].c_str()));
  const double turn = 2 * std::acos(-1.0);

  auto moved = [&](double by) {
    Topology t = topo;
    std::vector<std::string> w = line;
    char b[40];
    std::snprintf(b, sizeof b, "%.17g", v[0] + by);
    w[1] = b;
    tableLine(t.lines, "pcurves", circle) = joinWords(w);
    return stamp({tp.magic, joinLines(t.lines)}, true);
  };
  std::string bin = bp.content;
  const std::string record = varint(1) + bytesOf(v[0]) + bytesOf(v[1]) + bytesOf(v[2]) + bytesOf(v[3]);
  const std::size_t at = bin.find(record);
  ASSERT_NE(at, std::string::npos);
  bin.replace(at + record.size() - 32, 8, bytesOf(v[0] + turn));

  EXPECT_EQ(receiveImage(moved(turn), true), KERR_file_corrupt);
  EXPECT_EQ(receiveImage(moved(-turn), true), KERR_file_corrupt);
  EXPECT_EQ(receiveImage(stamp({bp.magic, bin}, false), false), KERR_file_corrupt);
  // Moved by a hair it still closes.
  EXPECT_EQ(receiveImage(moved(1e-9), true), KERR_ok);
}

// A box corner whose tolerance was raised past the length of its edges:
// the three edges lie within the vertices' tolerances, which the check
// reports and OCCT's Booleans take as edges to drop. The receive refuses it
// whole, in either format. Raised to less than the edges' length, the body
// restores and passes the check.
TEST_F(TransmitTest, VertexToleranceSwallowingItsEdgesIsRefusedWhole) {
  int body = box(10, 10, 10);
  ASSERT_EQ(savmod(body, "t", true), KERR_ok);
  ASSERT_EQ(savmod(body, "b", false), KERR_ok);
  drop(body);
  Parts tp = split(file("t", true), true), bp = split(file("b", false), false);
  Topology topo = topologyOf(tp.content);
  int vertex = 0;
  for (int i = 1; i <= topo.objects && !vertex; ++i)
    if (topo.record(i)[0] == "7") vertex = i;
  ASSERT_NE(vertex, 0);
  // vertex: type flags x y z tolerance ...
  const std::vector<std::string> v = topo.record(vertex);
  auto withTolerance = [&](double tolerance) {
    Topology t = topo;
    std::vector<std::string> r = v;
    r[5] = std::to_string(tolerance);
    t.lines[t.first + vertex - 1] = joinWords(r);
    return stamp({tp.magic, joinLines(t.lines)}, true);
  };
  std::string bin = bp.content;
  std::string record = varint(7) + varint(std::atoll(v[1].c_str()));
  for (int k = 2; k <= 5; ++k) record += bytesOf(std::atof(v[static_cast<std::size_t>(k)].c_str()));
  const std::size_t at = bin.find(record);
  ASSERT_NE(at, std::string::npos);
  bin.replace(at + record.size() - 8, 8, bytesOf(11));

  EXPECT_EQ(receiveImage(withTolerance(11), true), KERR_file_corrupt);
  EXPECT_EQ(receiveImage(stamp({bp.magic, bin}, false), false), KERR_file_corrupt);

  file("wide", true) = withTolerance(4);
  int copy = 0;
  ASSERT_EQ(getmod("wide", true, &copy), KERR_ok);
  int max = 10, nopts = 0, faults = 0, faulty = 0, extra = 0, n = -1, ifail = -1;
  CHCKEN(&copy, &max, &nopts, nullptr, &faults, &faulty, &extra, &n, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  EXPECT_EQ(n, 0);
  for (int l : {faults, faulty, extra})
    if (l) drop(l);
  drop(copy);
}

// A body whose corner lies off its faces (only a test maker makes one: the
// kernel's own bodies fit by construction) saves as it stands, and the
// restore refuses the file whole, in either format.
TEST_F(TransmitTest, MisfitBodySavesAndTheRestoreRefusesIt) {
  int body = 0;
  ASSERT_EQ(NOXK_test_make_faulty_body(FAULT_vertex_off_face, &body), KERR_ok);
  for (bool text : {true, false}) {
    SCOPED_TRACE(text);
    ASSERT_EQ(savmod(body, "misfit", text), KERR_ok);
    ASSERT_TRUE(hasFile("misfit", text));
    EXPECT_EQ(receiveImage(file("misfit", text), text), KERR_file_corrupt);
  }
  drop(body);
}

// A box saved with one face of its shell turned round: every face, loop
// and edge still fits, but the face's edges now run the same way as their
// neighbours', so the shell bounds no volume (the body check finds it not
// closed and badly oriented). The receive refuses it whole.
TEST_F(TransmitTest, SolidWhoseShellIsOpenIsRefusedWhole) {
  int body = box(10, 10, 10);
  ASSERT_EQ(savmod(body, "t", true), KERR_ok);
  drop(body);
  Parts tp = split(file("t", true), true);
  Topology topo = topologyOf(tp.content);
  int shell = 0;
  for (int i = 1; i <= topo.objects && !shell; ++i)
    if (topo.record(i)[0] == "3") shell = i;
  ASSERT_NE(shell, 0);
  // shell: type flags n (object orientation location)...
  std::vector<std::string> r = topo.record(shell);
  ASSERT_EQ(r[2], "6");
  r[4] = r[4] == "0" ? "1" : "0";
  Topology t = topo;
  t.lines[t.first + shell - 1] = joinWords(r);
  EXPECT_EQ(receiveImage(stamp({tp.magic, joinLines(t.lines)}, true), true), KERR_file_corrupt);
}

namespace {

// The saved body (both formats) with every x coordinate of one part of it
// shifted: each real in `from` replaced by the one at the same place in
// `to`, in points, curves, surfaces and curves on faces alike. The values
// are chosen to occur nowhere else, so the part moves as a whole and still
// fits its own edges and faces.
std::string shifted(int body, bool text, const std::vector<double>& from,
                    const std::vector<double>& to) {
  EXPECT_EQ(savmod(body, "s", text), KERR_ok);
  Parts p = split(file("s", text), text);
  std::string out;
  if (text) {
    Topology t = topologyOf(p.content);
    for (std::string& l : t.lines) {
      std::vector<std::string> w = wordsOf(l);
      bool changed = false;
      for (std::string& word : w)
        for (std::size_t k = 0; k < from.size(); ++k)
          if (word.find_first_not_of("0123456789.-+e") == std::string::npos &&
              std::atof(word.c_str()) == from[k]) {
            char b[40];
            std::snprintf(b, sizeof b, "%.17g", to[k]);
            word = b;
            changed = true;
            break;
          }
      if (changed) l = joinWords(w);
    }
    out = joinLines(t.lines);
  } else {
    // Each value is looked for in the file as saved, so that one replaced
    // is not replaced again.
    out = p.content;
    for (std::size_t k = 0; k < from.size(); ++k)
      for (std::size_t at = p.content.find(bytesOf(from[k])); at != std::string::npos;
           at = p.content.find(bytesOf(from[k]), at + 8))
        out.replace(at, 8, bytesOf(to[k]));
  }
  return stamp({p.magic, out}, text);
}

}  // namespace

// Faces pushed through each other: each face still fits its own edges, so
// only a test of faces against faces finds them. A box with a void inside,
// the void moved out through the box's side, is refused whole in either
// format; moved less far (still inside, or touching the side from within)
// it restores, and so do two boxes united along an edge. A round hole moved
// out through the side is refused; moved within, it restores.
TEST_F(TransmitTest, FacesPushedThroughEachOtherAreRefusedWhole) {
  int hollow = box(10, 10, 10, 5, 5, 5);
  int voidBox = box(3.5, 1, 5, 5, 5, 5);  // x from 3.25 to 6.75
  int two = box(10, 10, 10, 5, 5, 5);
  int edgeOn = box(10, 10, 10, 15, 15, 5);
  int holed = box(10, 10, 10, 5, 5, 5);
  int hole = cylinder(1.5, 20, 3.25, 5.5, -5);  // x from 1.75 to 4.75
  int nopts = 1, list = 0, n = 0, ifail = -1;
  const int data[3] = {0, 0, 0};
  int opts[1] = {BOOL_subtract};
  BOPBYS(&hollow, &voidBox, &nopts, opts, data, &list, &n, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  drop(list);
  opts[0] = BOOL_unite;
  BOPBYS(&two, &edgeOn, &nopts, opts, data, &list, &n, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  drop(list);
  ASSERT_EQ(count(PK_BODY_ask_faces, two), 12);
  opts[0] = BOOL_subtract;
  BOPBYS(&holed, &hole, &nopts, opts, data, &list, &n, &ifail);
  ASSERT_EQ(ifail, KERR_ok);
  drop(list);

  struct Case {
    const char* what;
    int body;
    std::vector<double> from, to;
    int code;
  } cases[] = {
      {"void through the side", hollow, {3.25, 6.75}, {8.25, 11.75}, KERR_file_corrupt},
      {"void just through the side", hollow, {3.25, 6.75}, {6.75, 10.25}, KERR_file_corrupt},
      {"void moved inside", hollow, {3.25, 6.75}, {4.25, 7.75}, KERR_ok},
      {"void touching the side within", hollow, {3.25, 6.75}, {6.5, 10}, KERR_ok},
      {"boxes united along an edge", two, {}, {}, KERR_ok},
      {"hole through the side", holed, {3.25, 1.75, 4.75}, {9.25, 7.75, 10.75},
       KERR_file_corrupt},
      {"hole moved within", holed, {3.25, 1.75, 4.75}, {6.25, 4.75, 7.75}, KERR_ok},
  };
  for (const Case& c : cases)
    for (bool text : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (text ? " (text)" : " (binary)"));
      EXPECT_EQ(receiveImage(shifted(c.body, text, c.from, c.to), text), c.code);
    }
}

// What only the crossing test refuses: two boxes overlapping in one solid
// and a bow-tie wire (only a test maker makes them). Each saves as it
// stands; its structure is sound, so with the checks off it restores; with
// them on the receive refuses it whole, in either format.
TEST_F(TransmitTest, CrossingFacesOrWireEdgesSaveAndTheRestoreRefusesThem) {
  for (int fault : {FAULT_self_intersection, FAULT_edge_crossing}) {
    int body = 0;
    ASSERT_EQ(NOXK_test_make_faulty_body(fault, &body), KERR_ok);
    for (bool text : {true, false}) ASSERT_EQ(savmod(body, "crossing", text), KERR_ok);
    drop(body);
    for (bool text : {true, false}) {
      SCOPED_TRACE(std::to_string(fault) + (text ? " text" : " binary"));
      EXPECT_EQ(receiveImage(file("crossing", text), text), KERR_file_corrupt);
      NOXK_test_receive_unfitted(1);
      EXPECT_EQ(receiveImage(file("crossing", text), text), KERR_ok);
      NOXK_test_receive_unfitted(0);
    }
  }
}
