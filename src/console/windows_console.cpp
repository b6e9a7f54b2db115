#include "windows_console.h"

namespace system_io {
namespace {

// Blanks the whole buffer in its current colours and puts the cursor home, as the console's
// own clear does in a console that keeps no scrollback beyond its buffer.
void blank_whole_buffer(const console_calls& calls) {
  console_screen screen;
  if (!calls.get_screen(calls.context, screen)) {
    return;
  }
  const auto cells =
      static_cast<std::uint32_t>(screen.size.column) * static_cast<std::uint32_t>(screen.size.row);
  calls.blank(calls.context, {0, 0}, cells, screen.attributes);
  calls.set_cursor(calls.context, {0, 0});
}

// The first clear: the escape sequences, kept where the console understood them.
bool try_clear_sequence(console_clearing& clearing, const console_calls& calls) {
  std::uint32_t mode = 0;
  if (!calls.get_mode(calls.context, mode)) {
    return false;
  }
  clearing.found_mode = mode;
  if ((mode & escape_sequences_mode) == 0) {
    if (!calls.set_mode(calls.context, mode | escape_sequences_mode)) {
      return false;  // an old console: no escape sequence ever reaches it
    }
    clearing.mode_changed = 1;
  }
  calls.write(calls.context, clear_sequence);
  console_screen screen;
  // ESC [H puts the cursor at the window's top-left; stored as text, it moved the cursor on.
  const bool understood =
      calls.get_screen(calls.context, screen) && screen.cursor == screen.window_top_left;
  if (!understood) {
    restore_console_mode(clearing, calls);
  }
  return understood;
}

}  // namespace

void clear_console(console_clearing& clearing, const console_calls& calls) {
  if (!clearing.tried) {
    clearing.tried = true;
    clearing.by_sequence = try_clear_sequence(clearing, calls);
    if (clearing.by_sequence) {
      return;  // the try was the clear
    }
  } else if (clearing.by_sequence) {
    calls.write(calls.context, clear_sequence);
    return;
  }
  // This also blanks the sequence of a try that the console stored as text.
  blank_whole_buffer(calls);
}

void restore_console_mode(console_clearing& clearing, const console_calls& calls) {
  if (clearing.mode_changed.exchange(0) != 0) {
    calls.set_mode(calls.context, clearing.found_mode);
  }
}

void leave_at_end_of_output(console_clearing& clearing, const console_calls& calls) {
  restore_console_mode(clearing, calls);
}

void end_with_status(console_clearing& clearing, const console_calls& calls, unsigned status) {
  restore_console_mode(clearing, calls);
  calls.end_process(calls.context, status);
}

void end_at_interrupt(console_clearing& clearing, const console_calls& calls) {
  end_with_status(clearing, calls, control_c_exit);
}

bool handle_console_event(console_clearing& clearing, const console_calls& calls, unsigned event,
                          void (*signal)()) {
  if (event != ctrl_c_event && event != ctrl_break_event) {
    return false;
  }
  signal();
  end_at_interrupt(clearing, calls);
  return true;
}

empty_read meaning_of_empty_read(const empty_read_calls& calls) {
  const bool aborted = calls.read_aborted(calls.context);
  const bool from_console = calls.from_console(calls.context);
  const bool signalled =
      calls.interrupt_signalled(calls.context, from_console ? handler_grace_milliseconds : 0);
  return from_console && (aborted || signalled) ? empty_read::interrupted
                                                : empty_read::end_of_input;
}

void end_if_interrupted(console_clearing& clearing, const console_calls& calls,
                        const empty_read_calls& read) {
  if (meaning_of_empty_read(read) == empty_read::interrupted) {
    end_at_interrupt(clearing, calls);
  }
}

}  // namespace system_io
