#include "byte_input.h"

#include "system_io.h"

void open_standard_input(byte_input& in, output_buffer& pending_output) {
  in.next = in.end = in.buffer.data();
  in.ended = false;
  in.pending_output = &pending_output;
}

void open_memory_input(byte_input& in, std::string_view text) {
  in.next = text.data();
  in.end = text.data() + text.size();
  in.ended = true;
  in.pending_output = nullptr;
}

bool refill_input(byte_input& in) {
  if (in.ended) {
    return false;
  }
  // Answers typed ahead or piped in are read without a flush; only a wait flushes, so a
  // scripted run makes few large writes while a person always sees the prompt.
  if (system_io::input_would_wait()) {
    flush_output(*in.pending_output);
  }
  const std::size_t count = system_io::read_input(in.buffer.data(), in.buffer.size());
  if (count == 0) {
    in.ended = true;
    return false;
  }
  in.next = in.buffer.data();
  in.end = in.buffer.data() + count;
  return true;
}
