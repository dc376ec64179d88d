// The process-wide settings through which the host configures the library.
// There are no configuration files: everything is set through these members,
// between requests (the object is not guarded). Starting or stopping the
// kernel does not reset it.
#pragma once

#include "platform/CString.h"
#include "session/gcExport.h"
#include "session/gcTolerances_c.h"

class GC_API gcEnvironment_c {
 public:
  // The one instance, alive for as long as the library is loaded.
  static gcEnvironment_c* get();

  gcEnvironment_c(const gcEnvironment_c&) = delete;
  gcEnvironment_c& operator=(const gcEnvironment_c&) = delete;

  // Application name, date code and company name go into the header of
  // every file the library writes.
  int getDateCode() const { return dateCode_; }
  void setDateCode(int code) { dateCode_ = code; }
  const CString& getCompanyName() const { return companyName_; }
  void setCompanyName(const CString& name) { companyName_ = name; }
  const CString& getAppName() const { return appName_; }
  void setAppName(const CString& name) { appName_ = name; }

  // Body checking: stores the value as given and switches the kernel's
  // check-after-every-operation parameter on for any non-zero value (one
  // kernel call; its failure code is not examined).
  int getBodyCheckingOn() const { return bodyCheckingOn_; }
  void setBodyCheckingOn(int on);

  // The system set has no setter and keeps its defaults.
  const gcTolerances_c& getSysTolerances() const { return sysTolerances_; }
  const gcTolerances_c& getUserTolerances() const { return userTolerances_; }
  gcTolerances_c* getUserTolerancesToUpdate() { return &userTolerances_; }

  int getMatchBodies() const { return matchBodies_; }
  void setMatchBodies(int on) { matchBodies_ = on; }
  int getPropergateSketchTol() const { return propergateSketchTol_; }
  void setPropergateSketchTol(int on) { propergateSketchTol_ = on; }
  int getDumpParaInfoForNewFeature() const { return dumpParaInfoForNewFeature_; }
  void setDumpParaInfoForNewFeature(int on) { dumpParaInfoForNewFeature_ = on; }
  int getDumpParaInfo() const { return dumpParaInfo_; }
  void setDumpParaInfo(int on) { dumpParaInfo_ = on; }

  // "<application name>-<date code>, " followed by gc_GetEngineVersion().
  CString getCombinedVersion() const;

 private:
  gcEnvironment_c() = default;

  int dateCode_ = 0;
  CString companyName_;
  CString appName_;
  int bodyCheckingOn_ = 0;
  gcTolerances_c sysTolerances_;
  gcTolerances_c userTolerances_;
  int matchBodies_ = 0;
  int propergateSketchTol_ = 1;
  int dumpParaInfoForNewFeature_ = 0;
  int dumpParaInfo_ = 0;
};
