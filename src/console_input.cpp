#include "console_input.h"

#include <array>
#include <string_view>

#include "decimal_number.h"

namespace {

bool is_digit(int c) {
  return c >= '0' && c <= '9';
}

// Blank, tab, line feed, vertical tab, form feed and carriage return, looked up in one step
// for a byte from take_while (0 to 255).
constexpr std::array<bool, 256> white_space = [] {
  std::array<bool, 256> table{};
  for (const char c : std::string_view(" \t\n\v\f\r")) {
    table[static_cast<unsigned char>(c)] = true;
  }
  return table;
}();

bool is_white_space(int c) {
  return white_space[static_cast<std::size_t>(c)];
}

void skip_white_space(byte_input& in) {
  take_while(in, is_white_space);
}

// Takes a sign if one is next; returns whether it was a minus.
bool take_sign(byte_input& in) {
  const int c = peek_byte(in);
  if (c == '+' || c == '-') {
    skip_byte(in);
  }
  return c == '-';
}

// Digits of an exponent, saturated far beyond any reachable value.
std::int64_t take_exponent_digits(byte_input& in) {
  std::int64_t value = 0;
  take_while(in, [&value](int c) {
    if (!is_digit(c)) {
      return false;
    }
    value = value > exponent_limit / 10 ? exponent_limit : value * 10 + (c - '0');
    return true;
  });
  return value > exponent_limit ? exponent_limit : value;
}

}  // namespace

std::int32_t read_integer(console_input& in) {
  if (in.failed) {
    return 0;
  }
  skip_white_space(in.bytes);
  const bool negative = take_sign(in.bytes);
  if (!is_digit(peek_byte(in.bytes))) {
    in.failed = true;
    return 0;
  }
  constexpr std::uint64_t beyond_range = std::uint64_t{1} << 31;
  std::uint64_t magnitude = 0;
  take_while(in.bytes, [&magnitude](int c) {
    if (!is_digit(c)) {
      return false;
    }
    // Past the range the exact value no longer matters; stop growing so nothing wraps.
    if (magnitude <= beyond_range) {
      magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return true;
  });
  const std::uint64_t limit = negative ? beyond_range : beyond_range - 1;
  if (magnitude > limit) {
    in.failed = true;
    return 0;
  }
  const auto value = static_cast<std::int64_t>(magnitude);
  return static_cast<std::int32_t>(negative ? -value : value);
}

namespace {

// Counts the mantissa's digits as they stream past. Kept in locals by the scanner, so that the
// compiler holds them in registers and stores nothing per digit in the common case.
struct mantissa_counter {
  int count = 0;
  std::uint64_t leading = 0;
  std::int64_t exponent = 0;  // moves by one a digit, so it stays within the input's length
  bool truncated = false;
  bool seen_digit = false;
};

template <bool after_point>
void count_digit(mantissa_counter& counter, decimal_number& number, unsigned digit) {
  counter.seen_digit = true;
  if (counter.count < decimal_number::leading_digits) {
    if (counter.count != 0 || digit != 0) {  // a leading zero only places the point
      counter.leading = counter.leading * 10 + digit;
      ++counter.count;
    }
    counter.exponent -= after_point ? 1 : 0;
  } else if (counter.count < decimal_number::max_digits) {
    const auto index = static_cast<std::size_t>(counter.count - decimal_number::leading_digits);
    number.rest_digits[index] = static_cast<std::uint8_t>(digit);
    ++counter.count;
    counter.exponent -= after_point ? 1 : 0;
  } else {
    counter.truncated = counter.truncated || digit != 0;
    counter.exponent += after_point ? 0 : 1;
  }
}

template <bool after_point>
void take_mantissa_digits(byte_input& in, mantissa_counter& counter, decimal_number& number) {
  take_while(in, [&](int c) {
    const auto digit = static_cast<unsigned>(c - '0');
    if (digit > 9) {
      return false;
    }
    count_digit<after_point>(counter, number, digit);
    return true;
  });
}

// Takes the characters of an amount (after white space) into `number`; false when they do
// not form one.
bool scan_amount(byte_input& in, decimal_number& number) {
  number.negative = take_sign(in);
  mantissa_counter counter;
  take_mantissa_digits<false>(in, counter, number);
  if (peek_byte(in) == '.') {
    skip_byte(in);
    take_mantissa_digits<true>(in, counter, number);
  }
  number.digit_count = counter.count;
  number.leading = counter.leading;
  number.exponent = counter.exponent;
  number.truncated = counter.truncated;
  if (!counter.seen_digit) {
    return false;
  }
  if (const int c = peek_byte(in); c == 'e' || c == 'E') {
    skip_byte(in);
    const bool negative_exponent = take_sign(in);
    if (!is_digit(peek_byte(in))) {
      return false;
    }
    const std::int64_t written = take_exponent_digits(in);
    number.exponent = saturated_sum(number.exponent, negative_exponent ? -written : written);
  }
  return true;
}

}  // namespace

float read_amount(console_input& in) {
  if (in.failed) {
    return 0;
  }
  skip_white_space(in.bytes);
  decimal_number number;
  if (!scan_amount(in.bytes, number)) {
    in.failed = true;
    return 0;
  }
  const float_reading reading = nearest_float(number);
  in.failed = reading.overflowed;
  return reading.value;
}
