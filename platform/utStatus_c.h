// The result of a modelling operation: a message number (whose text the host
// holds) or a text, with a severity. An empty status means success.
#pragma once

#include "platform/CString.h"
#include "platform/platformExport.h"

enum utSeverity_e {
  utSeverityNone = 0,
  utSeverityWarning = 1,     // the work went on
  utSeverityFailure = 2,     // the operation failed
  utSeverityKernelFault = 3  // the kernel failed unexpectedly
};

class PLATFORM_API utStatus_c {
 public:
  // Empty: success.
  utStatus_c() = default;
  utStatus_c(unsigned msgId, utSeverity_e severity = utSeverityFailure) : msgId_(msgId), severity_(severity) {}
  // A status that carries a text (message number 0).
  utStatus_c(const CString& text, utSeverity_e severity) : severity_(severity), text_(text) {}

  // No failure: empty, or a warning.
  bool isOk() const { return severity_ < utSeverityFailure; }
  // Nothing at all to report.
  bool isEmpty() const { return severity_ == utSeverityNone && msgId_ == 0 && text_.IsEmpty(); }
  unsigned getMsgId() const { return msgId_; }
  utSeverity_e getSeverity() const { return severity_; }
  const CString& getText() const { return text_; }

  // Back to empty.
  void resetToOk();
  // A failure (severity 2) with this message number and no text; isOk then
  // reports it as failed whatever the number, 0 included.
  void resetError(unsigned msgId);

 private:
  unsigned msgId_ = 0;
  utSeverity_e severity_ = utSeverityNone;
  CString text_;
};
