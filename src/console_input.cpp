#include "console_input.h"

namespace {

bool is_digit(int c) {
  return c >= '0' && c <= '9';
}

void skip_white_space(byte_input& in) {
  for (;;) {
    const int c = peek_byte(in);
    if (c != ' ' && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r') {
      return;
    }
    skip_byte(in);
  }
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
  for (int c = peek_byte(in); is_digit(c); c = peek_byte(in)) {
    value = value > exponent_limit / 10 ? exponent_limit : value * 10 + (c - '0');
    skip_byte(in);
  }
  return value > exponent_limit ? exponent_limit : value;
}

}  // namespace

std::int32_t read_integer(console_input& in) {
  if (in.failed) {
    return 0;
  }
  skip_white_space(in.bytes);
  const bool negative = take_sign(in.bytes);
  int c = peek_byte(in.bytes);
  if (!is_digit(c)) {
    in.failed = true;
    return 0;
  }
  constexpr std::uint64_t beyond_range = std::uint64_t{1} << 31;
  std::uint64_t magnitude = 0;
  for (; is_digit(c); c = peek_byte(in.bytes)) {
    // Past the range the exact value no longer matters; stop growing so nothing wraps.
    if (magnitude <= beyond_range) {
      magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    }
    skip_byte(in.bytes);
  }
  const std::uint64_t limit = negative ? beyond_range : beyond_range - 1;
  if (magnitude > limit) {
    in.failed = true;
    return 0;
  }
  const auto value = static_cast<std::int64_t>(magnitude);
  return static_cast<std::int32_t>(negative ? -value : value);
}

bool scan_amount(byte_input& in, decimal_number& number) {
  number.negative = take_sign(in);
  bool seen_digit = false;
  bool after_point = false;
  for (int c = peek_byte(in);; c = peek_byte(in)) {
    if (is_digit(c)) {
      seen_digit = true;
      append_digit(number, c - '0', after_point);
    } else if (c == '.' && !after_point) {
      after_point = true;
    } else {
      break;
    }
    skip_byte(in);
  }
  if (!seen_digit) {
    return false;
  }
  if (const int c = peek_byte(in); c == 'e' || c == 'E') {
    skip_byte(in);
    const bool negative_exponent = take_sign(in);
    if (!is_digit(peek_byte(in))) {
      return false;
    }
    const std::int64_t exponent = take_exponent_digits(in);
    number.exponent = saturated_sum(number.exponent, negative_exponent ? -exponent : exponent);
  }
  return true;
}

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
