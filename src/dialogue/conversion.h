// The conversions and their result screens: the one interface between the dialogue and them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "output_buffer.h"

// The most bytes write_conversion writes: the longest screen's texts and three numbers.
inline constexpr std::size_t max_conversion_size = 160;

// Converts `amount`, given in the unit that `unit_code` names (2 minutes, 3 hours, 4 days,
// any other value seconds), into the other three units in single precision, and writes that
// unit's result screen, into max_conversion_size bytes of `out` that reserve_output made
// room for: the pass makes room once for all it writes.
void write_conversion(output_buffer& out, std::int32_t unit_code, float amount);
