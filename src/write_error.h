// What happens when standard output cannot be written.
#pragma once

#include <cstddef>

// The one Polish line that reports a write error and names its cause. Returns its length.
inline constexpr std::size_t max_write_error_length = 128;
std::size_t write_error_message(int error, char (&line)[max_write_error_length]);

// A reader that went away (a closed pipe) ends the program at once with status 0: the output
// is no longer wanted. Any other error loses results, so it is reported on standard error and
// the program ends with status 1.
[[noreturn]] void end_on_write_error(int error);
