// Buffered standard input, looked at one byte at a time. Once the input has ended it stays
// ended: a terminal that sent end of input is not asked again.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "output_buffer.h"

struct byte_input {
  const char* next = nullptr;
  const char* end = nullptr;
  bool ended = false;
  // Flushed before the program waits for input, so that the prompt is seen first.
  output_buffer* pending_output = nullptr;
  std::array<char, 64 * 1024> buffer;
};

void open_standard_input(byte_input& in, output_buffer& pending_output);

// Reads from `text` instead of standard input; the input ends after it.
void open_memory_input(byte_input& in, std::string_view text);

// Refills the buffer; returns false when the input has ended. Once per buffer, hence cold.
[[gnu::cold]] bool refill_input(byte_input& in);

// The next byte (0 to 255) without taking it, or -1 at the end of the input.
inline int peek_byte(byte_input& in) {
  if (in.next == in.end && !refill_input(in)) {
    return -1;
  }
  return static_cast<unsigned char>(*in.next);
}

// Takes the byte that peek_byte has just shown.
inline void skip_byte(byte_input& in) {
  ++in.next;
}

// Takes bytes for as long as `take` accepts them; `take` sees each byte once, and the first
// byte it refuses stays in the input. Runs over the buffered bytes without a call per byte.
template <typename Taker>
void take_while(byte_input& in, Taker take) {
  for (;;) {
    const char* next = in.next;
    const char* const end = in.end;
    while (next != end && take(static_cast<unsigned char>(*next))) {
      ++next;
    }
    in.next = next;
    if (next != end || !refill_input(in)) {
      return;
    }
  }
}
