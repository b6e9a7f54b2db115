// The reading rules of the dialogue, in one place: white space, the integer and the amount,
// as the characters of a token must be to form one, and where a token ends. Each is written
// twice over, for the same rule: a short path straight over bytes that lie side by side and
// end in a byte that no token takes (the byte input keeps a 0 there), deciding only what it
// can decide alone, and a general scan over any byte_stream that decides the rest, a token
// of any length in one pass into a fixed struct, nothing allocated. Where the bytes come from,
// and the failed state that follows a failed read, are the console's.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "decimal_number.h"
#include "float_layout.h"

namespace numbers {

// What the general scans read from: the next byte (0 to 255) without taking it, or -1 at the
// end of the input; taking the byte just shown; and taking bytes for as long as a test
// accepts them, the first refused staying in the input. The test must refuse the byte 0, and
// change nothing when it refuses: it may be shown the 0 byte at the end of a buffer.
struct refuse_every_byte {
  bool operator()(int /*byte*/) const { return false; }
};

template <typename Input>
concept byte_stream = requires(Input& in) {
  { peek_byte(in) } -> std::same_as<int>;
  skip_byte(in);
  take_while(in, refuse_every_byte{});
};

// The pieces the scans share.
namespace detail {

inline bool is_digit(int c) {
  return c >= '0' && c <= '9';
}

// A byte less '0', unsigned: 0 to 9 for a digit and larger for any other byte, so that one
// compare both tests for a digit and gives its value.
constexpr unsigned digit_of(int c) {
  return static_cast<unsigned>(c - '0');
}

// 1 for a sign, 0 for anything else.
inline int sign_length(char c) {
  return c == '-' || c == '+' ? 1 : 0;
}

// A sign and at most `most` digits straight from the buffer, followed by a byte that is not
// a digit: the end of them with their value, or nullptr where there is no digit or more
// than `most`.
template <typename Integer>
const char* short_signed_digits(const char* p, std::ptrdiff_t most, Integer& value) {
  const bool negative = *p == '-';
  p += sign_length(*p);
  const char* const digits = p;
  Integer magnitude = 0;
  for (unsigned digit = digit_of(*p); digit <= 9 && p - digits < most; digit = digit_of(*++p)) {
    magnitude = magnitude * 10 + static_cast<Integer>(digit);
  }
  if (p == digits || is_digit(*p)) {
    return nullptr;
  }
  value = negative ? -magnitude : magnitude;
  return p;
}

// Takes a sign if one is next; returns whether it was a minus.
template <byte_stream Input>
bool take_sign(Input& in) {
  const int c = peek_byte(in);
  if (c == '+' || c == '-') {
    skip_byte(in);
  }
  return c == '-';
}

// Digits of an exponent, saturated far beyond any reachable value.
template <byte_stream Input>
std::int64_t take_exponent_digits(Input& in) {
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
  if (counter.count < decimal_number::leading_digits) [[likely]] {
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

template <bool after_point, byte_stream Input>
void take_mantissa_digits(Input& in, mantissa_counter& counter, decimal_number& number) {
  take_while(in, [&](int c) {
    const unsigned digit = digit_of(c);
    if (digit > 9) {
      return false;
    }
    count_digit<after_point>(counter, number, digit);
    return true;
  });
}

}  // namespace detail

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

inline bool is_white_space(char c) {
  return white_space[static_cast<unsigned char>(c)];
}

// The two short reads below start where the last token ended, in the buffer, and skip the
// white space before their own as after_white_space does.

// The integers a menu gets: a sign and at most nine digits, which cannot leave the range,
// followed by a byte that is not the end of the buffer. Returns the end of the integer with
// its value, or nullptr where the general read decides.
inline const char* read_short_integer(const char* p, const char* limit, std::int32_t& value) {
  // Most answers are one digit between two single separators, tried first. Each byte is
  // looked at only once the one before it is known to be white space or a digit, never the 0
  // byte at the end, so it lies within the buffer.
  if (is_white_space(p[0])) {
    if (const unsigned digit = detail::digit_of(p[1]); digit <= 9 && is_white_space(p[2])) {
      value = static_cast<std::int32_t>(digit);
      return p + 2;
    }
  }
  p = after_white_space(p);
  if (const unsigned digit = detail::digit_of(*p); digit <= 9 && is_white_space(p[1])) {
    value = static_cast<std::int32_t>(digit);
    return p + 1;
  }
  // Nine digits cannot leave the range.
  const char* const end = detail::short_signed_digits(p, 9, value);
  return end == limit ? nullptr : end;
}

// The integer rule on any input: an optional sign and decimal digits, within the signed 32-bit
// range. Reads nothing beyond the integer; on failure says so, having taken what it read.
struct integer_reading {
  std::int32_t value;
  bool read;  // false: no digit, or outside the range
};

template <byte_stream Input>
void skip_white_space(Input& in) {
  take_while(in, [](int c) { return white_space[static_cast<std::size_t>(c)]; });
}

template <byte_stream Input>
integer_reading scan_integer(Input& in) {
  const bool negative = detail::take_sign(in);
  if (!detail::is_digit(peek_byte(in))) {
    return {0, false};
  }
  constexpr std::uint64_t beyond_range = std::uint64_t{1} << 31;
  std::uint64_t magnitude = 0;
  take_while(in, [&magnitude](int c) {
    const unsigned digit = detail::digit_of(c);
    if (digit > 9) {
      return false;
    }
    // Past the range the exact value no longer matters; stop growing so nothing wraps.
    magnitude = magnitude > beyond_range ? magnitude : magnitude * 10 + digit;
    return true;
  });
  const std::uint64_t limit = negative ? beyond_range : beyond_range - 1;
  if (magnitude > limit) {
    return {0, false};
  }
  const auto value = static_cast<std::int64_t>(magnitude);
  return {static_cast<std::int32_t>(negative ? -value : value), true};
}

// Short amounts, as nearly every input holds them, from characters that lie side by side and
// end at `limit` in a byte that no amount takes (the byte input keeps a 0 there). Decides only
// where the rest of the input cannot matter and one single-precision operation on exact operands
// gives the correctly rounded value: at most 19 digits, as an integer within 2^24, and a power of
// ten within 10^10. Returns the end of the amount with its value, or nullptr, having taken nothing,
// where the general scan must decide.
inline const char* read_short_amount(const char* p, const char* limit, float& value) {
  static constexpr float exact_powers[] = {1e0F, 1e1F, 1e2F, 1e3F, 1e4F, 1e5F,
                                           1e6F, 1e7F, 1e8F, 1e9F, 1e10F};
  p = after_white_space(p);
  const bool negative = *p == '-';
  p += detail::sign_length(*p);
  const char* const digits = p;
  std::uint64_t mantissa = 0;
  unsigned digit = detail::digit_of(*p);
  for (; digit <= 9; digit = detail::digit_of(*++p)) {
    mantissa = mantissa * 10 + digit;
  }
  const char* const whole_end = p;
  std::ptrdiff_t exponent = 0;
  if (digit == detail::digit_of('.')) {  // the byte that ended the digits
    const char* const fraction = ++p;
    for (digit = detail::digit_of(*p); digit <= 9; digit = detail::digit_of(*++p)) {
      mantissa = mantissa * 10 + digit;
    }
    exponent = fraction - p;
  }
  const std::ptrdiff_t digit_count = (whole_end - digits) - exponent;
  if (static_cast<std::size_t>(digit_count - 1) > 18) {  // none, or more than 19
    return nullptr;
  }
  if ((*p | 0x20) == 'e') {
    std::ptrdiff_t written = 0;
    const char* const end = detail::short_signed_digits(p + 1, 4, written);
    if (end == nullptr) {
      return nullptr;  // no exponent digits, or more than this path takes
    }
    exponent += written;
    p = end;
  }
  if (p == limit || mantissa > (1U << 24) || static_cast<std::size_t>(exponent + 10) > 20) {
    return nullptr;
  }
  const auto magnitude = static_cast<float>(mantissa);
  const float result = rounded_to_single(exponent >= 0 ? magnitude * exact_powers[exponent]
                                                       : magnitude / exact_powers[-exponent]);
  value = negative ? -result : result;
  return p;
}

// Takes the characters of an amount into `number`: an optional sign; digits with at most one
// decimal point among them; then, once a digit has been taken, an e or E at once with a sign
// directly after it, and the exponent's digits. False when they do not form an amount. The
// first character that does not fit stays in the input.
template <byte_stream Input>
bool scan_amount(Input& in, decimal_number& number) {
  using namespace detail;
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

}  // namespace numbers
