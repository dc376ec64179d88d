/*
 * Builds the table of callbacks through which the kernel reaches its host for start and stop,
 * memory, graphics output, files and foreign geometry, and returns it by value.
 */
#include "session/detail/gcFrustrumTable.h"

#include "display/gcGraphicsOutput.h"
#include "session/frCallbacks.h"
#include "session/gcSession.h"

namespace gc_detail {

PK_SESSION_frustrum_t frustrumTable() {
  // Value-initialised, so an entry that is not assigned below is null and not garbage.
  PK_SESSION_frustrum_t f{};
  f.fstart = fstart;
  f.fabort = fabort;
  f.fstop = fstop;
  f.fmallo = gc_FrAllocMemory;
  f.fmfree = gc_FrFreeMemory;
  f.gosgmt = gc_GoSegment;
  f.goopsg = gc_GoOpenSegment;
  f.goclsg = gc_GoCloseSegment;
  f.gopixl = gc_GoPixels;
  f.goopix = gc_GoOpenPixels;
  f.goclpx = gc_GoClosePixels;
  f.ffoprd = ffoprd;
  f.ffopwr = ffopwr;
  f.ffclos = ffclos;
  f.ffread = ffread;
  f.ffwrit = ffwrit;
  f.ffoprb = ffoprb;
  f.ffseek = ffseek;
  f.fftell = fftell;
  f.fgcrcu = fgcrcu;
  f.fgcrsu = fgcrsu;
  f.fgevcu = fgevcu;
  f.fgevsu = fgevsu;
  f.fgprcu = fgprcu;
  f.fgprsu = fgprsu;
  return f;
}

}  // namespace gc_detail
