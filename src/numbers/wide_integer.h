// Unsigned integers of a fixed width beyond 64 bits, in standard C++, for the exact
// arithmetic of the reader and of the format's rare near ties: nothing allocated.
#pragma once

#include <array>
#include <cstdint>

namespace numbers {

struct wide_integer {
  // In limbs of 32 bits: wide enough for every exact comparison of the reader and every exact
  // rounding of the format, with room to spare, as tests/numbers_bounds.py derives from their
  // steps (the reader's ask for 20 limbs at the most, the format's for 4) and measures on the
  // code as compiled.
  static constexpr int capacity = 24;
  // The powers of ten and of five it multiplies by, a limb's worth at a time: 10^9 and 5^13,
  // the largest below 2^32.
  static constexpr int ten_power_chunk = 9;
  static constexpr int five_power_chunk = 13;
  std::array<std::uint32_t, capacity> limbs{};  // least significant first
  int size = 0;                                 // limbs in use; the top one is nonzero
};

#ifdef PRZELICZNIK_COUNT_LIMBS
// The most limbs any step has asked for since it was last set to 0 (ask_for in
// wide_integer.cpp says why it is counted there).
inline int most_limbs_asked = 0;
#endif

wide_integer from_integer(std::uint64_t value);
void multiply_add(wide_integer& x, std::uint32_t factor, std::uint32_t addend);
// x *= 10^power or 5^power, for a power of 0 or more.
void multiply_by_power_of_ten(wide_integer& x, int power);
void multiply_by_power_of_five(wide_integer& x, int power);
void shift_left(wide_integer& x, int bits);
void shift_right_one(wide_integer& x);
// Shifts right by `bits`; returns whether a nonzero bit was shifted out.
bool shift_right(wide_integer& x, int bits);
int compare(const wide_integer& a, const wide_integer& b);
// a -= b, where a >= b.
void subtract(wide_integer& a, const wide_integer& b);
int bit_length(const wide_integer& x);
// Compares numerator with denominator * 2^power.
int compare_scaled(wide_integer numerator, wide_integer denominator, int power);
// The low 64 bits.
std::uint64_t low_64_bits(const wide_integer& x);

// floor(numerator / denominator), which must be below 2^bits (at most 64); the remainder is
// left in numerator.
std::uint64_t divide(wide_integer& numerator, const wide_integer& denominator, int bits);

}  // namespace numbers
