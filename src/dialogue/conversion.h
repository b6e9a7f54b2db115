// The conversions and their result screens: the one interface between the dialogue and them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "output_buffer.h"

// The room write_conversion needs: the longest screen's texts and three numbers, with the
// bytes its whole-word copies store beyond them.
inline constexpr std::size_t max_conversion_size = 160;

// Converts `amount`, given in the unit that `unit_code` names (2 minutes, 3 hours, 4 days,
// any other value seconds), into the other three units in single precision, and writes that
// unit's result screen into `room`, which has max_conversion_size bytes left for it, its
// numbers in `style`, and moves the room past the screen.
void write_conversion(output_room& room, numbers::number_style style, std::int32_t unit_code,
                      float amount);
