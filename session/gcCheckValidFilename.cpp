#include "session/frFileName.h"
#include "session/gcSession.h"

int gc_CheckValidFilename(const CString& name) {
  // The whole name is tested, however long: the test itself rejects 256
  // characters or more.
  return fr_checkFileName(name.c_str(), name.GetLength()) == 0 ? 1 : 0;
}
