/*
 * Writes the zero, subnormal, infinite and NaN magnitudes that the inline write_number leaves,
 * whose sign is already out, and picks a layout table from a setting's text.
 */
#include "number_format.h"

#include <cstdint>

namespace numbers {
namespace detail {

char* write_unusual(char* out, std::uint32_t magnitude_bits, number_style style) {
  if (magnitude_bits != 0 && magnitude_bits < float_layout::hidden_bit) {
    // A subnormal, below 1.2e-38: always in scientific notation.
    const rounded_value rounded = exact_six_digits(magnitude_bits);
    return write_layout(out, six_digit_text(rounded.digits), rounded.exponent, style.layouts);
  }
  const char* text = magnitude_bits == 0                             ? "0"
                     : magnitude_bits == float_layout::infinity_bits ? "inf"
                                                                     : "nan";
  while (*text != '\0') {
    *out++ = *text++;
  }
  return out;
}

}  // namespace detail

number_style style_for_setting(const char* setting) {
  // Only the first character counts, so "15" also gives two digits; the null test must come before
  // the read.
  const bool two_digits = setting != nullptr && setting[0] >= '0' && setting[0] <= '2';
  return style_with_exponent_digits(two_digits ? 2 : 3);
}

}  // namespace numbers
