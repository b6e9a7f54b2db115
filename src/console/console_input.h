// Formatted reads from the one input: whitespace-separated integers and amounts, with a
// failed state that, once set, makes every later read fail at once and yield 0.
#pragma once

#include <cstdint>

#include "byte_input.h"

struct console_input {
  byte_input bytes;
  bool failed = false;
};

// An optional sign and decimal digits, in the signed 32-bit range.
std::int32_t read_integer(console_input& in);

// An optional sign, digits with at most one decimal point among them, and an optional
// exponent, as the nearest single-precision value. Rounding to infinity reads as the largest
// finite value and fails the input from then on.
float read_amount(console_input& in);
