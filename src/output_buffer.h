// Buffered standard output: texts and numbers collect here and go out in large writes, when
// the buffer fills, when the program is about to wait for input, and at the end. The writes
// are made by output_writer's thread while the dialogue goes on filling the other half.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "number_format.h"
#include "output_writer.h"
#include "system_io.h"

// Where flushed output goes instead of standard output: tests and the fuzzer collect it.
struct output_sink {
  void* context = nullptr;
  void (*write)(void* context, const char* data, std::size_t size) = nullptr;
};

struct output_buffer {
  static constexpr std::size_t capacity = 256 * 1024;
  // One half is filled while the writer writes the other.
  alignas(4096) std::array<std::array<char, capacity>, 2> halves;
  char* data = halves[0].data();
  std::size_t used = 0;
  number_format::number_style numbers;
  system_io::clear_method clear = system_io::clear_method::nothing;
  output_sink sink;
  output_writer writer;
};

// Decides once how numbers are written and what a clear does on this output, and widens a
// pipe on it for whole blocks.
void open_standard_output(output_buffer& out);

// The part of write_text that has to flush on the way.
void write_text_flushing(output_buffer& out, std::string_view text);

inline void write_text(output_buffer& out, std::string_view text) {
  if (text.size() > output_buffer::capacity - out.used) {
    write_text_flushing(out, text);
    return;
  }
  // Inline, so that the copy of a constant text has a constant size.
  std::memcpy(out.data + out.used, text.data(), text.size());
  out.used += text.size();
}

void write_number(output_buffer& out, float value);

// Hands everything buffered to standard output. A reader that has gone away ends the program
// quietly with status 0; any other write error is reported and ends it with status 1.
void flush_output(output_buffer& out);

// Flushes and waits until standard output has taken everything.
void drain_output(output_buffer& out);

// Flushes and closes standard output, with the same handling of errors.
void finish_output(output_buffer& out);
