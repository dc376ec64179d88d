// The class library's array of unsigned ints.
#pragma once

#include "platform/detail/clArrayBase.h"

class CUIntArray : public cl_detail::ArrayBase<unsigned int> {};
