// The class library's array of 16-bit unsigned values.
#pragma once

#include "platform/detail/clArrayBase.h"

#include <cstdint>

class CWordArray : public cl_detail::ArrayBase<std::uint16_t> {};
