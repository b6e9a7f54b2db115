// What happens when standard output cannot be written.
#pragma once

// A reader that went away (a closed pipe, a reset connection) ends the program at once with
// status 0: the output is no longer wanted. Any other error loses results, so it is reported
// on standard error in one line and the program ends with status 1. `error` is the system's
// code, as system_io reports it.
[[noreturn]] void end_on_write_error(int error);
