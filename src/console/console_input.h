// Formatted reads from the one input, by the reading rules (reading_rules.h): whitespace-
// separated integers and amounts, with a failed state that, once set, makes every later read
// fail at once and yield 0.
#pragma once

#include <cassert>
#include <cstdint>

#include "byte_input.h"
#include "reading_rules.h"

struct console_input {
  byte_input bytes;
  bool failed = false;
};

// The general reads, for whatever the short paths below leave: a failed input, a token that
// meets the end of the buffer, long or malformed numbers.
[[gnu::cold]] std::int32_t read_integer_in_general(console_input& in);
[[gnu::cold]] float read_amount_in_general(console_input& in);

// Reads of what the buffer already holds, without waiting, on an input that has not failed:
// a caller reads ahead from read_ahead_from(in), each read from where the last one ended
// (nullptr where it cannot decide alone: a token that meets the end of the buffer, a long or
// malformed number), and takes what it read with take_read_ahead, or drops it, having taken
// nothing.
inline const char* read_ahead_from(const console_input& in) {
  assert(!in.failed);
  // The short reads stop at the 0 byte after the buffered bytes, the byte input's promise.
  assert(*in.bytes.end == '\0');
  return in.bytes.next;
}

inline const char* integer_ahead(const console_input& in, const char* at, std::int32_t& value) {
  return numbers::read_short_integer(at, in.bytes.end, value);
}

inline const char* amount_ahead(const console_input& in, const char* at, float& value) {
  return numbers::read_short_amount(at, in.bytes.end, value);
}

inline void take_read_ahead(console_input& in, const char* at) {
  in.bytes.next = at;
}

// An integer, or 0 once a read has failed.
inline std::int32_t read_integer(console_input& in) {
  assert(*in.bytes.end == '\0');  // where the short read stops
  std::int32_t value = 0;
  const char* const end = numbers::read_short_integer(in.bytes.next, in.bytes.end, value);
  if (end == nullptr || in.failed) [[unlikely]] {
    return read_integer_in_general(in);
  }
  in.bytes.next = end;
  return value;
}

// An amount as the nearest single-precision value, or 0 once a read has failed. Rounding to
// infinity reads as the largest finite value and fails the input from then on.
inline float read_amount(console_input& in) {
  assert(*in.bytes.end == '\0');  // where the short read stops
  float value = 0;
  const char* const end = numbers::read_short_amount(in.bytes.next, in.bytes.end, value);
  if (end == nullptr || in.failed) [[unlikely]] {
    return read_amount_in_general(in);
  }
  in.bytes.next = end;
  return value;
}
