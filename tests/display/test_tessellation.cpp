// Tessellating bodies through the kernel's facets: where the vertices lie,
// which way the normals point, whether the mesh of a closed solid is closed,
// and what the store keeps.
#include "display_test_support.h"

#include "display/detail/gcTessTolerances.h"
#include "platform/CMapPtrToPtr.h"
#include "platform/CPtrArray.h"
#include "platform/mgBBox_c.h"
#include "platform/suPtrArray.h"
#include "session/gcEnvironment_c.h"

#include <array>
#include <atomic>
#include <cmath>
#include <map>
#include <thread>
#include <tuple>

using namespace disptest;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Positions and normals run in parallel, so a triangle's index serves both arrays. Vertices are
// kept per face: a corner shared by three faces of a box appears three times, each time with that
// face's normal, and openEdges joins them again by position.
struct Mesh {
  std::vector<mgPoint_c> pos;
  std::vector<std::array<float, 3>> nor;
  std::vector<std::array<int, 3>> tri;  // indices into pos
};

// The triangles of one container (strips unpacked with their alternating
// turn).
void appendContainer(const gcFacetContainer_c& c, Mesh* m) {
  // Strip indices count from the container's own first vertex, so they are shifted by what the
  // mesh already holds. With 24 vertices present, this container's first triangle starts at 24.
  const int base = static_cast<int>(m->pos.size());
  for (int i = 0; i < c.numVertices(); ++i) {
    m->pos.emplace_back(c.positions[3 * i], c.positions[3 * i + 1], c.positions[3 * i + 2]);
    m->nor.push_back({c.normals[3 * i], c.normals[3 * i + 1], c.normals[3 * i + 2]});
  }
  int at = base;
  // Strips take consecutive runs of vertices and share none with each other. A strip of 5 starting
  // at 0 gives (0,1,2), (2,1,3), (2,3,4): swapping the first two indices of the odd triangles
  // keeps all of them turning the same way. A run shorter than 3 gives no triangle, but its
  // vertices are still stepped over.
  for (int size : c.stripSizes) {
    for (int k = 0; k + 2 < size; ++k) {
      if (k % 2 == 0)
        m->tri.push_back({at + k, at + k + 1, at + k + 2});
      else
        m->tri.push_back({at + k + 1, at + k, at + k + 2});
    }
    at += size;
  }
}

// Appends the containers in the order of facesOf, so two meshes of an unchanged body can be
// compared index by index. A face without a container fails the expectation but is then skipped,
// so the remaining faces are still gathered.
Mesh meshOf(gcBody_w* body) {
  Mesh m;
  for (gcFace_w* f : facesOf(body)) {
    gcFacetContainer_c* c = f->getFacetContainer(body);
    EXPECT_NE(c, nullptr);
    if (c) appendContainer(*c, &m);
  }
  return m;
}

// Works out the default chord tolerance independently: 5% of the box diagonal divided by the
// quality. A 10 x 20 x 30 box has a diagonal of about 37.42, which at quality 4 gives about 0.468.
// It holds only while no user chord is set, and quality must not be zero.
double chordOf(gcBody_w* body, int quality) {
  mgBBox_c box;
  EXPECT_EQ(body->getBBox(&box), 1);
  return box.diagonalLength() * 0.05 / quality;
}

double distanceToFace(const mgPoint_c& p, gcFace_w* face) {
  const double xyz[3] = {p.x(), p.y(), p.z()};
  const int f = gc_tagOf(face), zero = 0;
  // The ifail check below matters to the callers: a distance left at -1 would pass their
  // upper-bound comparisons unnoticed.
  double dist = -1, closest[3], params[2];
  int entities = 0, tokens = 0, ntokens = 0, ifail = -1;
  CLPTEN(xyz, &f, &zero, &zero, &zero, &dist, &entities, closest, params, &tokens, &ntokens,
         &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  // The query hands back its entities and tokens as kernel lists, which are released here because
  // this runs for each vertex and each triangle. The deletions reuse ifail, so the query's own
  // result has to be checked first.
  DELIST(&entities, &ifail);
  DELIST(&tokens, &ifail);
  return dist;
}

// The kernel classifies an entity, not bare coordinates, so a temporary point is created for the
// question and deleted afterwards. The answer is one of the QUERY_ codes.
int containment(const mgPoint_c& p, gcBody_w* body) {
  const double xyz[3] = {p.x(), p.y(), p.z()};
  int point = 0, answer = 0, ifail = -1;
  CRCAPO(xyz, &point, &ifail);
  const int b = gc_tagOf(body);
  ENCONT(&point, &b, &answer, &ifail);
  EXPECT_EQ(ifail, KERR_ok);
  DELENT(&point, &ifail);
  return answer;
}

mgVector_c cross(const mgVector_c& a, const mgVector_c& b) {
  return mgVector_c(a.y() * b.z() - a.z() * b.y(), a.z() * b.x() - a.x() * b.z(),
                    a.x() * b.y() - a.y() * b.x());
}
double dot(const mgVector_c& a, const mgVector_c& b) {
  return a.x() * b.x() + a.y() * b.y() + a.z() * b.z();
}

// Open edges of the mesh once nodes are joined by position: an undirected
// edge not used by exactly two triangles, or used twice the same way (two
// triangles turned against each other).
int openEdges(const Mesh& m) {
  // Positions are floats, equal bits along a shared edge; a grid of 1e-6
  // joins them and nothing else.
  std::map<std::tuple<long long, long long, long long>, int> ids;
  auto id = [&](const mgPoint_c& p) {
    const auto key = std::make_tuple(std::llround(p.x() * 1e6), std::llround(p.y() * 1e6),
                                     std::llround(p.z() * 1e6));
    // emplace leaves an existing key alone and returns its entry, so a position seen before keeps
    // its first number and a new one gets the next free number. For example, x = 0.1234564 and x =
    // 0.1234561 both round to 123456 and, with equal y and z, share a node.
    return ids.emplace(key, static_cast<int>(ids.size())).first->second;
  };
  // Counts each edge by direction: triangle (0,1,2) adds 0-1, 1-2 and 2-0. Sides whose two ends
  // were joined into one node are left out, since they bound nothing.
  std::map<std::pair<int, int>, int> directed;
  for (const auto& t : m.tri) {
    const int v[3] = {id(m.pos[t[0]]), id(m.pos[t[1]]), id(m.pos[t[2]])};
    for (int k = 0; k < 3; ++k)
      if (v[k] != v[(k + 1) % 3]) ++directed[{v[k], v[(k + 1) % 3]}];
  }
  int open = 0;
  // In a closed, consistently turned mesh each direction occurs once and so does its reverse. A
  // lone triangle gives 3 open edges. Two triangles that both run 0-1 give that direction a count
  // of 2 and no reverse, which counts as open too.
  for (const auto& [edge, n] : directed) {
    auto back = directed.find({edge.second, edge.first});
    if (n != 1 || back == directed.end() || back->second != 1) ++open;
  }
  return open;
}

// Holds a function rather than a body, because the table is filled during static initialisation;
// the solid is built only when the running test calls make.
struct Solid {
  const char* name;
  gcBody_w* (*make)();
};

const Solid kSolids[] = {
    {"box", [] { return box(10, 20, 30); }},
    {"cylinder", [] { return cylinder(5, 12); }},
    {"drilled plate", [] { return drilledPlate(2); }},
    {"crossing cylinders", [] { return crossingCylinders(); }},
};

}  // namespace

class TessellationTest : public DisplayTest {};

TEST_F(TessellationTest, ClosedSolids_GiveWatertightMeshesOnTheirFacesWithOutwardNormals) {
  constexpr int quality = 4;
  for (const Solid& s : kSolids) {
    SCOPED_TRACE(s.name);
    gcBody_w* body = s.make();
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->tessellate(quality, nullptr, nullptr, 0.0, 0, 0), 1);
    const double chord = chordOf(body, quality);
    mgBBox_c box;
    body->getBBox(&box);
    // A margin of a thousandth of the diagonal that carries the containment probes clear of the
    // boundary. For the box it is about 0.037.
    const double eps = 1e-3 * box.diagonalLength();

    int facets = 0;
    for (gcFace_w* f : facesOf(body)) {
      gcFacetContainer_c* c = f->getFacetContainer(body);
      ASSERT_NE(c, nullptr);
      EXPECT_GT(c->numFacets, 0);
      facets += c->numFacets;
      Mesh m;
      appendContainer(*c, &m);
      ASSERT_EQ(static_cast<int>(c->params.size()), 2 * c->numVertices());
      // Vertices are held to the same chord as the triangle centres, although only the centres of
      // facets on a curved face are expected to stand off it.
      for (const mgPoint_c& p : m.pos) EXPECT_LE(distanceToFace(p, f), chord);
      for (std::size_t k = 0; k < m.tri.size(); ++k) {
        const auto& t = m.tri[k];
        const mgPoint_c &a = m.pos[t[0]], &b = m.pos[t[1]], &c3 = m.pos[t[2]];
        const mgPoint_c centre((a.x() + b.x() + c3.x()) / 3, (a.y() + b.y() + c3.y()) / 3,
                               (a.z() + b.z() + c3.z()) / 3);
        // The facet follows its face within the chord in its middle too.
        EXPECT_LE(distanceToFace(centre, f), chord);
        // The cross product of two sides points to the side from which the triangle turns
        // anticlockwise. A positive dot product therefore puts each vertex normal within 90
        // degrees of it, which ties the stored normals to the order of the indices.
        const mgVector_c turn = cross(b - a, c3 - a);
        for (int j = 0; j < 3; ++j) {
          const auto& n = m.nor[t[j]];
          const mgVector_c nv(n[0], n[1], n[2]);
          EXPECT_NEAR(std::sqrt(dot(nv, nv)), 1.0, 1e-5);
          EXPECT_GT(dot(nv, turn), 0.0) << "normal against the triangle's turn";
        }
        // One triangle per face is asked of the solid: a step along the
        // normal leaves the material (a chord's sagitta lies inside a convex
        // face, so the step out goes past it), a step back enters it.
        if (k == 0) {
          const mgVector_c unit(turn.x() / std::sqrt(dot(turn, turn)),
                                turn.y() / std::sqrt(dot(turn, turn)),
                                turn.z() / std::sqrt(dot(turn, turn)));
          // For the box the outward probe moves about 0.468 + 0.037 = 0.505 and the inward one
          // only 0.037, far less than its thinnest side of 10, so it cannot come out on the
          // opposite side.
          EXPECT_EQ(containment(centre + unit * (chord + eps), body), QUERY_out);
          EXPECT_EQ(containment(centre - unit * eps, body), QUERY_in);
        }
      }
    }
    // Only the mesh of the whole body can be closed: a single face's triangles end at its border,
    // and the neighbouring face supplies the reversed edges.
    EXPECT_EQ(openEdges(meshOf(body)), 0);
    EXPECT_EQ(body->GetNumTessTriangles(quality), facets);
  }
}

TEST_F(TessellationTest, TessellatingTwice_GivesTheSameFacets) {
  gcBody_w* body = drilledPlate(1);
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(body->tessellate(3, nullptr, nullptr, 0.0, 0, 0), 1);
  // Copied out before the second call, because the containers belong to the stored tessellation
  // that the second call replaces.
  Mesh first = meshOf(body);
  ASSERT_EQ(body->tessellate(3, nullptr, nullptr, 0.0, 0, 0), 1);
  Mesh second = meshOf(body);
  ASSERT_EQ(first.pos.size(), second.pos.size());
  ASSERT_EQ(first.tri.size(), second.tri.size());
  for (std::size_t i = 0; i < first.pos.size(); ++i) {
    // Compared exactly, without a tolerance: the same body and settings must reproduce the same
    // vertices in the same order. The store size below shows that the second result took the place
    // of the first.
    EXPECT_EQ(first.pos[i].x(), second.pos[i].x());
    EXPECT_EQ(first.pos[i].y(), second.pos[i].y());
    EXPECT_EQ(first.pos[i].z(), second.pos[i].z());
  }
  EXPECT_EQ(gcTessellationStore_c::instance().size(), 1);
}

TEST_F(TessellationTest, HigherQuality_GivesFinerFacetsOfACurvedFace) {
  // A curved body is needed, since flat faces gain nothing from a smaller chord. Its box is 10 x
  // 10 x 12, so the chord falls from about 0.93 at quality 1 to about 0.046 at quality 20.
  gcBody_w* body = cylinder(5, 12);
  ASSERT_EQ(body->tessellate(1, nullptr, nullptr, 0.0, 0, 0), 1);
  const int coarse = body->GetNumTessTriangles(1);
  ASSERT_EQ(body->tessellate(20, nullptr, nullptr, 0.0, 0, 0), 1);
  EXPECT_GT(body->GetNumTessTriangles(20), coarse);
}

TEST_F(TessellationTest, RefusedRequests_StoreNothing) {
  gcBody_w* body = box(1, 1, 1);
  for (int quality : {0, -3}) EXPECT_EQ(body->tessellate(quality, nullptr, nullptr, 0, 0, 0), 0);
  // Reading the tag through a volatile makes the compiler fetch it at run time, so it cannot work
  // out the wrapped value of tag 0 beforehand.
  volatile int zero = 0;
  EXPECT_EQ(gc_wrap<gcBody_w>(zero)->tessellate(5, nullptr, nullptr, 0, 0, 0), 0);
  gcBody_w* dead = box(1, 1, 1);
  // The tag is taken while the body still exists. After DELENT the wrapper names an entity the
  // kernel no longer has, and tessellate must answer 0 for it.
  const int t = gc_tagOf(dead);
  int ifail = 0;
  DELENT(&t, &ifail);
  EXPECT_EQ(dead->tessellate(5, nullptr, nullptr, 0, 0, 0), 0);
  EXPECT_EQ(gcTessellationStore_c::instance().size(), 0);
  EXPECT_EQ(body->tessellated(), 0);
}

// Without user settings both chords are 0.05 * diagonal / quality: the flat 4 x 3 body has
// diagonal 5, so quality 5 gives 0.05. The cases also show how far an override reaches: a user
// chord changes only its own kind, surface or curve, while a given angle or a user surface angle
// sets both angles.
TEST_F(TessellationTest, Tolerances_FollowSizeQualityAndUserSettings) {
  gcTolerances_c none;  // every setting -1.0
  gcTolerances_c surfChord;
  surfChord.setSurfChordTessellationTol(0.01);
  gcTolerances_c surfAngle;
  surfAngle.setSurfAngularTessellationTol(0.2);
  gcTolerances_c curveChord;
  curveChord.setCurveChordTessellationTol(0.03);
  const double cube = std::sqrt(3.0);
  struct Case {
    const char* name;
    mgBBox_c box;
    int quality;
    double angle;
    const gcTolerances_c* user;
    // Expected results: surface chord, surface angle, curve chord and curve angle.
    double sc, sa, cc, ca;
  } cases[] = {
      {"cube at quality 1", mgBBox_c({0, 0, 0}, {1, 1, 1}), 1, 0, &none, 0.05 * cube, kPi / 6,
       0.05 * cube, kPi / 6},
      {"long thin box", mgBBox_c({0, 0, 0}, {100, 1, 1}), 1, 0, &none,
       0.05 * std::sqrt(10002.0), kPi / 12, 0.05 * std::sqrt(10002.0), kPi / 12},
      {"flat body", mgBBox_c({0, 0, 0}, {4, 3, 0}), 5, 0, &none, 0.05, kPi / 6, 0.05, kPi / 6},
      {"angle given", mgBBox_c({0, 0, 0}, {1, 1, 1}), 1, 0.3, &none, 0.05 * cube, 0.3,
       0.05 * cube, 0.3},
      {"user surface chord", mgBBox_c({0, 0, 0}, {1, 1, 1}), 1, 0, &surfChord, 0.01, kPi / 6,
       0.05 * cube, kPi / 6},
      {"user surface angle", mgBBox_c({0, 0, 0}, {1, 1, 1}), 1, 0, &surfAngle, 0.05 * cube, 0.2,
       0.05 * cube, 0.2},
      {"user curve chord", mgBBox_c({0, 0, 0}, {1, 1, 1}), 1, 0, &curveChord, 0.05 * cube,
       kPi / 6, 0.03, kPi / 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gc_detail::gcTessTolerances_s t;
    ASSERT_TRUE(gc_detail::tessTolerancesFor(c.box, c.quality, c.angle, *c.user, &t));
    EXPECT_NEAR(t.surfaceChord, c.sc, 1e-12);
    EXPECT_NEAR(t.surfaceAngle, c.sa, 1e-12);
    EXPECT_NEAR(t.curveChord, c.cc, 1e-12);
    EXPECT_NEAR(t.curveAngle, c.ca, 1e-12);
  }
  gc_detail::gcTessTolerances_s t;
  // Quality 0 would divide by zero in the chord, so it is refused with false.
  EXPECT_FALSE(gc_detail::tessTolerancesFor(mgBBox_c({0, 0, 0}, {1, 1, 1}), 0, 0, none, &t));
}

TEST_F(TessellationTest, UserSurfaceChord_MakesTheKernelMeshFiner) {
  gcBody_w* body = cylinder(5, 12);
  ASSERT_EQ(body->tessellate(1, nullptr, nullptr, 0.0, 0, 0), 1);
  const int coarse = body->GetNumTessTriangles(1);
  gcTolerances_c* user = gcEnvironment_c::get()->getUserTolerancesToUpdate();
  // The pointer leads to the live settings of the whole environment, so they are copied by value
  // and put back before the count is compared.
  const gcTolerances_c saved = *user;
  user->setSurfChordTessellationTol(0.001);
  user->setCurveChordTessellationTol(0.001);
  ASSERT_EQ(body->tessellate(1, nullptr, nullptr, 0.0, 0, 0), 1);
  *user = saved;
  // The settings are already restored, so this count has to come from the stored mesh; meshing
  // anew would give the coarse number. A chord of 0.001 on radius 5 allows about 0.04 radians a
  // segment, roughly 157 around the circle, which leaves ample room above a factor of four.
  EXPECT_GT(body->GetNumTessTriangles(1), 4 * coarse);
}

TEST_F(TessellationTest, FeatureGroups_HoldTheirFacesAndShareOneContainerArray) {
  gcBody_w* body = box(1, 2, 3);
  std::vector<gcFace_w*> faces = facesOf(body);
  ASSERT_EQ(faces.size(), 6u);
  // Only the addresses of these integers matter: they serve as identities for the two features.
  int featureA = 0, featureB = 0;
  suPtrArray features;
  features.Add(&featureA);
  features.Add(&featureB);
  CPtrArray faceFeatures;
  // Entry i names the feature of face i in facesOf order, so faces 0 and 1 go to A and faces 2 to
  // 5 to B.
  for (std::size_t i = 0; i < faces.size(); ++i) faceFeatures.Add(i < 2 ? &featureA : &featureB);
  ASSERT_EQ(body->tessellate(2, &features, &faceFeatures, 0.0, 0, 0), 1);

  CPtrArray* records = body->getFeatureFaceFacetsMap();
  ASSERT_NE(records, nullptr);
  ASSERT_EQ(records->GetSize(), 2);
  auto* a = static_cast<gcFeatureFacets_c*>(records->GetAt(0));
  auto* b = static_cast<gcFeatureFacets_c*>(records->GetAt(1));
  EXPECT_EQ(a->feature, &featureA);
  EXPECT_EQ(b->feature, &featureB);
  EXPECT_EQ(a->faceMap->GetCount(), 3);  // two faces and the container array
  EXPECT_EQ(b->faceMap->GetCount(), 5);
  void* arrayA = nullptr;
  void* arrayB = nullptr;
  // The null key of each face map holds the common container array, which is why the counts above
  // are 2 + 1 and 4 + 1.
  EXPECT_EQ(a->faceMap->Lookup(nullptr, arrayA), 1);
  EXPECT_EQ(b->faceMap->Lookup(nullptr, arrayB), 1);
  EXPECT_EQ(arrayA, arrayB);
  for (std::size_t i = 0; i < faces.size(); ++i) {
    gcFacetContainer_c* c = faces[i]->getFacetContainer(nullptr);
    ASSERT_NE(c, nullptr);
    // The array is indexed by the face's place in the body, not in its group: face 2 is the first
    // of B but sits at offset 2.
    EXPECT_EQ(c, static_cast<gcFacetContainer_c*>(arrayA) + i);
    EXPECT_EQ(c->registered, 1);
    EXPECT_GT(c->diagonal, 0.0);
    EXPECT_EQ((i < 2 ? a : b)->find(faces[i]), c);
  }
  // Freeing a tessellation of two groups frees the shared array once (the
  // sanitizer build would see a second free).
  body->deleteTessellation();
  EXPECT_EQ(body->tessellated(), 0);
}

TEST_F(TessellationTest, FaceOfAFeatureWithoutGroup_GetsNoContainer) {
  gcBody_w* body = box(1, 2, 3);
  std::vector<gcFace_w*> faces = facesOf(body);
  int known = 0, unknown = 0;
  suPtrArray features;
  features.Add(&known);
  CPtrArray faceFeatures;
  // Face 0 names a feature that is not in the features array. The call still succeeds, and only
  // that face goes without facets.
  for (std::size_t i = 0; i < faces.size(); ++i) faceFeatures.Add(i == 0 ? &unknown : &known);
  ASSERT_EQ(body->tessellate(2, &features, &faceFeatures, 0.0, 0, 0), 1);
  EXPECT_EQ(faces[0]->getFacetContainer(body), nullptr);
  for (std::size_t i = 1; i < faces.size(); ++i)
    EXPECT_NE(faces[i]->getFacetContainer(body), nullptr);
}

TEST_F(TessellationTest, ParkingAndRestoring_MoveTheSameRecords) {
  gcBody_w* body = box(1, 1, 1);
  gcBody_w* other = box(2, 2, 2, 5);
  ASSERT_EQ(body->tessellate(1, nullptr, nullptr, 0.0, 0, 0), 1);
  ASSERT_EQ(other->tessellate(1, nullptr, nullptr, 0.0, 0, 0), 1);
  // Kept to compare addresses later: restoring must bring back the very same records, not an equal
  // copy or a new tessellation.
  CPtrArray* records = body->getFeatureFaceFacetsMap();
  body->saveAndRemoveTessellation();
  EXPECT_EQ(body->tessellated(), 0);
  EXPECT_EQ(body->getFeatureFaceFacetsMap(), nullptr);
  // Clears the active tessellations of all bodies but must spare the parked one, so the other body
  // loses its mesh while the parked count stays at 1.
  gcBody_w::deleteAllTessellations();
  EXPECT_EQ(other->tessellated(), 0);
  EXPECT_EQ(gcTessellationStore_c::instance().parkedCount(), 1);
  body->restoreTessellation();
  EXPECT_EQ(body->tessellated(), 1);
  EXPECT_EQ(body->getFeatureFaceFacetsMap(), records);
  EXPECT_EQ(gcTessellationStore_c::instance().parkedCount(), 0);
  body->restoreTessellation();  // nothing parked: nothing changes
  EXPECT_EQ(body->getFeatureFaceFacetsMap(), records);
}

TEST_F(TessellationTest, GetNumTessTriangles_TessellatesAndKeepsTheResult) {
  gcBody_w* body = cylinder(2, 3);
  EXPECT_EQ(body->tessellated(), 0);
  // Nothing is stored yet, so asking for the count has to tessellate first. The result stays in
  // the store, and the second call must agree with it.
  const int n = body->GetNumTessTriangles(3);
  EXPECT_GT(n, 0);
  EXPECT_EQ(body->tessellated(), 1);
  EXPECT_EQ(body->GetNumTessTriangles(3), n);
}

TEST_F(TessellationTest, Reconnecting_CopiesTheHostsContainers) {
  gcBody_w* body = box(1, 1, 1);
  ASSERT_EQ(body->tessellate(1, nullptr, nullptr, 0.0, 0, 0), 1);
  std::vector<gcFace_w*> faces = facesOf(body);
  std::vector<gcFacetContainer_c> kept;
  // The containers are copied by value before deleteTessellation frees the originals. Pointers
  // into this vector are handed out next, so it must not grow after that.
  for (gcFace_w* f : faces) kept.push_back(*f->getFacetContainer(body));
  body->deleteTessellation();
  suPtrArray containers;
  for (gcFacetContainer_c& c : kept) containers.Add(&c);

  suPtrArray tooFew;
  tooFew.Add(&kept[0]);
  // With the second argument 0 the containers are matched to the faces, so one container for six
  // faces is refused and nothing is stored.
  EXPECT_EQ(body->reconnectTessData(tooFew, 0, nullptr, nullptr), 0);
  EXPECT_EQ(body->tessellated(), 0);

  ASSERT_EQ(body->reconnectTessData(containers, 0, nullptr, nullptr), 1);
  for (std::size_t i = 0; i < faces.size(); ++i) {
    gcFacetContainer_c* c = faces[i]->getFacetContainer(body);
    ASSERT_NE(c, nullptr);
    // The address differs while the contents agree: the store holds its own copy, and the host
    // keeps ownership of what it passed in.
    EXPECT_NE(c, &kept[i]);
    EXPECT_EQ(c->numFacets, kept[i].numFacets);
    EXPECT_EQ(c->positions, kept[i].positions);
  }
  // Keyed by number: 1..n, and a face no longer finds one.
  ASSERT_EQ(body->reconnectTessData(tooFew, 1, nullptr, nullptr), 1);
  auto* group = static_cast<gcFeatureFacets_c*>(body->getFeatureFaceFacetsMap()->GetAt(0));
  // The number 1 is wrapped as a pointer to serve as the map key. In this mode a single container
  // is accepted for a body of six faces.
  EXPECT_NE(group->find(gc_wrap<void>(1)), nullptr);
  EXPECT_EQ(faces[0]->getFacetContainer(body), nullptr);
}

TEST_F(TessellationTest, AbortFromAnotherThread_StopsTheTessellationAndTheNextCallWorks) {
  gcBody_w* body = drilledPlate(8, 2.0);
  ASSERT_NE(body, nullptr);
  std::atomic<bool> done{false};
  // Aborts are sent over and over because a single one could arrive before the tessellation has
  // begun and have no effect on it.
  std::thread aborter([&] {
    // The tessellating thread holds the kernel lock throughout; the abort
    // must reach it all the same.
    while (!done.load()) {
      gcBody_w::AbortTessellation();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  // The extreme quality makes the chord tiny, so the work lasts long enough for an abort to land
  // in the middle of it.
  const int result = body->tessellate(20000, nullptr, nullptr, 0.0, 0, 0);
  done = true;
  // The flag must be set before the join, or the loop would never end. The join must come before
  // the next tessellate, or a late abort could stop that one as well.
  aborter.join();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(body->tessellated(), 0);
  // An aborted run must also withdraw its unfinished build from the store, not just report 0.
  EXPECT_EQ(gcTessellationStore_c::instance().building(), nullptr);
  EXPECT_EQ(body->tessellate(2, nullptr, nullptr, 0.0, 0, 0), 1);
  EXPECT_GT(body->GetNumTessTriangles(2), 0);
}
