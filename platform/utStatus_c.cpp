/*
 * Both resets replace number, severity and text together, so nothing old lingers.
 */
#include "platform/utStatus_c.h"

void utStatus_c::resetToOk() { *this = utStatus_c(); }

void utStatus_c::resetError(unsigned msgId) {
  msgId_ = msgId;
  severity_ = utSeverityFailure;
  text_.Empty();
}
