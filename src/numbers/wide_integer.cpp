/*
 * Does unsigned arithmetic on arrays of 32-bit limbs, least significant first, mostly in place on
 * the caller's object. Zero has size 0, and the shifts and subtract trim their results, because
 * compare looks at the sizes first and bit_length reads the top limb. Powers are multiplied in
 * through multiply_add, one limb-sized factor at a time, while divide gets its quotient bit by bit
 * from shift_left, compare, subtract and shift_right_one.
 */
#include "wide_integer.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstddef>

namespace numbers {
namespace {

// Every step that grows a wide integer asks here first for the limbs it will use: within the
// capacity, and, in the one test build of these sources with PRZELICZNIK_COUNT_LIMBS
// (numbers_tables, which tests/numbers_bounds.py runs), counted. The count is taken in the
// code because the widest value lies inside the reader's and the format's steps, where no
// caller sees it; the program's own build counts nothing and keeps no state.
void ask_for(int limbs) {
  assert(limbs <= wide_integer::capacity);
#ifdef PRZELICZNIK_COUNT_LIMBS
  most_limbs_asked = limbs > most_limbs_asked ? limbs : most_limbs_asked;
#else
  static_cast<void>(limbs);
#endif
}

// Restores the rule that the top limb in use is nonzero; a value of zero ends with size 0.
void trim(wide_integer& x) {
  while (x.size > 0 && x.limbs[static_cast<std::size_t>(x.size - 1)] == 0) {
    --x.size;
  }
}

std::uint32_t& limb(wide_integer& x, int index) {
  return x.limbs[static_cast<std::size_t>(index)];
}

// Limbs outside those in use read as zero.
std::uint32_t limb_or_zero(const wide_integer& x, int index) {
  return index >= 0 && index < x.size ? x.limbs[static_cast<std::size_t>(index)] : 0;
}

// base^0 to base^chunk, the factors of one multiplication each: the largest is the biggest
// power of `base` below 2^32.
template <std::uint32_t base, std::size_t chunk>
constexpr std::array<std::uint32_t, chunk + 1> small_powers() {
  std::array<std::uint32_t, chunk + 1> made{};
  made[0] = 1;
  for (std::size_t i = 1; i < made.size(); ++i) {
    made[i] = made[i - 1] * base;
  }
  return made;
}

// Multiplies by the table's largest power while it fits, then by the rest: 10^20 goes as 10^9,
// 10^9 and 10^2. A rest of 0 multiplies by 1 and changes nothing.
template <std::size_t size>
void multiply_by_power(wide_integer& x, int power, const std::array<std::uint32_t, size>& powers) {
  assert(power >= 0);
  constexpr int chunk = static_cast<int>(size) - 1;
  for (; power >= chunk; power -= chunk) {
    multiply_add(x, powers.back(), 0);
  }
  multiply_add(x, powers[static_cast<std::size_t>(power)], 0);
}

}  // namespace

wide_integer from_integer(std::uint64_t value) {
  wide_integer x;
  x.limbs[0] = static_cast<std::uint32_t>(value);
  x.limbs[1] = static_cast<std::uint32_t>(value >> 32);
  x.size = 2;
  trim(x);
  ask_for(x.size);
  return x;
}

void multiply_add(wide_integer& x, std::uint32_t factor, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (int i = 0; i < x.size; ++i) {
    // Cannot overflow: (2^32 - 1)^2 + (2^32 - 1) is 2^64 - 2^32, so the next carry also fits in 32
    // bits.
    const std::uint64_t product = std::uint64_t{limb(x, i)} * factor + carry;
    limb(x, i) = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  // For a zero x the loop has not run, and a nonzero addend becomes the first limb. Nothing is
  // trimmed here, so the top limb is sure to stay nonzero only with a factor of at least 1.
  if (carry != 0) {
    ask_for(x.size + 1);
    limb(x, x.size++) = static_cast<std::uint32_t>(carry);
  }
}

void multiply_by_power_of_ten(wide_integer& x, int power) {
  static constexpr auto powers = small_powers<10, std::size_t{wide_integer::ten_power_chunk}>();
  multiply_by_power(x, power, powers);
}

void multiply_by_power_of_five(wide_integer& x, int power) {
  static constexpr auto powers = small_powers<5, std::size_t{wide_integer::five_power_chunk}>();
  multiply_by_power(x, power, powers);
}

void shift_left(wide_integer& x, int bits) {
  if (x.size == 0 || bits == 0) {
    return;
  }
  const int limb_shift = bits / 32;
  const int bit_shift = bits % 32;
  const int new_size = x.size + limb_shift + 1;
  ask_for(new_size);
  // From the top down, since each limb is made from limbs at its own index or below, which must
  // still hold their old values.
  for (int i = new_size - 1; i >= 0; --i) {
    const std::uint32_t high = limb_or_zero(x, i - limb_shift);
    const std::uint32_t low = limb_or_zero(x, i - limb_shift - 1);
    // Shifting a 32-bit limb by 32 is undefined, so whole-limb shifts take the limb as it is.
    const std::uint32_t shifted =
        bit_shift == 0 ? high : (high << bit_shift) | (low >> (32 - bit_shift));
    x.limbs[static_cast<std::size_t>(i)] = shifted;
  }
  x.size = new_size;
  trim(x);
}

void shift_right_one(wide_integer& x) {
  for (int i = 0; i < x.size; ++i) {
    limb(x, i) = (limb(x, i) >> 1) | (limb_or_zero(x, i + 1) << 31);
  }
  trim(x);
}

int compare(const wide_integer& a, const wide_integer& b) {
  if (a.size != b.size) {
    return a.size < b.size ? -1 : 1;
  }
  for (int i = a.size - 1; i >= 0; --i) {
    if (limb_or_zero(a, i) != limb_or_zero(b, i)) {
      return limb_or_zero(a, i) < limb_or_zero(b, i) ? -1 : 1;
    }
  }
  return 0;
}

void subtract(wide_integer& a, const wide_integer& b) {
  std::int64_t borrow = 0;
  for (int i = 0; i < a.size; ++i) {
    // Below zero, the cast keeps the difference modulo 2^32 and the next limb pays: limbs {0, 1}
    // less {1} give 0xFFFFFFFF, then 1 - 0 - 1 = 0, which trim drops.
    const std::int64_t difference = std::int64_t{limb(a, i)} - limb_or_zero(b, i) - borrow;
    borrow = difference < 0 ? 1 : 0;
    limb(a, i) = static_cast<std::uint32_t>(difference);
  }
  trim(a);
}

int bit_length(const wide_integer& x) {
  return x.size == 0
             ? 0
             : (x.size - 1) * 32 + static_cast<int>(std::bit_width(limb_or_zero(x, x.size - 1)));
}

// A negative power scales the numerator up instead, so no bits are lost: 3 against 5 * 2^-1 is
// compared as 6 against 5. Both operands are copies, so the caller's values stay unshifted.
int compare_scaled(wide_integer numerator, wide_integer denominator, int power) {
  if (power >= 0) {
    shift_left(denominator, power);
  } else {
    shift_left(numerator, -power);
  }
  return compare(numerator, denominator);
}

bool shift_right(wide_integer& x, int bits) {
  const int limb_shift = bits / 32;
  const int bit_shift = bits % 32;
  bool inexact = false;
  // The bits to be dropped are tested before the loop below overwrites them. For 36 bits that is
  // all of limb 0 and the low 4 bits of limb 1.
  for (int i = 0; i < x.size && i < limb_shift; ++i) {
    inexact = inexact || limb(x, i) != 0;
  }
  if (bit_shift != 0 && limb_shift < x.size) {
    inexact = inexact || (limb(x, limb_shift) & ((1U << bit_shift) - 1)) != 0;
  }
  for (int i = 0; i < x.size; ++i) {
    const std::uint32_t low = limb_or_zero(x, i + limb_shift);
    const std::uint32_t high = limb_or_zero(x, i + limb_shift + 1);
    limb(x, i) = bit_shift == 0 ? low : (low >> bit_shift) | (high << (32 - bit_shift));
  }
  trim(x);
  return inexact;
}

std::uint64_t low_64_bits(const wide_integer& x) {
  return std::uint64_t{limb_or_zero(x, 0)} | std::uint64_t{limb_or_zero(x, 1)} << 32;
}

std::uint64_t divide(wide_integer& numerator, const wide_integer& denominator, int bits) {
  assert(bits >= 1 && bits <= 64);
  wide_integer divisor = denominator;
  // Lines the denominator up with the quotient's highest bit; for 64 bits this asks for two limbs
  // more than the denominator has.
  shift_left(divisor, bits - 1);
  std::uint64_t value = 0;
  for (int bit = bits - 1; bit >= 0; --bit) {
    // One subtraction a bit is enough because the quotient is below 2^bits. For 13 / 3 in 3 bits
    // the divisor goes 12, 6, 3: only 12 fits, giving 4 with 1 left in numerator.
    if (compare(numerator, divisor) >= 0) {
      subtract(numerator, divisor);
      value |= std::uint64_t{1} << bit;
    }
    shift_right_one(divisor);
  }
  return value;
}

}  // namespace numbers
