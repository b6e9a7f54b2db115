// Buffered output: texts and numbers collect here and go out in large writes, when the buffer
// fills, when the program is about to wait for input, before a Windows console is cleared,
// and at the end. Every one of those goes through flush_output, the one write path.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "number_format.h"

// Where the buffered bytes go: standard output, or a test's collector.
struct output_device {
  void* context = nullptr;
  // One attempt to write: how many bytes it took (perhaps fewer than `size`), or the error
  // number of the failure, negated; 0, taking nothing, is a failure too.
  long (*write_once)(void* context, const char* data, std::size_t size) = nullptr;
  // Ends the output, so that a late error of the device is seen: 0 or the error number.
  // None for a device that has nothing to end.
  int (*close)(void* context) = nullptr;
};

output_device standard_output_device();

struct output_buffer {
  static constexpr std::size_t capacity = 256 * 1024;
  char* next = nullptr;  // where the next byte goes in `data`
  numbers::number_style numbers;
  output_device device;
  alignas(64) std::array<char, capacity> data;
};

void open_output(output_buffer& out, output_device device, numbers::number_style numbers);

// Standard output, with numbers written as the environment asks and a pipe on it widened to
// hold two whole blocks, so that a block seldom waits for the reader.
void open_standard_output(output_buffer& out);

// Puts everything buffered out, looping over short writes and interruptions. A reader that
// has gone away ends the program quietly with status 0; any other write error is reported
// and ends it with status 1.
void flush_output(output_buffer& out);

// Flushes and ends the output, with the same handling of errors.
void finish_output(output_buffer& out);

// Makes room for `size` bytes, so that texts up to that size go in with no further check:
// a flush in between, before a read that waits, only makes more room.
inline void reserve_output(output_buffer& out, std::size_t size) {
  assert(size <= output_buffer::capacity);
  // The last place from which `size` bytes fit, a constant where the size is one.
  const char* const last_start = out.data.data() + (output_buffer::capacity - size);
  if (out.next > last_start) [[unlikely]] {
    flush_output(out);
  }
}

// Room reserved in the buffer for a known most of bytes, then filled without further checks;
// builds with assertions check that the filling stays within what was reserved.
struct output_room {
  char* at;
  numbers::number_style numbers;
#ifndef NDEBUG
  const char* end;
#endif
};

// Room that reserve_output has already made.
inline output_room open_room(output_buffer& out, std::size_t size) {
  assert(size <= static_cast<std::size_t>(out.data.data() + output_buffer::capacity - out.next));
#ifndef NDEBUG
  return {out.next, out.numbers, out.next + size};
#else
  (void)size;
  return {out.next, out.numbers};
#endif
}

// Inline, so that the copy of a constant text has a constant size.
inline void put_text(output_room& room, std::string_view text) {
  assert(text.size() <= static_cast<std::size_t>(room.end - room.at));
  std::memcpy(room.at, text.data(), text.size());
  room.at += text.size();
}

// Needs numbers::max_number_length bytes of the room, which the layout may write into
// beyond the number's end.
inline void put_number(output_room& room, float value) {
  assert(numbers::max_number_length <= static_cast<std::size_t>(room.end - room.at));
  room.at = numbers::write_number(value, room.numbers, room.at);
}

inline void close_room(output_buffer& out, const output_room& room) {
  assert(room.at <= room.end);
  out.next = room.at;
}

// A text within room that reserve_output made.
inline void put_reserved_text(output_buffer& out, std::string_view text) {
  assert(text.size() <=
         static_cast<std::size_t>(out.data.data() + output_buffer::capacity - out.next));
  std::memcpy(out.next, text.data(), text.size());
  out.next += text.size();
}

// A text no longer than the buffer.
inline void write_text(output_buffer& out, std::string_view text) {
  reserve_output(out, text.size());
  put_reserved_text(out, text);
}
