// The console the dialogue speaks to: the one input with its failed state, the one output
// with its buffer, how a clear is done there, and how numbers are written. The dialogue asks
// for a clear; how it is done, and everything else the operating system is asked, stays in
// this layer.
#pragma once

#include <cstddef>

#include "console_input.h"
#include "number_format.h"
#include "output_buffer.h"
#include "system_io.h"

struct console {
  console_input in;
  output_buffer out;
  system_io::clear_method clear = system_io::clear_method::nothing;
  // None until the console is opened: all of the console is zero at start, so that the one
  // console, with its buffers, takes no room in the program's file.
  numbers::number_style numbers{nullptr};
};

// Opens standard input and output as the console: the process made ready for the faults it
// must report, numbers as the environment asks (PRINTF_EXPONENT_DIGITS), everything written
// shown before the program waits for input, and the clear this output takes.
void open_standard_console(console& terminal);

// Clears the console between screens, without starting any other program. On a terminal:
// the sequence that homes the cursor and clears the screen and the scrollback, in order with
// the rest of the output. On a Windows console: everything written so far, then the
// console's own clear. On a pipe or a file: nothing, so scripted output holds only the
// dialogue. The test for a pipe or a file, where a script's passes go, is inline. It
// writes at most max_clear_size bytes.
inline constexpr std::size_t max_clear_size = system_io::clear_sequence.size();
void clear_console_output(console& terminal);
inline void clear_console(console& terminal) {
  if (terminal.clear != system_io::clear_method::nothing) {
    clear_console_output(terminal);
  }
}

// Puts out what is left and ends the output, reporting a late error of the device.
void close_console(console& terminal);
