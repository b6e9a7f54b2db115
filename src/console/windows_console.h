// How a Windows console is cleared and what an empty read of it means, gathered from the
// console's answers to the calls that system_io_windows.cpp makes of it. The gathering lives
// here, over a seam of those calls, so that the unit tests can put any console to it, on any
// system: one that interprets escape sequences (Windows Terminal, a recent console host), one
// that stores them as text (Wine's windowed console), one that refuses the mode for them.
#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>

#include "system_io.h"

namespace system_io {

// A cell of the console's buffer.
struct console_cell {
  int column = 0;
  int row = 0;
  friend constexpr bool operator==(console_cell, console_cell) = default;
};

// What GetConsoleScreenBufferInfo tells.
struct console_screen {
  console_cell size;  // of the whole buffer
  console_cell cursor;
  console_cell window_top_left;  // where the visible window begins in the buffer
  std::uint16_t attributes = 0;  // the colours text is written in
};

// The console's output mode flag for escape sequences (ENABLE_VIRTUAL_TERMINAL_PROCESSING).
inline constexpr std::uint32_t escape_sequences_mode = 0x0004;

// The calls the clear makes of the console's output: the Windows console API's, or a test's.
// A false answer is a call that failed.
struct console_calls {
  void* context = nullptr;
  bool (*get_mode)(void* context, std::uint32_t& mode) = nullptr;
  bool (*set_mode)(void* context, std::uint32_t mode) = nullptr;
  void (*write)(void* context, std::string_view text) = nullptr;
  bool (*get_screen)(void* context, console_screen& screen) = nullptr;
  // Blanks `cells` cells in `attributes` from `from` on, row after row.
  void (*blank)(void* context, console_cell from, std::uint32_t cells,
                std::uint16_t attributes) = nullptr;
  void (*set_cursor)(void* context, console_cell at) = nullptr;
  // Ends the process at once with `status`, writing nothing more; it does not come back.
  void (*end_process)(void* context, unsigned status) = nullptr;
};

// How a console clears, found by trying once at the first clear, and its mode as the program
// found it, which goes back on every way out. The Ctrl+C handler, on a thread of its own,
// puts the mode back too, so that it goes back once.
struct console_clearing {
  bool tried = false;
  bool by_sequence = false;
  std::uint32_t found_mode = 0;
  // 1 while the mode is the program's: a word, whose exchange every processor makes without
  // a library (RISC-V's bytes would need libatomic).
  std::atomic<int> mode_changed = 0;
};

// Clears the console, scrollback and all. The first clear turns the mode for escape sequences
// on and writes system_io::clear_sequence: a console that interprets it has put the cursor at the
// window's top-left, and the program keeps to the sequence, which alone also clears the
// scrollback of a pseudo-console host such as Windows Terminal. A console that stored it as
// text has moved the cursor on instead: there, as in a console that refuses the mode, the
// whole buffer is blanked and the cursor homed, which blanks what was stored too, and the
// mode goes back. No escape byte is left in a console as text.
void clear_console(console_clearing& clearing, const console_calls& calls);

// Puts the console's mode back as the program found it, if the program changed it.
void restore_console_mode(console_clearing& clearing, const console_calls& calls);

// The ways the program leaves a console, each with the mode put back as it was found first,
// on either way a clear is done:
// - the end of its output (the output is closed after);
void leave_at_end_of_output(console_clearing& clearing, const console_calls& calls);
// - an end with a status there and then (a write error: status 1; a reader gone: 0);
void end_with_status(console_clearing& clearing, const console_calls& calls, unsigned status);
// - Ctrl+C or Ctrl+Break, seen by the console's handler on a thread of its own, or by a read
//   that it cut short: the program ends at once with STATUS_CONTROL_C_EXIT, the status Windows
//   gives a console program that Ctrl+C ended, writing nothing more.
inline constexpr unsigned control_c_exit = 0xC000013AU;
void end_at_interrupt(console_clearing& clearing, const console_calls& calls);

// The console's control events, as SetConsoleCtrlHandler's handler is told them.
inline constexpr unsigned ctrl_c_event = 0;      // CTRL_C_EVENT
inline constexpr unsigned ctrl_break_event = 1;  // CTRL_BREAK_EVENT

// The console's handler, on a thread of its own: Ctrl+C and Ctrl+Break call `signal` (for a
// read they cut short, which may come back first) and end the program at once; any other
// event (the window closing, a log-off) is the system's to handle, and false says so.
bool handle_console_event(console_clearing& clearing, const console_calls& calls, unsigned event,
                          void (*signal)());

// What an empty read of standard input means. At a console, Ctrl+C and Ctrl+Break return no
// bytes, with the read aborted, before the console's handler runs on a thread of its own,
// which signals: the program must end then, not finish the pass as at the end of its input.
enum class empty_read { end_of_input, interrupted };

// The calls that tell: the Windows API's, or a test's.
struct empty_read_calls {
  void* context = nullptr;
  // The read's error was ERROR_OPERATION_ABORTED: asked first, before another call can
  // change the last error.
  bool (*read_aborted)(void* context) = nullptr;
  bool (*from_console)(void* context) = nullptr;
  // Whether the handler has signalled, waiting up to `milliseconds` for it.
  bool (*interrupt_signalled)(void* context, unsigned milliseconds) = nullptr;
};

// How long an empty console read waits for the handler, which may not have run yet; a person
// who typed Ctrl+Z does not notice it. A pipe or a file never waits.
inline constexpr unsigned handler_grace_milliseconds = 50;

empty_read meaning_of_empty_read(const empty_read_calls& calls);

// After a read of standard input came back empty: where Ctrl+C or Ctrl+Break cut it short,
// the program ends at once; at the end of the input this returns, for the caller to finish.
void end_if_interrupted(console_clearing& clearing, const console_calls& calls,
                        const empty_read_calls& read);

}  // namespace system_io
