// The number format's text of a value as the tests compare it: its length at `out`, which
// needs numbers::max_number_length bytes.
#pragma once

#include <cstddef>

#include "number_format.h"

inline std::size_t format_number(float value, numbers::number_style style, char* out) {
  return static_cast<std::size_t>(numbers::write_number(value, style, out) - out);
}
