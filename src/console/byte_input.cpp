#include "byte_input.h"

#include "system_io.h"

void open_input(byte_input& in, byte_source source, wait_hook hook) {
  in.buffer[0] = '\0';
  in.next = in.end = in.buffer.data();
  in.ended = false;
  in.source = source;
  in.hook = hook;
}

byte_source standard_input_source() {
  return {nullptr,
          [](void*, char* buffer, std::size_t capacity) {
            return system_io::read_input(buffer, capacity);
          },
          [](void*) { return system_io::input_would_wait(); }};
}

void close_input(byte_input& in) {
  in.ended = true;
  in.buffer[0] = '\0';
  in.next = in.end = in.buffer.data();
}

bool refill_input(byte_input& in) {
  if (in.ended) {
    return false;
  }
  // Answers typed ahead or piped in are read without a flush; only a wait flushes, so a
  // scripted run makes few large writes while a person always sees the prompt.
  if (in.hook.before_wait != nullptr && in.source.would_wait(in.source.context)) {
    in.hook.before_wait(in.hook.context);
  }
  const std::size_t count =
      in.source.read(in.source.context, in.buffer.data(), byte_input::capacity);
  if (count == 0) {
    in.ended = true;  // next and end stay as they are, at the 0 byte
    return false;
  }
  in.next = in.buffer.data();
  in.end = in.buffer.data() + count;
  in.buffer[count] = '\0';
  return true;
}
