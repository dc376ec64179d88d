/*
 * Supplies do-nothing defaults, so a derived class overrides only what it needs.
 */
#include "platform/CObject.h"

CObject::~CObject() = default;

void CObject::Serialize(CArchive&) {}

void CObject::AssertValid() const {}

void CObject::Dump() const {}
