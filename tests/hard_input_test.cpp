// Bytes of any kind, tokens of any length and output that cannot be written: the program
// stays exact, quiet and bounded.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifdef __linux__
#include <sys/eventfd.h>
#endif

#include "dialogue_texts.h"
#include "program_runner.h"

namespace {

using namespace expected_texts;

void expect_dialogue(const std::string& input, const std::string& expected,
                     const program_options& options = {}) {
  const program_run run = run_program(input, options);
  ASSERT_FALSE(run.timed_out);
  EXPECT_EQ(normalized_output(run.output), expected);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.status, 0);
}

const std::string ninety_minutes = minutes("5400", "1.5", "0.0625");

TEST(garbage_input, follows_the_reading_rules) {
  const struct {
    std::string input;
    std::string expected;
  } cases[] = {
      {std::string("\0", 1), pass(seconds_for_zero)},
      {std::string("2 9\0 1 2", 8), pass(minutes("540", "0.15", "0.00625"))},
      {"2 \x80\xff 1", pass(minutes("0", "0", "0"))},
      {"\xc5\x82 2 90 2", pass(seconds_for_zero)},
      {"2\r90\r1\r2\r90\r2", pass(ninety_minutes) + pass(ninety_minutes)},
      {"2 90 1 2 90", pass(ninety_minutes) + pass(ninety_minutes)},  // no final newline
      {"4 1e", pass(days("0", "0", "0"))},                           // ends inside a number
      {"4 1.5e+", pass(days("0", "0", "0"))},
      {"2 " + std::string(1 << 20, ' ') + "90 " + std::string(1 << 20, '\n') + "2",
       pass(ninety_minutes)},
      {"2 90 1" + std::string(300000, 'x'), pass(ninety_minutes) + pass(seconds_for_zero)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input.substr(0, 16));
    expect_dialogue(c.input, c.expected);
  }
}

TEST(garbage_input, endless_text_ends_after_one_pass) {
  std::string endless;
  for (int i = 0; i < 500000; ++i) {
    endless += "x\n";
  }
  expect_dialogue(endless, pass(seconds_for_zero));
}

TEST(garbage_input, no_standard_input_is_the_end_of_input) {
  program_options options;
  options.close_input = true;
  expect_dialogue("", pass(seconds_for_zero), options);
}

// A token of 100 MB reads to its correctly rounded value, in the memory of a short one.
TEST(long_tokens, read_correctly_in_constant_memory) {
  if (emulated_program()) {
    GTEST_SKIP() << "under qemu-user the emulator's memory would stand in for the program's";
  }
  const std::size_t length = 100'000'000;
  program_options measured;
  measured.measure_peak_memory = true;
  const program_run small = run_program("1 3.33333333 2\n", measured);
  ASSERT_EQ(small.status, 0);
  // Without a measured peak every comparison below would hold.
  ASSERT_GT(small.peak_memory_kib, 0) << "peak_memory reported no peak";
  const struct {
    std::string input;
    std::string same_as;
  } cases[] = {
      {"1 " + std::string(length, '3') + "e-99999999 2", "1 3.33333333 2"},
      {"1 ." + std::string(length, '0') + "25e100000001 2", "1 2.5 2"},
      {"1 " + std::string(length, '0') + "7 2", "1 7 2"},
      {"4 1e" + std::string(length, '9') + " 2", "4 1e39 2"},
      {"4 1e-" + std::string(length, '9') + " 2", "4 0 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.same_as);
    const program_run expected = run_program(c.same_as);
    ASSERT_EQ(expected.status, 0);
    ASSERT_NE(expected.output.find("Jednostki"), std::string::npos);
    ASSERT_GT(c.input.size(), length);
    const program_run run = run_program(c.input, measured);
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.output, expected.output);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_LT(run.peak_memory_kib, small.peak_memory_kib + 1024)
        << "peak " << run.peak_memory_kib << " KiB against " << small.peak_memory_kib;
  }
}

// A full device, a descriptor open for reading only (a file, a directory) and none at all:
// one line that names the cause truly, and status 1.
TEST(write_faults, unwritable_output_is_reported_with_status_1) {
  const std::string closed = "standardowe wyjscie jest zamkniete";
  // Wine hands a Windows program a descriptor open for reading only as an invalid handle, as
  // it does a closed one, where Windows itself says access denied.
  const std::string read_only =
      windows_program() ? closed : "standardowe wyjscie nie jest otwarte do zapisu";
  const struct {
    const char* path;  // nullptr: standard output closed
    int flags;
    std::string cause;
  } cases[] = {
      {"/dev/full", O_WRONLY, "brak miejsca na urzadzeniu"},
      {"/dev/null", O_RDONLY, read_only},
      {"/tmp", O_RDONLY | O_DIRECTORY, read_only},
      {nullptr, 0, closed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path != nullptr ? c.path : "closed");
    if (c.path != nullptr && access(c.path, F_OK) != 0) {
      continue;  // /dev/full is not on every system
    }
    program_options options;
    if (c.path != nullptr) {
      options.stdout_descriptor = open(c.path, c.flags | O_CLOEXEC);
      ASSERT_GE(options.stdout_descriptor, 0);
    } else {
      options.close_output = true;
    }
    const program_run run = run_program("2 90 2\n", options);
    if (c.path != nullptr) {
      close(options.stdout_descriptor);
    }
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(
        normalized_output(run.errors),
        std::string("przelicznik-czasu: blad zapisu na standardowe wyjscie: ") + c.cause + "\n");
  }
}

// A long script, for faults that show only after some blocks of output.
std::string long_script(int passes) {
  std::string script;
  for (int pass = 0; pass < passes; ++pass) {
    script += std::to_string(pass % 4 + 1) + " " + std::to_string(pass) + ".5 1\n";
  }
  return script + "1 1 2\n";
}

// The address space of the program as it waits at its first prompt, at its largest since it
// started (the loader's work included), in KiB; 0 where the system does not say.
long address_space_at_the_prompt_kib() {
  program_session session = start_program();
  std::string collected;
  long peak_kib = 0;
  if (session.pid > 0 && read_until(session, collected, menu, 10)) {
    const std::string status_path = "/proc/" + std::to_string(session.pid) + "/status";
    if (FILE* file = std::fopen(status_path.c_str(), "r"); file != nullptr) {
      char line[256];
      while (std::fgets(line, sizeof line, file) != nullptr) {
        std::sscanf(line, "VmPeak: %ld", &peak_kib);
      }
      std::fclose(file);
    }
  }
  finish_program(session, collected);
  return peak_kib;
}

// The program allocates nothing as it runs: in an address space that leaves it 512 KiB more
// than it takes to start, too little for a thread's stack (where starting a thread would
// throw and lose all output) or a heap of any size, it writes the same bytes, quietly,
// status 0. The limit follows what the program maps at start, which the toolchain and its
// flags decide (a C++ runtime that assertions need, another C library).
TEST(little_memory, changes_nothing) {
#ifdef PRZELICZNIK_SANITIZED
  GTEST_SKIP() << "a sanitizer reserves far more address space than the limit";
#endif
  if (emulated_program()) {
    GTEST_SKIP() << "qemu-user reserves far more address space than the limit";
  }
  if (const std::string reason = missing_tool("prlimit"); !reason.empty()) {
    GTEST_SKIP() << reason;
  }
  const long start_kib = address_space_at_the_prompt_kib();
  ASSERT_GT(start_kib, 0) << "no VmPeak in /proc/PID/status";
  const std::string script = long_script(2000);
  const program_run expected = run_program(script);
  ASSERT_EQ(expected.status, 0);
  ASSERT_GT(expected.output.size(), 2 * (256U << 10));  // several blocks of output
  const std::string launcher = "prlimit --as=" + std::to_string((start_kib + 512) * 1024);
  ASSERT_EQ(setenv("PRZELICZNIK_LAUNCHER", launcher.c_str(), 1), 0);
  const program_run run = run_program(script);
  unsetenv("PRZELICZNIK_LAUNCHER");
  ASSERT_FALSE(run.timed_out);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output.size(), expected.output.size());
  EXPECT_TRUE(run.output == expected.output) << "under " << launcher;
}

// A pipe on standard output is widened to hold two 256 KiB blocks, and never narrowed.
TEST(output_pipe, is_widened_for_whole_blocks_and_never_narrowed) {
#ifndef F_SETPIPE_SZ
  GTEST_SKIP() << "only Linux lets a pipe be widened (F_SETPIPE_SZ)";
#else
  for (const int before : {64 * 1024, 1024 * 1024}) {
    SCOPED_TRACE(before);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    if (fcntl(ends[1], F_SETPIPE_SZ, before) != before) {
      close(ends[0]);
      close(ends[1]);
      GTEST_SKIP() << "this system does not allow a pipe of " << before << " bytes";
    }
    program_options options;
    options.stdout_descriptor = ends[1];
    const program_run run = run_program("2 90 2\n", options);
    close(ends[1]);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(fcntl(ends[0], F_GETPIPE_SZ), before < 512 * 1024 ? 512 * 1024 : before);
    close(ends[0]);
  }
#endif
}

const std::string write_error_prefix = "przelicznik-czasu: blad zapisu na standardowe wyjscie: ";

// A limit on the size of a file is a write error like a full disk: the bytes before it are
// written intact, then one line and status 1 (not death by SIGXFSZ, with nothing said).
TEST(write_faults, a_file_size_limit_is_reported_with_status_1) {
#ifdef PRZELICZNIK_SANITIZED
  GTEST_SKIP() << "a sanitizer writes files of its own";
#endif
  if (const std::string reason = missing_tool("prlimit"); !reason.empty()) {
    GTEST_SKIP() << reason;
  }
  const std::string script = long_script(5000);
  const program_run expected = run_program(script);
  ASSERT_GT(expected.output.size(), 300000U);
  const temporary_file limited("limit");
  const char* const path = limited.path.c_str();
  const int file = limited.descriptor;
  ASSERT_GE(file, 0);
  program_options options;
  options.stdout_descriptor = file;
  ASSERT_EQ(setenv("PRZELICZNIK_LAUNCHER", "prlimit --fsize=300000", 1), 0);
  const program_run run = run_program(script, options);
  unsetenv("PRZELICZNIK_LAUNCHER");
  close(file);
  std::string written;
  if (FILE* in = std::fopen(path, "rb"); in != nullptr) {
    char buffer[65536];
    for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
      written.append(buffer, count);
    }
    std::fclose(in);
  }
  std::remove(path);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, write_error_prefix + "plik jest zbyt duzy\n");
  EXPECT_EQ(written.size(), 300000U);
  EXPECT_TRUE(written == expected.output.substr(0, written.size()));
}

// A connection whose reader reads a little and closes it is reset; that reader has gone away
// like a closed pipe's: quietly, status 0.
TEST(write_faults, a_reset_connection_is_a_reader_that_went_away) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 1), 0);
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const int client = socket(AF_INET, SOCK_STREAM, 0);
  if (connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    const int error = errno;
    close(client);
    close(listener);
    GTEST_SKIP() << "no connection on the loopback interface (" << std::strerror(error)
                 << "), as where a build runs without a network";
  }
  const int reader = accept(listener, nullptr, nullptr);
  ASSERT_GE(reader, 0);
  close(listener);
  // Neither end goes to the program but as its standard output.
  fcntl(client, F_SETFD, FD_CLOEXEC);
  fcntl(reader, F_SETFD, FD_CLOEXEC);
  program_options options;
  options.stdout_descriptor = client;
  // Reads a little, then closes its end with data unread: the connection is reset.
  options.side_reader = reader;
  options.side_reader_bytes = 100000;
  const program_run run = run_program(long_script(50000), options);
  close(client);
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.status, 0);
}

// An error the program has no words of its own for is told by the system's number and the
// system's description: an eventfd refuses every write that is not of eight bytes.
TEST(write_faults, an_unknown_error_is_told_with_the_system_description) {
#ifndef __linux__
  GTEST_SKIP() << "an eventfd, which refuses writes of any size but eight bytes, is Linux's";
#else
  program_options options;
  options.stdout_descriptor = eventfd(0, EFD_CLOEXEC);
  ASSERT_GE(options.stdout_descriptor, 0);
  const program_run run = run_program("2 90 2\n", options);
  close(options.stdout_descriptor);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, write_error_prefix + "blad systemu nr " + std::to_string(EINVAL) + " (" +
                            std::strerror(EINVAL) + ")\n");
#endif
}

// A device whose write takes nothing and names no error (a write() that returns 0, made so
// by a preloaded library): the blocks before it are written intact, then one line and
// status 1, instead of retrying for ever.
TEST(write_faults, a_write_that_takes_nothing_is_reported_with_status_1) {
#ifdef PRZELICZNIK_SANITIZED
  GTEST_SKIP() << "a sanitizer's runtime must be the first library loaded";
#endif
#ifndef PRZELICZNIK_WRITE_TAKES_NOTHING
  GTEST_SKIP() << "a library preloaded to stand in for write() is built on Linux only";
#else
  const std::string library = PRZELICZNIK_WRITE_TAKES_NOTHING;
  const std::string script = long_script(5000);
  const program_run expected = run_program(script);
  ASSERT_GT(expected.output.size(), 2 * (256U << 10));
  program_options options;
  options.environment = preload_environment(library);
  options.environment.emplace_back("PRZELICZNIK_TAKES_NOTHING_AFTER=262144");
  options.timeout_seconds = 20;
  const program_run run = run_program(script, options);
  ASSERT_FALSE(run.timed_out) << "a write that took nothing was retried";
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, write_error_prefix + "urzadzenie nie przyjelo zadnych danych\n");
  EXPECT_EQ(run.output.size(), 262144U);
  EXPECT_TRUE(run.output == expected.output.substr(0, run.output.size()));
#endif
}

// yes 1 | przelicznik-czasu | head -c 100: once the reader has gone the program stops at
// once, quietly, with status 0, and reads no more.
TEST(write_faults, a_reader_that_goes_away_ends_the_program_quietly) {
  program_session session = start_program();
  ASSERT_GT(session.pid, 0);
  std::string head;
  ASSERT_TRUE(read_until(session, head, menu, 10));
  close(session.output);
  session.output = -1;
  // The program is waiting for input; every answer keeps it going until it writes again.
  std::string answers;
  while (answers.size() < (1 << 16)) {
    answers += "1 ";
  }
  std::size_t written = 0;
  for (int i = 0; i < 64; ++i) {
    const ssize_t count = write(session.input, answers.data(), answers.size());
    if (count <= 0) {
      break;  // the program has ended: no one reads its input any more
    }
    written += static_cast<std::size_t>(count);
  }
  const program_run run = finish_program(session, head);
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "");
  // What the pipe holds, and the little read before the first full buffer went out.
  EXPECT_LT(written, answers.size() * 16) << "the program kept reading after its reader left";
}

}  // namespace
