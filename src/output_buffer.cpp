/*
 * Fills one half of the buffer and passes it on when room runs out or a flush is asked for, either
 * to the sink, if one is set, or to the writer, after which filling moves to the other half.
 */
#include "output_buffer.h"

#include <cstring>

#include "system_io.h"
#include "write_error.h"

void open_standard_output(output_buffer& out) {
  // The style has no default in output_buffer, so this has to run before the first write_number.
  out.numbers =
      number_format::style_for_setting(system_io::environment_value("PRINTF_EXPONENT_DIGITS"));
  out.clear = system_io::output_clear_method();
  // Room for the block being written and the next, so the writer seldom waits on the reader.
  system_io::widen_output_pipe(2 * output_buffer::capacity);
}

void flush_output(output_buffer& out) {
  if (out.used == 0) {
    return;
  }
  if (out.sink.write != nullptr) {
    out.sink.write(out.sink.context, out.data, out.used);
  } else {
    out.writer.write_block(out.data, out.used);
    // The writer has finished with the other half before it took this one.
    out.data = out.data == out.halves[0].data() ? out.halves[1].data() : out.halves[0].data();
  }
  out.used = 0;
}

void drain_output(output_buffer& out) {
  flush_output(out);
  out.writer.wait_until_written();
}

void write_text_flushing(output_buffer& out, std::string_view text) {
  // Text that fits exactly ends the loop and stays buffered. With 3 bytes free, a text of 10 fills
  // them, flushes, and leaves 7 for the copy below.
  while (text.size() > output_buffer::capacity - out.used) {
    const std::size_t fits = output_buffer::capacity - out.used;
    std::memcpy(out.data + out.used, text.data(), fits);
    out.used += fits;
    text.remove_prefix(fits);
    flush_output(out);
  }
  std::memcpy(out.data + out.used, text.data(), text.size());
  out.used += text.size();
}

void write_number(output_buffer& out, float value) {
  // The length is known only after formatting, which writes straight into the buffer, so room for
  // the longest number is made first.
  if (output_buffer::capacity - out.used < number_format::max_number_length) {
    flush_output(out);
  }
  out.used += number_format::format_number(value, out.numbers, out.data + out.used);
}

void finish_output(output_buffer& out) {
  if (out.sink.write != nullptr) {
    flush_output(out);
    return;
  }
  out.writer.write_last_block(out.data, out.used);
  out.used = 0;
  // The close follows the last block, and its result is checked because closing can report a write
  // error too.
  if (const int error = system_io::close_output(); error != 0) {
    end_on_write_error(error);
  }
}
