/*
 * Keeps host pointers and integer lists in the integer fields of kernel attributes. Field values
 * are 64 bits wide, so pointers are converted through intptr_t and int arrays are widened on the
 * way in and narrowed on the way out. defineAttribute makes a definition and registers it by name;
 * the makeAttribute overloads then create an attribute from a definition and fill field 0, which
 * getPointer and getIntValues read back.
 */
#include "session/detail/gcKernelArrays.h"
#include "session/gcPointerAttrib_w.h"

#include "kernel/api/nox_kernel.h"
#include "session/gcAttribDefine.h"
#include "session/gcKernelLock.h"
#include "session/gcSession.h"

#include <cstdint>
#include <vector>

static_assert(sizeof(PK_INT64_t) >= sizeof(void*), "an integer field value holds a pointer");

gcAttribDef_w* gcPointerAttrib_w::bodyRecipe_ad = nullptr;
gcAttribDef_w* gcPointerAttrib_w::loopRefWraper_ad = nullptr;
gcAttribDef_w* gcPointerAttrib_w::entTimeStamp_ad = nullptr;
gcAttribDef_w* gcPointerAttrib_w::trackEdge_ad = nullptr;
gcAttribDef_w* gcPointerAttrib_w::trackFace_ad = nullptr;
gcAttribDef_w* gcPointerAttrib_w::trackFace2_ad = nullptr;
gcAttribDef_w* gcPointerAttrib_w::trackBody_ad = nullptr;
gcAttribDef_w* gcPointerAttrib_w::flipSheetFromWire_ad = nullptr;
gcAttribDef_w* gcPointerAttrib_w::parentSketEnt_ad = nullptr;
gcAttribDef_w* gcPointerAttrib_w::silhData_ad = nullptr;
gcAttribDef_w* gcPointerAttrib_w::xFormData_ad = nullptr;
gcAttribDef_w* gcPointerAttrib_w::automation_ad[7] = {};
// These names are references into automation_ad, so setting one also changes the array slot and
// the other way round. The index of each owner kind is therefore fixed by this list.
gcAttribDef_w*& gcPointerAttrib_w::surfaceAutomation_ad = automation_ad[0];
gcAttribDef_w*& gcPointerAttrib_w::bodyAutomation_ad = automation_ad[1];
gcAttribDef_w*& gcPointerAttrib_w::faceAutomation_ad = automation_ad[2];
gcAttribDef_w*& gcPointerAttrib_w::edgeAutomation_ad = automation_ad[3];
gcAttribDef_w*& gcPointerAttrib_w::vertexAutomation_ad = automation_ad[4];
gcAttribDef_w*& gcPointerAttrib_w::loopAutomation_ad = automation_ad[5];
gcAttribDef_w*& gcPointerAttrib_w::shellAutomation_ad = automation_ad[6];
gcAttribDef_w* gcPointerAttrib_w::attribAutomation_ad = nullptr;
gcAttribDef_w* gcPointerAttrib_w::faceHatchPtr_ad = nullptr;
gcAttribDef_w* gcPointerAttrib_w::surfaceCutBody_ad = nullptr;
gcAttribDef_w* gcPointerAttrib_w::invisibleFace_ad = nullptr;
gcAttribDef_w* gcPointerAttrib_w::CurvatureFlag_ad = nullptr;

namespace {

constexpr int kAnyTopologyOwner = -1;

PK_INT64_t fromPointer(const void* p) {
  return static_cast<PK_INT64_t>(reinterpret_cast<std::intptr_t>(p));
}

void* toPointer(PK_INT64_t v) {
  return reinterpret_cast<void*>(static_cast<std::intptr_t>(v));
}

void setInts(int attrib, int field, int n, const PK_INT64_t* values) {
  gc_kernelCall([&] { return PK_ATTRIB_set_ints(attrib, field, n, values); });
}

// Null input or a count of 0 or less gives an empty vector, so callers need no check of their own
// before widening.
std::vector<PK_INT64_t> widen(const int* values, int n) {
  if (!values || n <= 0) return {};
  return std::vector<PK_INT64_t>(values, values + n);
}

}  // namespace

// An ownerClass of -1 allows faces, loops, edges and vertices; another value is passed on as the
// single permitted class. A non-zero flag selects the agreeing attribute class, zero the plain
// one.
gcAttribDef_w* gcPointerAttrib_w::defineAttribute(const char* name, int ownerClass, int flag,
                                                  int fieldCount) {
  if (!name) return nullptr;
  static const int kTopology[4] = {PK_CLASS_face, PK_CLASS_loop, PK_CLASS_edge,
                                   PK_CLASS_vertex};
  // The single-class case points at the parameter itself, which is valid only until this function
  // returns.
  const int* owners = ownerClass == kAnyTopologyOwner ? kTopology : &ownerClass;
  const int ownerCount = ownerClass == kAnyTopologyOwner ? 4 : 1;
  const int attribClass = flag ? ATTDEF_CLASS_agreeing : ATTDEF_CLASS_plain;
  gcAttribDef_w* def = gc_defineFromLists(name, attribClass, owners, ownerCount,
                                          ATTDEF_FIELD_int, fieldCount);
  gc_attribDefMap.SetAt(CString(name), def);
  return def;
}

// Creation and filling are separate kernel steps, and the result of the second is not reported: a
// non-null return says only that the attribute exists.
gcPointerAttrib_w* gcPointerAttrib_w::makeAttribute(gcTopEnt_w* owner, gcAttribDef_w* def,
                                                    void* value) {
  gcAttrib_w* made = gcAttrib_w::makeAttribute(owner, def);
  if (!made) return nullptr;
  const PK_INT64_t v = fromPointer(value);
  setInts(gc_tagOf(made), 0, 1, &v);
  return gc_wrap<gcPointerAttrib_w>(gc_tagOf(made));
}

gcPointerAttrib_w* gcPointerAttrib_w::makeAttribute(gcTopEnt_w* owner, gcAttribDef_w* def,
                                                    int n, int* values) {
  gcAttrib_w* made = gcAttrib_w::makeAttribute(owner, def);
  if (!made) return nullptr;
  const std::vector<PK_INT64_t> wide = widen(values, n);
  // With nothing to store the attribute is still returned, its field 0 left as creation made it.
  if (!wide.empty())
    setInts(gc_tagOf(made), 0, static_cast<int>(wide.size()), wide.data());
  return gc_wrap<gcPointerAttrib_w>(gc_tagOf(made));
}

// A stored null and a failed read both come back as null.
void* gcPointerAttrib_w::getPointer() const {
  PK_INT64_t v = 0;
  if (gc_kernelCall([&] { return PK_ATTRIB_ask_nth_int(gc_tagOf(this), 0, 0, &v); }) !=
      KERR_ok)
    return nullptr;
  return toPointer(v);
}

void gcPointerAttrib_w::resetPointer(void* value) {
  const PK_INT64_t v = fromPointer(value);
  setInts(gc_tagOf(this), 0, 1, &v);
}

// Each value is narrowed to int, so an address kept in the field may lose its upper half; read
// those with getPointer. A null out asks for the count alone.
int gcPointerAttrib_w::getIntValues(int** out) const {
  if (out) *out = nullptr;
  int n = 0;
  PK_INT64_t* wide = nullptr;
  if (gc_kernelCall([&] { return PK_ATTRIB_ask_ints(gc_tagOf(this), 0, &n, &wide); }) !=
      KERR_ok)
    return 0;
  if (n > 0 && out) {
    *out = gc_detail::newKernelArray<int>(n, [&](int i) { return static_cast<int>(wide[i]); });
    // When the array could not be made the count drops to 0, so a caller that passed out never
    // gets a positive count with a null array.
    if (!*out) n = 0;
  }
  // The wide array belongs to the caller of the kernel query, so it is freed here whether or not a
  // narrowed copy was made.
  gc_MemoryFree(wide);
  return n > 0 ? n : 0;
}

// Unlike makeAttribute, null or empty input still reaches the kernel, as a write of 0 values to
// the given field.
void gcPointerAttrib_w::setIntValues(int* values, int n, int field) {
  const std::vector<PK_INT64_t> wide = widen(values, n);
  setInts(gc_tagOf(this), field, static_cast<int>(wide.size()), wide.data());
}
