// The format's first step: a normal single-precision value scaled to six digits before the
// point, in fixed point, by one 64-bit product of its 24-bit significand and a scale for its
// binade (the values of one exponent field), and the decimal exponent that goes with it.
// tests/numbers_bounds.py derives the bounds that make it exact, from the table as
// tests/numbers_tables.cpp prints it.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "float_layout.h"

namespace numbers::detail {

// floor(log10(value)) or one less, from floor(log2(value)): exact over this range.
constexpr int estimated_exponent(int binary_magnitude) {
  return (binary_magnitude * 78913) >> 18;
}

// The value with six digits before the point is m * scale in this fixed point: 20 bits of
// whole digits (below 10^6) and 44 binary places, so that the product of a 24-bit m and a
// scale below 2^41 fits one 64-bit word.
inline constexpr int binary_places = 44;

// One binade of normal values, m * 2^(e - 150) for the 24-bit significands m of one exponent
// field e: it holds decimal exponents k and k + 1 only, k = estimated_exponent(e - 127).
// The scale for each is 10^(5 - k) * 2^(e - 150 + 44), to the nearest integer; k is taken up
// to `last_at_lower`, the m before the least whose scaled value would round to 10^6 at k,
// and k + 1 after it, so that six digits never round up to seven.
struct binade {
  std::array<std::uint64_t, 2> scales;  // for k and for k + 1
  // 64 bits each, so that a binade takes 32 bytes, one step from its exponent field, and the
  // exponent goes into a layout's index as it is.
  std::uint64_t last_at_lower;  // 2^24 - 1 where k holds the whole binade
  std::int64_t lower_exponent;  // k
};
static_assert(sizeof(binade) == 32);

// The doubles nearest 10^-34 to 10^43: every scale a normal single-precision value needs.
inline constexpr double powers_of_ten[] = {
    1e-34, 1e-33, 1e-32, 1e-31, 1e-30, 1e-29, 1e-28, 1e-27, 1e-26, 1e-25, 1e-24, 1e-23, 1e-22,
    1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9,
    1e-8,  1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,   1e3,   1e4,
    1e5,   1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,  1e14,  1e15,  1e16,  1e17,
    1e18,  1e19,  1e20,  1e21,  1e22,  1e23,  1e24,  1e25,  1e26,  1e27,  1e28,  1e29,  1e30,
    1e31,  1e32,  1e33,  1e34,  1e35,  1e36,  1e37,  1e38,  1e39,  1e40,  1e41,  1e42,  1e43};
inline constexpr int lowest_power = -34;

// 10^(5 - k) * 2^(e - 150 + 44), to the nearest integer: a correctly rounded power of ten
// times a power of two, which the double made from its bits holds exactly, so the product
// is exact too.
constexpr std::uint64_t binade_scale(int exponent_field, int decimal_exponent) {
  constexpr int double_bias = 1023;
  constexpr int double_fraction_bits = 52;
  const int twos = exponent_field - float_layout::significand_bias + binary_places;
  const auto power_of_two =
      std::bit_cast<double>(static_cast<std::uint64_t>(double_bias + twos) << double_fraction_bits);
  const double scale = powers_of_ten[5 - decimal_exponent - lowest_power] * power_of_two;
  return static_cast<std::uint64_t>(scale + 0.5);
}

// The greatest m for which m * scale stays below 999999.5, which rounds to 10^6, or 2^24 - 1
// if every one does: m * scale >= rounds_up exactly when m >= rounds_up / scale, rounded up.
constexpr std::uint64_t last_below_a_million(std::uint64_t scale) {
  constexpr std::uint64_t rounds_up = std::uint64_t{1999999} << (binary_places - 1);
  constexpr std::uint64_t beyond = std::uint64_t{1} << (float_layout::fraction_bits + 1);
  const std::uint64_t least = (rounds_up + scale - 1) / scale;
  return (least < beyond ? least : beyond) - 1;
}

// By exponent field e, 1 to 254 (0 and 255, subnormals and what is not finite, never get
// here), made when the program is compiled.
inline constexpr std::array<binade, float_layout::exponent_field_all_ones> binades = [] {
  std::array<binade, float_layout::exponent_field_all_ones> made{};
  for (int e = 1; e < static_cast<int>(float_layout::exponent_field_all_ones); ++e) {
    const int k = estimated_exponent(e - float_layout::exponent_bias);
    const std::uint64_t lower = binade_scale(e, k);
    made[static_cast<std::size_t>(e)] = {
        {lower, binade_scale(e, k + 1)}, last_below_a_million(lower), k};
  }
  return made;
}();

// A normal value with six digits before the point, in the fixed point of binary_places, and
// its decimal exponent.
struct scaled_value {
  std::uint64_t scaled;
  std::int64_t exponent;
};

inline scaled_value scale_normal_value(std::uint32_t magnitude_bits) {
  const binade& binade = binades[magnitude_bits >> float_layout::fraction_bits];
  const std::uint64_t m = (magnitude_bits & float_layout::fraction_mask) | float_layout::hidden_bit;
  // 1 past the last m at k, by the sign of a difference: an index, not a branch on which
  // exponent the data has.
  const auto higher = static_cast<std::size_t>((binade.last_at_lower - m) >> 63);
  return {m * binade.scales[higher], binade.lower_exponent + static_cast<std::int64_t>(higher)};
}

}  // namespace numbers::detail
