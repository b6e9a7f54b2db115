// Formatted reads from the one input, by the reading rules (reading_rules.h): whitespace-
// separated integers and amounts, with a failed state that, once set, makes every later read
// fail at once and yield 0.
#pragma once

#include <cstdint>

#include "byte_input.h"
#include "nearest_float.h"
#include "reading_rules.h"

struct console_input {
  byte_input bytes;
  bool failed = false;
};

// An integer, or 0 once a read has failed.
[[gnu::always_inline]] inline std::int32_t read_integer(console_input& in) {
  if (in.failed) [[unlikely]] {
    return 0;
  }
  bool read = false;
  const std::int32_t value = numbers::scan_integer(in.bytes, read);
  in.failed = !read;
  return value;
}

// An amount as the nearest single-precision value, or 0 once a read has failed. Rounding to
// infinity reads as the largest finite value and fails the input from then on.
[[gnu::always_inline]] inline float read_amount(console_input& in) {
  if (in.failed) [[unlikely]] {
    return 0;
  }
  numbers::decimal_head head;
  numbers::decimal_tail tail;  // set only for an amount of many digits
  if (!numbers::scan_amount(in.bytes, head, tail)) [[unlikely]] {
    in.failed = true;
    return 0;
  }
  bool overflowed = false;
  const float value = numbers::nearest_float(head, tail, overflowed);
  in.failed = overflowed;
  return value;
}
