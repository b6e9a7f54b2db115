// Buffered input, looked at one byte at a time. The buffered bytes always end in a 0 byte
// that every scan refuses, so a scan looks for the end of the buffer once, where it stops,
// instead of at every byte: the byte input promises it to every reader of `next` to `end`
// (builds with assertions check it where the reads begin). Once the input has ended it
// stays ended: a terminal that sent end of input is not asked again.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// Where the bytes come from: standard input, or a test's text.
struct byte_source {
  void* context = nullptr;
  // Reads up to `capacity` bytes into `buffer`, waiting if need be; 0 means the input has
  // ended.
  std::size_t (*read)(void* context, char* buffer, std::size_t capacity) = nullptr;
  // True when a read would have to wait for more to be typed or sent.
  bool (*would_wait)(void* context) = nullptr;
};

// What to do before the program waits for input: show everything written so far.
struct wait_hook {
  void* context = nullptr;
  void (*before_wait)(void* context) = nullptr;
};

struct byte_input {
  static constexpr std::size_t capacity = 64 * 1024;
  const char* next = nullptr;
  const char* end = nullptr;  // the 0 byte after the buffered ones
  bool ended = false;
  byte_source source;
  wait_hook hook;
  std::array<char, capacity + 1> buffer;
};

void open_input(byte_input& in, byte_source source, wait_hook hook = {});

byte_source standard_input_source();

// A text handed over in pieces: `first_piece` bytes at the first read, then `piece` bytes at
// each read after it, so that tests can split the input anywhere.
struct text_in_pieces {
  std::string_view rest;
  std::size_t first_piece = byte_input::capacity;
  std::size_t piece = byte_input::capacity;
};

byte_source text_source(text_in_pieces& text);

// Refills the buffer; returns false when the input has ended. Once per buffer, hence cold.
[[gnu::cold]] bool refill_input(byte_input& in);

// The next byte (0 to 255) without taking it, or -1 at the end of the input.
inline int peek_byte(byte_input& in) {
  if (in.next == in.end && !refill_input(in)) [[unlikely]] {
    return -1;
  }
  return static_cast<unsigned char>(*in.next);
}

// Takes the byte that peek_byte has just shown.
inline void skip_byte(byte_input& in) {
  ++in.next;
}

// Takes bytes for as long as `take` accepts them; the first byte it refuses stays in the
// input. `take` must refuse the byte 0 and change nothing when it refuses: it is shown the 0
// byte at the end of the buffer before the buffer is refilled.
template <typename Taker>
void take_while(byte_input& in, Taker take) {
  const char* next = in.next;
  while (take(static_cast<unsigned char>(*next))) {
    ++next;
  }
  in.next = next;
  while (next == in.end && refill_input(in))
    [[unlikely]] {
      next = in.next;
      while (take(static_cast<unsigned char>(*next))) {
        ++next;
      }
      in.next = next;
    }
}
