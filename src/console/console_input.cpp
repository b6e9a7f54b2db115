#include "console_input.h"

#include "amount_scan.h"
#include "decimal_number.h"

namespace {

void skip_white_space(byte_input& in) {
  take_while(in, [](int c) { return console_reading::white_space[static_cast<std::size_t>(c)]; });
}

}  // namespace

std::int32_t read_integer_in_general(console_input& in) {
  if (in.failed) {
    return 0;
  }
  skip_white_space(in.bytes);
  const bool negative = scanning::take_sign(in.bytes);
  if (!scanning::is_digit(peek_byte(in.bytes))) {
    in.failed = true;
    return 0;
  }
  constexpr std::uint64_t beyond_range = std::uint64_t{1} << 31;
  std::uint64_t magnitude = 0;
  take_while(in.bytes, [&magnitude](int c) {
    const auto digit = static_cast<unsigned>(c - '0');
    if (digit > 9) {
      return false;
    }
    // Past the range the exact value no longer matters; stop growing so nothing wraps.
    magnitude = magnitude > beyond_range ? magnitude : magnitude * 10 + digit;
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

float read_amount_in_general(console_input& in) {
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
