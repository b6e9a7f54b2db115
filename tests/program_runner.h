// Runs the built program as a user or a script would: input on a pipe, output collected.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct program_run {
  std::string output;
  std::string errors;
  int status = -1;  // exit status, or -1 when it did not exit normally
  bool timed_out = false;
  long peak_memory_kib = 0;  // with measure_peak_memory: the program's largest resident set
};

struct program_options {
  std::vector<std::string> environment;  // NAME=VALUE entries set or replaced
  std::vector<std::string> unset;        // names removed from the environment
  bool close_input = false;              // no standard input at all
  bool nonblocking_input = false;        // standard input handed over in non-blocking mode
  bool close_output = false;             // no standard output at all
  int stdout_descriptor = -1;            // a descriptor to use as standard output instead
  // A descriptor the runner reads `side_reader_bytes` from as the program runs, dropping them,
  // then closes (the reading end of a connection the program writes to, say).
  int side_reader = -1;
  std::size_t side_reader_bytes = 0;
  int timeout_seconds = 60;
  // Runs the program under peak_memory, which starts it from a small process: the peak that
  // a child spawned straight from this large test process reports includes the test's own.
  bool measure_peak_memory = false;
};

// The command that starts the program under test: PRZELICZNIK_PROGRAM, preceded by the words
// of PRZELICZNIK_LAUNCHER when that is set (for instance "wine"), then by those of the
// emulator of a cross build (qemu-user), which PRZELICZNIK_EMULATOR replaces when set.
std::vector<std::string> program_command();

// A new file of the test's own in `folder`, by default TMPDIR (or /tmp), open as `descriptor`
// (-1 where none could be made); it stays when the test is done with it, for the test to
// remove.
struct temporary_file {
  explicit temporary_file(const std::string& stem, const char* folder = nullptr);
  std::string path;
  int descriptor = -1;
};

// True when the program under test runs under an emulator, whose own threads, memory and
// system calls would stand in for the program's.
bool emulated_program();

// The environment that preloads `library` (a path) into the program: the path in LD_PRELOAD,
// or, where it holds a space or a colon, at which LD_PRELOAD splits it, the name there and
// the folder first in LD_LIBRARY_PATH (which a loader run with --library-path, as the i686
// suite's is, does not read).
std::vector<std::string> preload_environment(const std::string& library);

// Where configure found `tool` missing (tests/CMakeLists.txt lists what each test needs, and
// CTest hands the tests what is missing in PRZELICZNIK_MISSING_TOOLS): why a test that needs
// it is skipped, with what installs it; empty where it was found.
std::string missing_tool(std::string_view tool);

// True when the program under test is the Windows one, run under Wine.
bool windows_program();

// Output as the tests compare it: with PRZELICZNIK_CRLF set, CR LF reads as "\n".
std::string normalized_output(const std::string& output);

program_run run_program(const std::string& input, const program_options& options = {});

// A running program with pipes for standard input and output, for interactive tests.
struct program_session {
  int pid = -1;
  int input = -1;
  int output = -1;
  int errors = -1;
};

program_session start_program(const program_options& options = {});

// Reads output until `collected` ends with `wanted`; false on end of output or timeout.
bool read_until(program_session& session, std::string& collected, const std::string& wanted,
                int timeout_seconds);

// Closes the input, reads the rest of the output (unless it was already closed, then -1) and
// the errors, and returns how the program ended.
program_run finish_program(program_session& session, std::string collected);
