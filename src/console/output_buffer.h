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
  output_device device;
  std::array<char, capacity> data;
};

void open_output(output_buffer& out, output_device device);

// Standard output, with a pipe on it widened to hold two whole blocks, so that a block seldom
// waits for the reader.
void open_standard_output(output_buffer& out);

// Puts everything buffered out, looping over short writes. A reader that has gone away ends
// the program quietly with status 0; any other write error is reported and ends it with
// status 1.
void flush_output(output_buffer& out);

// Flushes and ends the output, with the same handling of errors.
void finish_output(output_buffer& out);

// Room in the buffer for at most a given number of bytes, filled without further checks,
// then given back: the way every byte goes into the output. Builds with assertions check that
// the filling stays within what was made.
struct output_room {
  char* at;
#ifndef NDEBUG
  const char* end;
#endif
};

// Makes sure of room for `size` bytes to come, in one room or in several, flushing first
// where the buffer has less. What may come between those rooms, a flush or a room of its own,
// leaves as much or more: a flush only empties the buffer.
inline void reserve_output(output_buffer& out, std::size_t size) {
  assert(size <= output_buffer::capacity);
  // The last place from which `size` bytes fit, a constant where the size is one.
  const char* const last_start = out.data.data() + (output_buffer::capacity - size);
  if (out.next > last_start) {
    flush_output(out);
  }
}

// Room for `size` bytes within what reserve_output made sure of: no check of its own but
// the assertion.
inline output_room reserved_room(output_buffer& out, std::size_t size) {
  assert(size <= static_cast<std::size_t>(out.data.data() + output_buffer::capacity - out.next));
#ifndef NDEBUG
  return {out.next, out.next + size};
#else
  static_cast<void>(size);
  return {out.next};
#endif
}

// Room for `size` bytes, flushing first where the buffer has less.
inline output_room make_room(output_buffer& out, std::size_t size) {
  reserve_output(out, size);
  return reserved_room(out, size);
}

// Inline, so that the copy of a constant text has a constant size.
inline void put_text(output_room& room, std::string_view text) {
  assert(text.size() <= static_cast<std::size_t>(room.end - room.at));
  std::memcpy(room.at, text.data(), text.size());
  room.at += text.size();
}

// A text kept at the start of a slot of a fixed size, made when the program is compiled: it
// goes out as a copy of the whole slot, a copy of a constant size whatever the text, and
// takes `room` bytes of a room, though the room moves on by the text's length alone.
template <std::size_t slot>
struct slot_text {
  static constexpr std::size_t room = slot;
  std::array<char, slot> bytes{};
  std::size_t length = 0;
};

template <std::size_t slot>
constexpr slot_text<slot> slot_text_of(std::string_view text) {
  slot_text<slot> made;
  for (const char c : text) {
    made.bytes[made.length++] = c;  // beyond the slot: not a constant, so it does not compile
  }
  return made;
}

template <std::size_t slot>
inline void put_slot(output_room& room, const slot_text<slot>& text) {
  assert(text.length <= slot && slot <= static_cast<std::size_t>(room.end - room.at));
  std::memcpy(room.at, text.bytes.data(), slot);
  room.at += text.length;
}

// What a number takes of a room: the layout may write beyond the number's end.
inline constexpr std::size_t number_room = numbers::max_number_length;

inline void put_number(output_room& room, float value, numbers::number_style style) {
  assert(number_room <= static_cast<std::size_t>(room.end - room.at));
  assert(style.layouts != nullptr);  // a console's style is set when it is opened
  room.at = numbers::write_number(value, style, room.at);
}

// What was put in the room is buffered; the rest of it is the buffer's again.
inline void close_room(output_buffer& out, const output_room& room) {
  assert(room.at <= room.end);
  out.next = room.at;
}

// One text in room of its own: a clear's sequence.
inline void write_text(output_buffer& out, std::string_view text) {
  output_room room = make_room(out, text.size());
  put_text(room, text);
  close_room(out, room);
}
