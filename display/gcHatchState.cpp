// The process-wide hatch state: the table, and the family, scale and
// transform of the hatch being drawn.
#include "display/gcHatch.h"

#include "platform/gcXhatchTable_c.h"
#include "platform/mgXform_c.h"

namespace {

gcXhatchTable_c* g_table = nullptr;
const gcXhatchEntry_c* g_entry = nullptr;
const gcXhatchDef_c* g_def = nullptr;
double g_scale = 1.0;
mgXform_c g_xform;

}  // namespace

void gc_setXhtable(gcXhatchTable_c* table) {
  // The family and entry point into the table they came from.
  if (table != g_table) {
    g_entry = nullptr;
    g_def = nullptr;
  }
  g_table = table;
}

gcXhatchTable_c* gc_getXhtable() { return g_table; }

const gcXhatchEntry_c* gc_findHatchEntry(const char* name) {
  if (!g_table) return nullptr;
  const gcXhatchEntry_c* e = name ? g_table->getHatchByName(CString(name)) : nullptr;
  return e ? e : g_table->getHatchAt(0);
}

void gc_setHatchScale(double scale) { g_scale = scale; }
void gc_setCurrentHatchDef(const gcXhatchDef_c* def) { g_def = def; }
void gc_setHatchXform(const mgXform_c& xform) { g_xform = xform; }
void gc_setCurrentHatchEntry(const gcXhatchEntry_c* entry) { g_entry = entry; }
double gc_getHatchScale() { return g_scale; }
const gcXhatchDef_c* gc_getCurrentHatchDef() { return g_def; }
const gcXhatchEntry_c* gc_getCurrentHatchEntry() { return g_entry; }
const mgXform_c& gc_getHatchXform() { return g_xform; }
