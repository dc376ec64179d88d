// A body: a solid, sheet, wire, general or minimum body of the kernel. A
// wrapper (the pointer is the tag); it ends with destroy. Every kernel call
// below is made in its own lock bracket.
#pragma once

#include "session/gcTopEnt_w.h"

class gcEdge_w;
class gcFace_w;
class gcEntityArray_c;
class gcEntityList_c;
class mgBBox_c;

class GC_API gcBody_w : public gcTopEnt_w {
 public:
  gcBody_w() = delete;
  gcBody_w(const gcBody_w&) = delete;
  gcBody_w& operator=(const gcBody_w&) = default;

  // A body of one vertex and no geometry (CRMINO), owned by the caller; null
  // when the kernel fails.
  static gcBody_w* createMinBody();

  // The process-wide conversion fault log: up to 100 codes and the number
  // of entries in use. A count above 100 is 100 and below 0 is 0; an index
  // above 99 is entry 99 and below 0 is entry 0. Reads outside the log give 0.
  static void setIgesErrorCount(long count);
  static void setIgesErrorCode(long index, long code);
  static long getIgesErrorCount();
  static long getIgesErrorCode(long index);

  // Removes the body: nothing for a null or dead tag; otherwise its stored
  // tessellation is dropped and the body deleted (DELENT, failure ignored).
  // keepFaceIds 0 also releases the host face-identity objects its faces
  // hold; every caller inside the library passes 0.
  void destroy(int keepFaceIds);

  // The body's faces in the kernel's order into the array guard, which
  // frees them; the count, 0 when there is none or the kernel fails.
  int getFaces(gcEntityArray_c* faces) const;
  // Appends the faces in the kernel's order to the list; their number, 0 or
  // less on failure with the list unchanged.
  int getFaces(gcEntityList_c* faces);
  // The first face in the kernel's order; null for a null body, a body
  // without faces or a kernel error.
  gcFace_w* getFirstFace();
  // The first edge; null when the body has none.
  gcEdge_w* getFirstEdge();
  // Every edge in the kernel's order: *count, and when edges is not null a
  // kernel array of wrappers into *edges that the caller frees
  // (gc_MemoryFree or a gcArrayKeeper_c); count 0 and a null array on a
  // kernel error or when there is no edge.
  void getEdges(int* count, gcEdge_w*** edges);
  // The body's box (ENBXEN) into *box: 1; 0 with the box as it was on a
  // kernel error.
  int getBBox(mgBBox_c* box);
  // 1 when the body is a solid (5601), else 0 (also on a kernel error).
  int isSolid() const;
  // 1 when the body is a wire (5604), else 0.
  int isWire();
  // The entity of the class token with the kernel identifier in the body's
  // part; null when there is none or the kernel fails.
  gcEnt_w* getEntFromId(int identifier, int classToken);

  // Frees the body's stored tessellation, when it has one.
  void deleteTessellation();
  // 1 when a tessellation is stored for the body.
  int tessellated();
};
