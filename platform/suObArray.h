// An array of object pointers (records, host identity objects); it owns none
// of them: whoever fills it deletes the elements.
#pragma once

#include "platform/detail/clArrayBase.h"

class suObArray : public cl_detail::ArrayBase<void*> {};
