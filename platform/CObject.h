// The class library's object base: a virtual destructor and the empty
// persistence and diagnostic operations that records may override.
#pragma once

#include "platform/platformExport.h"

class CArchive;

class PLATFORM_API CObject {
 public:
  virtual ~CObject();
  virtual void Serialize(CArchive& ar);
  virtual void AssertValid() const;
  virtual void Dump() const;

 protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};
