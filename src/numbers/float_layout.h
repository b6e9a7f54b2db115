// The layout of an IEEE 754 single-precision value, as the reader builds one and the format
// takes one apart.
#pragma once

#include <cstdint>

namespace numbers::float_layout {

inline constexpr int fraction_bits = 23;
inline constexpr int exponent_bias = 127;
inline constexpr std::uint32_t fraction_mask = (std::uint32_t{1} << fraction_bits) - 1;
// The leading 1 of a normal value's 24-bit significand, which the fraction leaves out.
inline constexpr std::uint32_t hidden_bit = std::uint32_t{1} << fraction_bits;
inline constexpr std::uint32_t magnitude_mask = 0x7FFFFFFF;  // all but the sign
inline constexpr int sign_shift = 31;
inline constexpr std::uint32_t exponent_field_all_ones = 0xFF;  // infinity and NaN
inline constexpr std::uint32_t infinity_bits = exponent_field_all_ones << fraction_bits;
inline constexpr std::uint32_t largest_finite_bits = infinity_bits - 1;
// A value is significand * 2^(exponent field - significand_bias), the 24-bit significand
// read as an integer: the bias and the fraction's width together. Subnormals have the
// exponent field of 1 and no hidden bit.
inline constexpr int significand_bias = exponent_bias + fraction_bits;

}  // namespace numbers::float_layout
