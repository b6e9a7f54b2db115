// The reading rules of the dialogue, in one place: white space, the integer and the amount,
// as the characters of a token must be to form one, and where a token ends. Each is one scan,
// over the bytes of an input's buffer, which end in a byte that no token takes (a 0), so that
// a scan looks for the buffer's end only where it stops; there it has the input read its next
// bytes and goes on, so that a token may be of any length and arrive in any pieces. An amount
// is scanned into a fixed struct, nothing allocated, and its value chosen after
// (nearest_float.h). Where the bytes come from, and the failed state that follows a failed
// read, are the console's.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "decimal_number.h"

namespace numbers {

// What the scans read from: the bytes from `next` to `end`, where a 0 byte stands that no
// token takes; and refill_input(input), which, once a scan has stopped at `end`, reads the
// input's next bytes into a buffer of the same kind and says whether there were any (at the end
// of the input, `next` and `end` stay at the 0 byte). A scan moves `next` past what it took.
template <typename Input>
concept scan_input = requires(Input& in) {
  { in.next } -> std::convertible_to<const char*>;
  { in.end } -> std::convertible_to<const char*>;
  { refill_input(in) } -> std::same_as<bool>;
};

// Blank, tab, line feed, vertical tab, form feed and carriage return, looked up in one step
// for a byte (0 to 255).
inline constexpr std::array<bool, 256> white_space = [] {
  std::array<bool, 256> table{};
  for (const char c : std::string_view(" \t\n\v\f\r")) {
    table[static_cast<unsigned char>(c)] = true;
  }
  return table;
}();

namespace detail {

inline bool is_white_space(char c) {
  return white_space[static_cast<unsigned char>(c)];
}

// A byte less '0', unsigned: 0 to 9 for a digit and larger for any other byte, so that one
// compare both tests for a digit and gives its value.
constexpr unsigned digit_of(char c) {
  return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0';
}

// Whether a byte, given less '0' as digit_of gives it, is the e or E that opens an exponent:
// the two differ in one bit, which the byte less '0' keeps.
constexpr bool is_exponent_mark(unsigned byte_less_zero) {
  return (byte_less_zero & ~32U) == digit_of('E');
}
static_assert(is_exponent_mark(digit_of('e')) && is_exponent_mark(digit_of('E')));

// The input's next bytes, read where a scan stopped at `p` on the 0 byte at the end of the
// buffered bytes: `p` is then at them; false where the input has ended.
template <scan_input Input>
bool refill_at(Input& in, const char*& p) {
  in.next = p;
  if (!refill_input(in)) {
    return false;
  }
  p = in.next;
  return true;
}

// Where a scan stopped at `p` on the 0 byte at the end of the buffered bytes, and the input
// had more: `p` is then at the next bytes, where the scan goes on. False where `p` is at a byte
// of the input's own, or at the end of the input.
template <scan_input Input>
inline bool refilled_at(Input& in, const char*& p) {
  return *p == '\0' && p == in.end && refill_at(in, p);
}

// Past the white space from `p` on, to the first byte of the input's own that is not white
// space, or to the end of the input.
template <scan_input Input>
inline const char* past_white_space(Input& in, const char* p) {
  do {
    // Mostly a single separator: its test is also the step past it.
    p += is_white_space(*p) ? 1 : 0;
    while (is_white_space(*p)) {
      ++p;
    }
  } while (refilled_at(in, p));
  return p;
}

// The byte at `p`, read first where `p` is at the end of the buffered bytes; 0 at the end of
// the input.
template <scan_input Input>
char byte_at(Input& in, const char*& p) {
  refilled_at(in, p);
  return *p;
}

// Digits of an exponent from `p` on, saturated far beyond any reachable value.
template <scan_input Input>
std::int64_t exponent_digits(Input& in, const char*& p) {
  std::int64_t value = 0;
  do {
    for (unsigned digit = digit_of(*p); digit <= 9; digit = digit_of(*++p)) {
      value = value > exponent_limit / 10 ? exponent_limit : value * 10 + digit;
    }
  } while (refilled_at(in, p));
  return value > exponent_limit ? exponent_limit : value;
}

// Where a mantissa's digits left off: its place in the input, its head's digits and exponent
// so far, and whether it has a tail (whose fields are set once it has).
struct mantissa_state {
  const char* at;
  std::uint64_t leading;
  std::int64_t exponent;
  bool has_tail;
};

// The digits that come once the head has taken its places (so rarely), from `state.at` on to
// the first byte that is not one: into the head while it has fewer than leading_digits
// significant ones (zeros before the first only place the point), then into the tail, then
// dropped, noting a nonzero one. `after_point`: they stand after the decimal point.
inline mantissa_state later_digits(mantissa_state state, decimal_tail& tail, bool after_point) {
  constexpr std::uint64_t room_for_one_more = 1'000'000'000'000'000'000;  // 10^18
  for (unsigned digit = digit_of(*state.at); digit <= 9; digit = digit_of(*++state.at)) {
    if (state.leading < room_for_one_more) {
      state.leading = state.leading * 10 + digit;
      state.exponent -= after_point ? 1 : 0;
      continue;
    }
    if (!state.has_tail) {
      tail.more_digits = 0;
      tail.truncated = false;
      state.has_tail = true;
    }
    if (tail.more_digits < max_digits - leading_digits) {
      tail.rest_digits[static_cast<std::size_t>(tail.more_digits++)] =
          static_cast<std::uint8_t>(digit);
      state.exponent -= after_point ? 1 : 0;
    } else {
      tail.truncated = tail.truncated || digit != 0;
      state.exponent += after_point ? 0 : 1;
    }
  }
  return state;
}

// The digits of a mantissa from `state.at` on, before or after the point. The first
// leading_digits places of the mantissa, leading zeros among them, go into the head's
// integer, where no digit can overflow it (`places` counts what is left of them); the digits
// after, rarely, one by one. Each run of digits in the buffer is taken whole first; a run
// longer than the places left, whose bytes are still in the buffer, is taken again, its later
// digits one by one.
template <scan_input Input>
unsigned mantissa_digits(Input& in, mantissa_state& state, int& places, decimal_tail& tail,
                         bool after_point) {
  unsigned digit = 0;
  do {
    const char* const run = state.at;
    std::uint64_t value = state.leading;
    for (digit = digit_of(*state.at); digit <= 9; digit = digit_of(*++state.at)) {
      value = value * 10 + digit;
    }
    int length = static_cast<int>(state.at - run);
    if (length > places) {
      // The places left, then the rest of the run one by one.
      state.at = run;
      value = state.leading;
      for (int i = 0; i < places; ++i) {
        value = value * 10 + digit_of(*state.at++);
      }
      state.exponent -= after_point ? places : 0;
      state = later_digits({state.at, value, state.exponent, state.has_tail}, tail, after_point);
      value = state.leading;
      length = places;
    } else {
      state.exponent -= after_point ? length : 0;
    }
    state.leading = value;
    places -= length;
    // Only a stop at a 0 byte may be the buffer's end.
  } while (digit == digit_of('\0') && refilled_at(in, state.at));
  return digit;
}

// The integer rule in full, for any answer that is not one digit between two separators.
template <scan_input Input>
std::int32_t scan_any_integer(Input& in, bool& read) {
  const char* p = past_white_space(in, in.next);
  const bool negative = *p == '-';
  p += negative || *p == '+' ? 1 : 0;
  constexpr std::uint64_t beyond_range = std::uint64_t{1} << 31;
  std::uint64_t magnitude = 0;
  bool any_digit = false;
  do {
    for (unsigned digit = digit_of(*p); digit <= 9; digit = digit_of(*++p)) {
      // Past the range the exact value no longer matters; it stops growing, so nothing wraps.
      magnitude = magnitude > beyond_range ? magnitude : magnitude * 10 + digit;
      any_digit = true;
    }
  } while (refilled_at(in, p));
  in.next = p;
  read = any_digit && magnitude <= (negative ? beyond_range : beyond_range - 1);
  const auto value = static_cast<std::int64_t>(read ? magnitude : 0);
  return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace detail

// The integer rule: an optional sign and decimal digits, within the signed 32-bit range.
// Takes the integer, and nothing beyond; `read` says whether it was one (no digit, or one
// outside the range, is none: 0, having taken what it read).
template <scan_input Input>
inline std::int32_t scan_integer(Input& in, bool& read) {
  using detail::digit_of;
  using detail::is_white_space;
  const char* const p = in.next;
  // Most answers are one digit between two separators, taken at once. Each byte is looked at
  // only once the one before it is white space or a digit, so never past the buffer's 0 byte.
  unsigned digit = 0;
  if (!is_white_space(p[0]) || (digit = digit_of(p[1])) > 9 || !is_white_space(p[2])) {
    return detail::scan_any_integer(in, read);
  }
  in.next = p + 2;
  read = true;
  return static_cast<std::int32_t>(digit);
}

namespace detail {

// The amount as it is mostly typed, taken in one run over its bytes: after at most one white
// space, an optional sign, one to leading_digits digits with at most one point among them, an
// optional e or E with an optional sign and one or two digits, and then white space. Its
// digits, all within the head's integer, are the head. Anything else, a longer amount, more
// white space or the end of the buffered bytes among them, is not read here, and the general
// scan takes it afresh from the same byte, so that both give the same head.
template <scan_input Input>
inline decimal_head scan_common_amount(Input& in, bool& read) {
  const char* p = in.next;
  p += is_white_space(*p) ? 1 : 0;
  const bool negative = *p == '-';
  p += negative || *p == '+' ? 1 : 0;
  const char* const first = p;
  // More than leading_digits digits may wrap the value, but are not read here. Each stop is
  // told by its byte less '0', as the loop left it.
  std::uint64_t value = 0;
  unsigned digit = digit_of(*p);
  for (; digit <= 9; digit = digit_of(*++p)) {
    value = value * 10 + digit;
  }
  // Unsigned, so that the exponent of an amount not read here may wrap.
  std::uint64_t exponent = 0;
  std::ptrdiff_t digits = p - first;
  if (digit == digit_of('.')) {
    const char* const point = p;
    for (digit = digit_of(*++p); digit <= 9; digit = digit_of(*++p)) {
      value = value * 10 + digit;
    }
    const std::ptrdiff_t after_point = p - point - 1;
    exponent = 0 - static_cast<std::uint64_t>(after_point);
    digits += after_point;
  }
  read = static_cast<std::size_t>(digits - 1) < leading_digits;
  if (is_exponent_mark(digit)) {
    const bool negative_exponent = p[1] == '-';
    // At the e, or at the sign after it.
    p += negative_exponent || p[1] == '+' ? 1 : 0;
    // One digit or two; a third is no white space, and leaves the amount to the general
    // scan. The second is looked at only after a first.
    const unsigned first_digit = digit_of(p[1]);
    std::uint64_t written = first_digit;
    p += 2;
    if (first_digit > 9) {
      read = false;
    } else if (const unsigned second_digit = digit_of(*p); second_digit <= 9) {
      written = written * 10 + second_digit;
      ++p;
    }
    exponent += negative_exponent ? 0 - written : written;
  }
  read = read && is_white_space(*p);
  if (read) {
    in.next = p;
  }
  return {value, static_cast<std::int64_t>(exponent), negative, false};
}

// The amount rule in full, for any amount the common scan leaves.
template <scan_input Input>
inline decimal_head scan_any_amount(Input& in, decimal_tail& tail, bool& read) {
  const char* p = past_white_space(in, in.next);
  const bool negative = *p == '-';
  p += negative || *p == '+' ? 1 : 0;
  // The places of the head's integer that are left, which every digit takes, and so a
  // mantissa with a digit has fewer than all of them.
  int places = leading_digits;
  mantissa_state state{p, 0, 0, false};
  unsigned stop = mantissa_digits(in, state, places, tail, false);
  if (stop == digit_of('.')) {
    ++state.at;
    stop = mantissa_digits(in, state, places, tail, true);
  }
  read = places < leading_digits;
  p = state.at;
  std::int64_t exponent = state.exponent;
  if (read && is_exponent_mark(stop)) {
    ++p;
    const bool negative_exponent = byte_at(in, p) == '-';
    p += negative_exponent || *p == '+' ? 1 : 0;
    read = digit_of(byte_at(in, p)) <= 9;
    const std::int64_t written = exponent_digits(in, p);
    exponent = saturated_sum(exponent, negative_exponent ? -written : written);
  }
  in.next = p;
  return {state.leading, exponent, negative, state.has_tail};
}

}  // namespace detail

// The amount rule: an optional sign; digits with at most one decimal point among them; then,
// once a digit has been taken, an e or E at once, an optional sign directly after it, and
// the exponent's digits. Takes the characters of an amount, and nothing beyond, into its head
// (and, for more than leading_digits significant digits, its tail); `read` says whether they
// formed one (where not, it has taken what it read).
template <scan_input Input>
inline decimal_head scan_amount(Input& in, decimal_tail& tail, bool& read) {
  decimal_head head = detail::scan_common_amount(in, read);
  if (!read) {
    head = detail::scan_any_amount(in, tail, read);
  }
  return head;
}

}  // namespace numbers
