// The class library's array of untyped pointers; it owns none of them.
#pragma once

#include "platform/detail/clArrayBase.h"

class CPtrArray : public cl_detail::ArrayBase<void*> {};
