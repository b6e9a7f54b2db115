// What a Windows console's answers mean, decided here rather than in the platform's file so
// that the tests can put every case to them on any system.
#pragma once

namespace system_io {

// A read of standard input that returned no bytes. At a console, Ctrl+C and Ctrl+Break
// return no bytes too, with the read aborted, before the console's handler runs on a thread
// of its own: the program must end then, not finish the pass as at the end of its input.
enum class empty_read { end_of_input, interrupted };

constexpr empty_read meaning_of_empty_read(bool from_console, bool read_aborted,
                                           bool interrupt_signalled) {
  return from_console && (read_aborted || interrupt_signalled) ? empty_read::interrupted
                                                               : empty_read::end_of_input;
}

// A cell of the console's buffer.
struct console_cell {
  int column = 0;
  int row = 0;
  friend constexpr bool operator==(console_cell, console_cell) = default;
};

// How a console is cleared, told by trying once. A console that accepts the mode for escape
// sequences may still store them as text (Wine's does); one that interprets ESC [H has put
// the cursor at the window's top-left, one that stored it has moved the cursor on from there.
enum class console_clear { escape_sequence, fill_buffer };

constexpr console_clear clear_after_trying(bool sequences_mode_accepted, console_cell cursor,
                                           console_cell window_top_left) {
  return sequences_mode_accepted && cursor == window_top_left ? console_clear::escape_sequence
                                                              : console_clear::fill_buffer;
}

}  // namespace system_io
