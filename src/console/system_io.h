// The operating-system calls the console layer stands on, one file per platform behind
// this interface. Standard input, standard output and standard error only.
#pragma once

#include <cstddef>
#include <string_view>

namespace system_io {

// Once at start: a vanished reader of the output, or a limit on the size of a file, must
// show up as a write error, not kill us; on Windows, Ctrl+C at a prompt must end the program
// (with STATUS_CONTROL_C_EXIT), not read as the end of the input.
void prepare_process();

// Reads up to `capacity` bytes of standard input into `buffer`, waiting if none are there yet.
// Returns how many were read; 0 means the input has ended. A read error, or no standard input
// at all, counts as the end; an input handed over in non-blocking mode that has nothing yet
// is waited for, never taken for the end.
std::size_t read_input(char* buffer, std::size_t capacity);

// True when a read from standard input would have to wait for more to be typed or sent.
bool input_would_wait();

// One attempt to write to standard output, the bytes as they are (their line ends are the
// platform's already, output_text.h): how many of the bytes it took (perhaps fewer than
// `size`), or the system's error code for the failure, negated. 0 is a device that took
// nothing and named no error. An output handed over in non-blocking mode is waited for,
// never reported as taking nothing, and a write that a signal interrupted is made again.
long write_output_once(const char* data, std::size_t size);

// The error code of a write that took nothing and named no error of its own.
constexpr int write_took_nothing = 0;

// What a failed write of standard output means, whatever the platform calls it.
enum class write_fault {
  reader_gone,  // a pipe or connection whose reader has closed it
  no_space,
  over_quota,
  file_too_large,
  device_error,
  output_closed,
  not_open_for_writing,  // open, but for reading only
  no_permission,
  nothing_written,
  other,
};
write_fault classify_write_error(int error);

// The system's own words for an error code, without a final full stop, cut to fit `size`.
void describe_error(int error, char* text, std::size_t size);

// Gives a pipe on standard output room for at least `bytes`, so that a whole block goes in
// without waiting for the reader. Best effort; anything but a pipe is left as it is.
void widen_output_pipe(std::size_t bytes);

// Closes standard output so that a late error of the device is seen. Returns 0 or the error
// code.
int close_output();

// What a clear of the console does for this standard output: nothing (a pipe or a file),
// clear_sequence in the output, or a call of the console's own (clear_by_console_api).
enum class clear_method { nothing, escape_sequence, console_api };
clear_method output_clear_method();

// The terminal's clear: the cursor home, the screen and then the scrollback erased.
inline constexpr std::string_view clear_sequence = "\x1b[H\x1b[2J\x1b[3J";

// The clear of a console that has calls of its own for it, where output_clear_method says
// console_api, once everything written before it is out: the screen and the scrollback,
// with the cursor home, and the console left as it was found. A platform without such a
// console never says console_api, and does nothing here.
void clear_by_console_api();

// Writes a line to standard error; best effort, since nothing is left to report a failure to.
void report_error(std::string_view line);

// Ends the process at once with `status`, without running anything more (but putting back
// a console's mode).
[[noreturn]] void exit_now(int status);

// The value of an environment variable, or nullptr.
const char* environment_value(const char* name);

}  // namespace system_io
