#include <bit>
#include <cassert>
#include <cfloat>
#include <cstddef>

#include "decimal_number.h"

namespace {

// A fixed-width unsigned integer, wide enough for every exact comparison below: the
// numerator and denominator never pass 2^610.
struct wide_integer {
  static constexpr int capacity = 24;
  std::array<std::uint32_t, capacity> limbs{};  // least significant first
  int size = 0;                                 // limbs in use; the top one is nonzero
};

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

void multiply_add(wide_integer& x, std::uint32_t factor, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (int i = 0; i < x.size; ++i) {
    const std::uint64_t product = std::uint64_t{limb(x, i)} * factor + carry;
    limb(x, i) = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0) {
    assert(x.size < wide_integer::capacity);
    limb(x, x.size++) = static_cast<std::uint32_t>(carry);
  }
}

void multiply_by_power_of_ten(wide_integer& x, std::int64_t power) {
  static constexpr std::uint32_t small_powers[] = {
      1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
  for (; power >= 9; power -= 9) {
    multiply_add(x, small_powers[9], 0);
  }
  multiply_add(x, small_powers[power], 0);
}

void shift_left(wide_integer& x, int bits) {
  if (x.size == 0 || bits == 0) {
    return;
  }
  const int limb_shift = bits / 32;
  const int bit_shift = bits % 32;
  const int new_size = x.size + limb_shift + 1;
  assert(new_size <= wide_integer::capacity);
  for (int i = new_size - 1; i >= 0; --i) {
    const std::uint32_t high = limb_or_zero(x, i - limb_shift);
    const std::uint32_t low = limb_or_zero(x, i - limb_shift - 1);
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

// a -= b, where a >= b.
void subtract(wide_integer& a, const wide_integer& b) {
  std::int64_t borrow = 0;
  for (int i = 0; i < a.size; ++i) {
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

// Compares numerator with denominator * 2^power.
int compare_scaled(wide_integer numerator, wide_integer denominator, int power) {
  if (power >= 0) {
    shift_left(denominator, power);
  } else {
    shift_left(numerator, -power);
  }
  return compare(numerator, denominator);
}

float_reading signed_reading(bool negative, std::uint32_t bits, bool overflowed) {
  const float magnitude = std::bit_cast<float>(bits);
  return {negative ? -magnitude : magnitude, overflowed};
}

float_reading overflow_reading(bool negative) {
  return signed_reading(negative, std::bit_cast<std::uint32_t>(FLT_MAX), true);
}

// The general case, in exact integer arithmetic: value = numerator / denominator.
float_reading exact_nearest(const decimal_number& number) {
  wide_integer numerator;
  numerator.limbs[0] = static_cast<std::uint32_t>(number.leading);
  numerator.limbs[1] = static_cast<std::uint32_t>(number.leading >> 32);
  numerator.size = 2;
  trim(numerator);
  for (int i = decimal_number::leading_digits; i < number.digit_count; ++i) {
    const std::size_t index = static_cast<std::size_t>(i - decimal_number::leading_digits);
    multiply_add(numerator, 10, number.rest_digits[index]);
  }
  int count = number.digit_count;
  std::int64_t exponent = number.exponent;
  if (number.truncated) {
    // Any nonzero tail rounds like one more digit 1: no midpoint lies within the kept digits.
    multiply_add(numerator, 10, 1);
    ++count;
    --exponent;
  }
  // The value lies in [10^(count - 1 + exponent), 10^(count + exponent)).
  if (count - 1 + exponent >= 39) {  // at least 10^39, beyond 2^128
    return overflow_reading(number.negative);
  }
  if (count + exponent <= -46) {  // below 10^-46, under half the smallest subnormal
    return signed_reading(number.negative, 0, false);
  }
  wide_integer denominator;
  denominator.limbs[0] = 1;
  denominator.size = 1;
  if (exponent >= 0) {
    multiply_by_power_of_ten(numerator, exponent);
  } else {
    multiply_by_power_of_ten(denominator, -exponent);
  }
  // floor(log2(value)), first estimated from the bit lengths.
  int binary_exponent = bit_length(numerator) - bit_length(denominator);
  if (compare_scaled(numerator, denominator, binary_exponent) < 0) {
    --binary_exponent;
  }
  if (binary_exponent + 127 >= 255) {
    return overflow_reading(number.negative);
  }
  const int biased_exponent = binary_exponent + 127 < 1 ? 1 : binary_exponent + 127;
  // The significand: floor(value * 2^(150 - biased_exponent)), below 2^24.
  if (const int scale = 150 - biased_exponent; scale >= 0) {
    shift_left(numerator, scale);
  } else {
    shift_left(denominator, -scale);
  }
  wide_integer divisor = denominator;
  shift_left(divisor, 23);
  std::uint32_t significand = 0;
  for (int bit = 23; bit >= 0; --bit) {
    if (compare(numerator, divisor) >= 0) {
      subtract(numerator, divisor);
      significand |= 1U << bit;
    }
    shift_right_one(divisor);
  }
  // Round on the remainder, now in numerator: against half the denominator, ties to even.
  shift_left(numerator, 1);
  const int against_half = compare(numerator, denominator);
  std::uint32_t bits = (static_cast<std::uint32_t>(biased_exponent - 1) << 23) + significand;
  if (against_half > 0 || (against_half == 0 && (significand & 1) != 0)) {
    ++bits;  // a carry into the exponent field is the right result, up to infinity
  }
  if (bits >= 0x7F800000) {
    return overflow_reading(number.negative);
  }
  return signed_reading(number.negative, bits, false);
}

}  // namespace

float_reading nearest_float(const decimal_number& number) {
  if (number.digit_count == 0) {
    return signed_reading(number.negative, 0, false);
  }
  return exact_nearest(number);
}
