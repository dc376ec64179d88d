// Iso-curves of a surface as the wrappers hand them out.
#pragma once

namespace gc_detail {

// The iso-curve u = t (dir 0) or v = t (dir 1) of the surface (CRCPCU), a
// new curve; a line, circle or ellipse trimmed to the surface's range
// across t (the piece owns its base). 0 when the kernel makes none.
int isoCurve(int surface, int dir, double t);

}  // namespace gc_detail
