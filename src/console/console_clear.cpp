#include "console_clear.h"

void clear_console(system_io::clear_method method, output_buffer& out) {
  switch (method) {
    case system_io::clear_method::nothing:
      return;
    case system_io::clear_method::escape_sequence:
      write_text(out, system_io::clear_sequence);
      return;
    case system_io::clear_method::console_api:
      // What was written before the clear must not show up after it.
      flush_output(out);
      system_io::clear_console_window();
      return;
  }
}
