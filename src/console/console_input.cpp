/*
 * Skips white space, scans, and for amounts rounds to a float; a failure sets a flag that makes
 * later calls return 0 with the input untouched.
 */
#include "console_input.h"

#include "nearest_float.h"

static_assert(numbers::byte_stream<byte_input>);

std::int32_t read_integer_in_general(console_input& in) {
  if (in.failed) {
    return 0;
  }
  numbers::skip_white_space(in.bytes);
  const numbers::integer_reading reading = numbers::scan_integer(in.bytes);
  in.failed = !reading.read;
  return reading.value;
}

float read_amount_in_general(console_input& in) {
  if (in.failed) {
    return 0;
  }
  numbers::skip_white_space(in.bytes);
  numbers::decimal_number number;
  if (!numbers::scan_amount(in.bytes, number)) {
    in.failed = true;
    return 0;
  }
  const numbers::float_reading reading = numbers::nearest_float(number);
  // On overflow the value is still returned, so only the flag tells the caller.
  in.failed = reading.overflowed;
  return reading.value;
}
