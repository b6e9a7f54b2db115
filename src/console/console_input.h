// Formatted reads from the one input: whitespace-separated integers and amounts, with a
// failed state that, once set, makes every later read fail at once and yield 0.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "amount_scan.h"
#include "byte_input.h"

struct console_input {
  byte_input bytes;
  bool failed = false;
};

// The general reads, for whatever the short paths below leave: a failed input, a token that
// meets the end of the buffer, long or malformed numbers.
[[gnu::cold]] std::int32_t read_integer_in_general(console_input& in);
[[gnu::cold]] float read_amount_in_general(console_input& in);

namespace console_reading {

// Blank, tab, line feed, vertical tab, form feed and carriage return, looked up in one step
// for a byte (0 to 255).
inline constexpr std::array<bool, 256> white_space = [] {
  std::array<bool, 256> table{};
  for (const char c : std::string_view(" \t\n\v\f\r")) {
    table[static_cast<unsigned char>(c)] = true;
  }
  return table;
}();

// Past the white space in the buffer; the 0 byte at its end stops the scan.
inline const char* after_white_space(const char* p) {
  // Mostly a single separator: its test is also the step past it.
  p += white_space[static_cast<unsigned char>(*p)] ? 1 : 0;
  while (white_space[static_cast<unsigned char>(*p)]) {
    ++p;
  }
  return p;
}

// The integers a menu gets, read straight from the buffer: a sign and at most nine digits,
// which cannot leave the range, followed by a byte that is not the end of the buffer.
// Returns the end of the integer with its value, or nullptr where the general read decides.
inline const char* read_short_integer(const char* p, const char* limit, std::int32_t& value) {
  // Most answers are one digit and a separator: white space is never the 0 byte at the end.
  if (const auto digit = static_cast<unsigned>(*p - '0');
      digit <= 9 && white_space[static_cast<unsigned char>(p[1])]) {
    value = static_cast<std::int32_t>(digit);
    return p + 1;
  }
  const bool negative = *p == '-';
  p += scanning::sign_length(*p);
  const char* const digits = p;
  std::int32_t magnitude = 0;
  for (auto digit = static_cast<unsigned>(*p - '0'); digit <= 9 && p - digits < 9;
       digit = static_cast<unsigned>(*++p - '0')) {
    magnitude = magnitude * 10 + static_cast<std::int32_t>(digit);
  }
  if (p == digits || p == limit || scanning::is_digit(*p)) {
    return nullptr;
  }
  value = negative ? -magnitude : magnitude;
  return p;
}

}  // namespace console_reading

// An optional sign and decimal digits, in the signed 32-bit range.
inline std::int32_t read_integer(console_input& in) {
  const char* const start = console_reading::after_white_space(in.bytes.next);
  std::int32_t value = 0;
  const char* const end = console_reading::read_short_integer(start, in.bytes.end, value);
  if (end == nullptr || in.failed) [[unlikely]] {
    return read_integer_in_general(in);
  }
  in.bytes.next = end;
  return value;
}

// An optional sign, digits with at most one decimal point among them, and an optional
// exponent, as the nearest single-precision value. Rounding to infinity reads as the largest
// finite value and fails the input from then on.
inline float read_amount(console_input& in) {
  const char* const start = console_reading::after_white_space(in.bytes.next);
  float value = 0;
  const char* const end = read_short_amount(start, in.bytes.end, value);
  if (end == nullptr || in.failed) [[unlikely]] {
    return read_amount_in_general(in);
  }
  in.bytes.next = end;
  return value;
}
