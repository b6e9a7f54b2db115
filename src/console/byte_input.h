// Buffered input, for the reading rules' scans (reading_rules.h) to read straight from. The
// buffered bytes always end in a 0 byte that no token takes, so a scan looks for the end of
// the buffer once, where it stops, instead of at every byte: the byte input promises it to
// every reader of `next` to `end`. Once the input has ended it stays ended: a terminal that
// sent end of input is not asked again.
#pragma once

#include <array>
#include <cstddef>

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

// Ends the input where it stands: what is buffered is dropped and the source is not read
// again, so that a scan meets the end at once.
void close_input(byte_input& in);

// Reads the input's next bytes into the buffer, in place of those buffered, which a scan has
// taken; returns false when the input has ended.
bool refill_input(byte_input& in);
