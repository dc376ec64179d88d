// Volumes, mass properties and densities of bodies.
#include <vector>

#include "brep/gcBody_w.h"
#include "brep/gcMassProp_c.h"
#include "kernel/api/nox_kernel.h"
#include "platform/CPtrArray.h"
#include "session/detail/gcListCalls.h"
#include "session/gcKernelLock.h"
#include "session/gcPointList_c.h"
#include "session/gcRealList_c.h"
#include "session/gcTag.h"

namespace {

// Measures bodies with the kernel at this accuracy and keeps their densities in an attribute on
// the body. A density must be written before the measurement that depends on it. For one body it
// stays there afterwards; for several, bodies without a positive density are left out, unless none
// has one, in which case all are lent 1.0 and then set to 0.0.
constexpr double kAccuracy = 0.995;

// The kernel's system definition of densities; 0 when it cannot be had.
int densityDefinition() {
  int def = 0;
  if (gc_kernelCall([&] { return PK_ATTDEF_find("SDL/TYSA_DENSITY", &def); }) != KERR_ok) return 0;
  return def;
}

// The first double of the body's first density attribute; -1.0 when unreadable.
double densityOf(int body, int def) {
  int attrib = 0;
  if (def == 0 ||
      gc_kernelCall([&] { return PK_ENTITY_ask_first_attrib(body, def, &attrib); }) != KERR_ok ||
      attrib == 0)
    return -1.0;
  double value = -1.0;
  if (gc_kernelCall([&] { return PK_ATTRIB_ask_nth_double(attrib, 0, 0, &value); }) != KERR_ok)
    return -1.0;
  return value;
}

// Reuses the body's first density attribute and creates one only when there is none, so repeated
// writes do not pile up attributes.
void writeDensity(int body, int def, double density) {
  if (def == 0 || body == 0) return;
  int attrib = 0;
  if (gc_kernelCall([&] { return PK_ENTITY_ask_first_attrib(body, def, &attrib); }) != KERR_ok)
    return;
  if (attrib == 0 &&
      gc_kernelCall([&] { return PK_ATTRIB_create_empty(body, def, &attrib); }) != KERR_ok)
    return;
  gc_kernelCall([&] { return PK_ATTRIB_set_doubles(attrib, 0, 1, &density); });
}

}  // namespace

// t is a 3x3 matrix in nine values. It is symmetric, so the diagonal (0, 4, 8) and one triangle
// (1, 2, 5) are enough.
void gcMassProp_c::setInertia(const double* t) {
  ixx = t[0];
  iyy = t[4];
  izz = t[8];
  ixy = t[1];
  iyz = t[5];
  ixz = t[2];
}

int gcBody_w::getVolume(double* volume, double accuracy) {
  if (tag() == 0 || volume == nullptr) return 0;
  return calcMprop(volume, accuracy, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void gcBody_w::setDensity(double density) { writeDensity(tag(), densityDefinition(), density); }

void gcBody_w::getMassProps(gcMassProp_c* props, double density) {
  if (props == nullptr || tag() == 0) return;
  // Written as a negation so that NaN, like zero and negative values, falls back to 1.0.
  if (!(density > 0)) density = 1.0;
  setDensity(density);
  double inertia[9] = {0};
  double mass = 0;
  if (!calcMprop(&props->amount, kAccuracy, &props->periphery, &props->centre, &mass, inertia,
                 nullptr))
    return;
  props->mass = mass;
  if (mass > 0) {
    props->setInertia(inertia);
  } else {
    const double none[9] = {0};
    props->setInertia(none);
  }
}

void gcBody_w::getMultiMassProps(gcMassProp_c* props, CPtrArray& bodies) {
  if (props == nullptr) return;
  const int def = densityDefinition();
  std::vector<int> set;
  for (int i = 0; i < bodies.GetSize(); ++i) {
    const int body = gc_tagOf(bodies.GetAt(i));
    // Rejects both the -1.0 of an unreadable density and the 0.0 that an earlier run of this
    // method leaves behind.
    if (densityOf(body, def) > 0) set.push_back(body);
  }
  const bool noneHadDensity = set.empty();
  if (noneHadDensity)
    for (int i = 0; i < bodies.GetSize(); ++i) {
      const int body = gc_tagOf(bodies.GetAt(i));
      writeDensity(body, def, 1.0);
      set.push_back(body);
    }
  const int list = gc_detail::listCreate(LIST_TYPE_tag);
  gc_detail::listPutTags(list, 0, static_cast<int>(set.size()), set.data());
  const int nopts = 0;
  const double accuracy = kAccuracy;
  int ifail = 0;
  gcRealList_c peri, amt, ms, inert;
  gcPointList_c cog;
  gc_kernelCall([&] {
    MASSPR(&list, &nopts, nullptr, &accuracy, peri, amt, ms, cog, inert, &ifail);
  });
  gc_detail::listDelete(list);
  // The centre outlives the reset, so when the kernel fails the caller's centre remains while the
  // other values return to their defaults.
  const mgPoint_c centre = props->centre;
  *props = gcMassProp_c();
  props->centre = centre;
  if (ifail == 0) {
    props->periphery = peri.getAt(0);
    props->amount = amt.getAt(0);
    props->mass = ms.getAt(0);
    cog.getAt(0, &props->centre);
    double t[9] = {0};
    inert.getAt(0, 9, t);
    props->setInertia(t);
  }
  if (noneHadDensity) {
    // The densities were set only to measure; the record says so.
    const double none[9] = {0};
    // Mass and inertia came from the lent density and are cleared; periphery, amount and centre do
    // not rest on it and stay.
    props->mass = 0;
    props->setInertia(none);
    for (int body : set) writeDensity(body, def, 0.0);
  }
}
