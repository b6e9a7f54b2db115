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
};

// The failed state: the input closed where it stands, so that every later read meets its end
// at once and fails, without waiting and without taking anything, and the reads test for
// nothing before they scan.
inline void fail_input(console_input& in) {
  close_input(in.bytes);
}

// An integer, or 0 once a read has failed.
inline std::int32_t read_integer(console_input& in) {
  bool read;  // set by every way through the scan
  const std::int32_t value = numbers::scan_integer(in.bytes, read);
  if (!read) {
    fail_input(in);
  }
  return value;
}

// An amount as the nearest single-precision value, or 0 once a read has failed. Rounding to
// infinity reads as the largest finite value and fails the input from then on.
inline float read_amount(console_input& in) {
  numbers::decimal_tail tail;  // set only for an amount of many digits
  bool read;                   // set by every way through the scan
  const numbers::decimal_head head = numbers::scan_amount(in.bytes, tail, read);
  if (!read) {
    fail_input(in);
    return 0;
  }
  bool overflowed;  // set by every way through the method
  const float value = numbers::nearest_float(head, tail, overflowed);
  if (overflowed) {
    fail_input(in);
  }
  return value;
}
