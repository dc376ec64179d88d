// Hatching of faces: the host's hatch table, the family being drawn and the
// transform and scale it is drawn with, and the routines the receiver hands
// kernel hatch lines and their visibility to. Every kernel hatch line is cut
// into dashes and gaps held in the sink; visibility then decides which
// dashes are drawn. Process-wide and unguarded, like the display state; the
// table, family, scale and transform stay set between requests.
#pragma once

#include "session/gcExport.h"

#include <vector>

class gcBucket_c;
class gcBucketLine_c;
class gcXhatchDef_c;
class gcXhatchEntry_c;
class gcXhatchTable_c;
class mgPoint_c;
class mgXform_c;

// Installs the host's table (null: no hatching).
GC_API void gc_setXhtable(gcXhatchTable_c* table);
GC_API gcXhatchTable_c* gc_getXhtable();
// The entry of the name, else the table's first; null without a table.
GC_API const gcXhatchEntry_c* gc_findHatchEntry(const char* name);

GC_API void gc_setHatchScale(double scale);
GC_API void gc_setCurrentHatchDef(const gcXhatchDef_c* def);
GC_API void gc_setHatchXform(const mgXform_c& xform);
GC_API void gc_setCurrentHatchEntry(const gcXhatchEntry_c* entry);
GC_API double gc_getHatchScale();
GC_API const gcXhatchDef_c* gc_getCurrentHatchDef();
GC_API const gcXhatchEntry_c* gc_getCurrentHatchEntry();
GC_API const mgXform_c& gc_getHatchXform();

// Cuts the kernel hatch line p0 -> p1 by the current family into scratch
// lines of the sink: dashes with the code, gaps with -1, running from p0 to
// p1. A solid family (or none) gives one scratch line; a line across the
// family's direction (projection below 1e-8) gives nothing.
GC_API void gc_dashHatchLine(const mgPoint_c line[2], int code, gcBucket_c* sink);
// The points as consecutive scratch lines, each with the code recorded at
// its far point, from the first point on (forward) or from the last back.
GC_API void gc_addDashLines(gcBucket_c* sink, const std::vector<mgPoint_c>& points,
                            const std::vector<int>& codes, int forward);
// The visibility of the sink's held hatch lines: ncodes sections bounded by
// ncodes + 1 points along the kernel hatch line (points may be null for one
// code). Dashes in a section of code 1006 become hatch lines of the entity;
// the held lines are emptied.
GC_API void gc_addHatchLines(int ncodes, const int* codes, const mgPoint_c* points,
                             gcBucket_c* sink, int entity);
