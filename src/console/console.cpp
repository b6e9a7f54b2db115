/*
 * Joins the console's input to its output, so that a refill which would have to wait first flushes
 * the buffered text; clearing and closing go through that same buffer.
 */
#include "console.h"

void open_standard_console(console& terminal) {
  system_io::prepare_process();
  open_standard_output(terminal.out);
  // The hook keeps the address of terminal.out, so the console must stay where it is for as long
  // as its input is read.
  open_input(terminal.in.bytes, standard_input_source(),
             {&terminal.out, [](void* out) { flush_output(*static_cast<output_buffer*>(out)); }});
  terminal.clear = system_io::output_clear_method();
  terminal.numbers =
      numbers::style_for_setting(system_io::environment_value("PRINTF_EXPONENT_DIGITS"));
}

void clear_console_output(console& terminal) {
  switch (terminal.clear) {
    case system_io::clear_method::nothing:
      return;
    case system_io::clear_method::escape_sequence:
      write_text(terminal.out, system_io::clear_sequence);
      return;
    case system_io::clear_method::console_api:
      // What was written before the clear must not show up after it.
      flush_output(terminal.out);
      system_io::clear_by_console_api();
      return;
  }
}

void close_console(console& terminal) {
  finish_output(terminal.out);
}
