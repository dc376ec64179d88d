// The class library's array of 32-bit unsigned values.
#pragma once

#include "platform/detail/clArrayBase.h"

#include <cstdint>

class CDWordArray : public cl_detail::ArrayBase<std::uint32_t> {};
