#include "output_buffer.h"

#include <cstring>

#include "system_io.h"
#include "write_error.h"

void open_standard_output(output_buffer& out) {
  out.numbers =
      number_format::style_for_setting(system_io::environment_value("PRINTF_EXPONENT_DIGITS"));
  out.clear = system_io::output_clear_method();
}

void flush_output(output_buffer& out) {
  if (out.used == 0) {
    return;
  }
  if (out.sink.write != nullptr) {
    out.sink.write(out.sink.context, out.data.data(), out.used);
  } else if (const int error = system_io::write_output(out.data.data(), out.used); error != 0) {
    end_on_write_error(error);
  }
  out.used = 0;
}

void write_text_flushing(output_buffer& out, std::string_view text) {
  while (text.size() > out.data.size() - out.used) {
    const std::size_t fits = out.data.size() - out.used;
    std::memcpy(out.data.data() + out.used, text.data(), fits);
    out.used += fits;
    text.remove_prefix(fits);
    flush_output(out);
  }
  std::memcpy(out.data.data() + out.used, text.data(), text.size());
  out.used += text.size();
}

void write_number(output_buffer& out, float value) {
  if (out.data.size() - out.used < number_format::max_number_length) {
    flush_output(out);
  }
  out.used += number_format::format_number(value, out.numbers, out.data.data() + out.used);
}

void finish_output(output_buffer& out) {
  flush_output(out);
  if (out.sink.write != nullptr) {
    return;
  }
  if (const int error = system_io::close_output(); error != 0) {
    end_on_write_error(error);
  }
}
