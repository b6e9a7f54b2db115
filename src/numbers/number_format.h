// Numbers as the general format at precision 6 writes them, for single-precision values, in
// four steps, a file each: the value scaled to six digits before the point
// (format_scale.h), rounded to six digits (format_rounding.h), the digits as text
// (format_digits.h), and the text laid out (format_layout.h). The common path is inline, so
// that a screen formats its numbers straight into the output buffer; what it cannot decide,
// and the values that are not finite and nonzero, go out of line.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "float_layout.h"
#include "format_digits.h"
#include "format_layout.h"
#include "format_rounding.h"

namespace numbers {

// How scientific notation writes its exponent: in three digits (e+006), the default, or in
// two (e+06). A style is its table of layouts, found once, not a choice made at each number.
struct number_style {
  const detail::layout* layouts = detail::layouts_by_exponent(false);
  friend constexpr bool operator==(const number_style&, const number_style&) = default;
};

constexpr number_style style_with_exponent_digits(int digits) {
  return {detail::layouts_by_exponent(digits == 2)};
}

// The style that PRINTF_EXPONENT_DIGITS selects: a value beginning with 0, 1 or 2 narrows the
// exponent to two digits; anything else, or no value, keeps three.
number_style style_for_setting(const char* setting);

// The room write_number needs at `out`: the sign, and the furthest word a layout stores. The
// longest text, "-1.23457e-045", has 13 characters.
inline constexpr std::size_t max_number_length = 1 + detail::layout_room;

namespace detail {

// Zero, subnormals, infinity and NaN (after the sign), the values the common path leaves:
// subnormals by the exact rounding. Returns the end of the text.
char* write_unusual(char* out, std::uint32_t magnitude_bits, number_style style);

}  // namespace detail

// Writes `value`, widened to double, rounded to 6 significant digits (ties to even), in fixed
// notation for decimal exponents -4 to 5 and scientific notation otherwise, trailing zeros
// dropped. Returns the end of the text at `out`, which needs max_number_length bytes.
// It equals the C library's %g on all 2^32 bit patterns, in both exponent styles, as
// tests/number_format_exhaustive.cpp shows when run with no argument.
inline char* write_number(float value, number_style style, char* out) {
  using namespace detail;
  const auto bits = std::bit_cast<std::uint32_t>(value);
  // The sign is the amount's for all three numbers of a screen, so the branch is well told.
  char* start = out;
  if ((bits >> float_layout::sign_shift) != 0) {
    *start++ = '-';
  }
  const std::uint32_t magnitude_bits = bits & float_layout::magnitude_mask;
  // The normal values in one unsigned compare: those below the least normal value wrap round
  // to the top. Zero, subnormals, infinity and NaN are the rest. The normal ones first, which
  // g++ 12 then lays out in line: 2 instructions a pass fewer than the other way round in the
  // default build (Release), the same in RelWithDebInfo (callgrind, both benchmark scripts).
  if (magnitude_bits - float_layout::hidden_bit <
      float_layout::infinity_bits - float_layout::hidden_bit) {
    const rounded_value rounded = round_to_six_digits(magnitude_bits);
    return write_layout(start, six_digit_text(rounded.digits), rounded.exponent, style.layouts);
  }
  return write_unusual(start, magnitude_bits, style);
}

}  // namespace numbers
