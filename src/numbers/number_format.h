// Numbers as the general format at precision 6 writes them, for single-precision values.
#pragma once

#include <cstddef>

namespace number_format {

// How many exponent digits scientific notation writes at the least.
struct number_style {
  int exponent_digits = 3;
};

// The style that PRINTF_EXPONENT_DIGITS selects: a value beginning with 0, 1 or 2 narrows the
// exponent to two digits; anything else, or no value, keeps three.
number_style style_for_setting(const char* setting);

// The room format_number needs at `out`: the longest text, "-1.23457e-045", has 13
// characters, and the layout may scribble a few more past the end of what it returns.
inline constexpr std::size_t max_number_length = 24;

// Writes `value`, widened to double, rounded to 6 significant digits (ties to even), in fixed
// notation for decimal exponents -4 to 5 and scientific notation otherwise, trailing zeros
// dropped. Returns the length of the text at `out`, which needs max_number_length bytes.
std::size_t format_number(float value, number_style style, char* out);

}  // namespace number_format
