/*
 * Forwards segments to the frustrum's callbacks, with counts derived from the arguments. It checks
 * neither that the callbacks exist nor that open and close pair up; both are left to the caller.
 */
#include "kernel/src/render/SegmentStream.h"

namespace noxk {

void SegmentStream::open(int type, int tag, int instance) {
  // Tag 0 means no entity: the count is 0.
  const int ntags = tag != 0 ? 1 : 0, ngeom = 0;
  const int nwords = instance >= 0 ? 1 : 0;
  int ifail = 0;
  f_.goopsg(&type, &ntags, &tag, &ngeom, nullptr, &nwords, &instance, &ifail);
}

void SegmentStream::close(int type, int tag) {
  const int ntags = tag != 0 ? 1 : 0, zero = 0;
  int ifail = 0;
  f_.goclsg(&type, &ntags, &tag, &zero, nullptr, &zero, nullptr, &ifail);
}

void SegmentStream::segment(int type, int tag, const std::vector<double>& geom, int ngeom,
                            const std::vector<int>& words) {
  const int ntags = tag != 0 ? 1 : 0;
  const int nwords = static_cast<int>(words.size());
  int ifail = 0;
  f_.gosgmt(&type, &ntags, &tag, &ngeom, geom.data(), &nwords, words.data(), &ifail);
}

}  // namespace noxk
