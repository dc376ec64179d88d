// A list of object pointers (records, or entity wrappers such as faces); it
// owns none of them.
#pragma once

#include "platform/detail/clListBase.h"

class suObList : public cl_detail::ListBase<void*> {};
