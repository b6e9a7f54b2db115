// The program with a person at it: every prompt is on screen before the program waits, and
// a clear reaches a terminal as the terminal's own sequence, never a pipe.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "dialogue_texts.h"
#include "program_runner.h"

namespace {

using namespace expected_texts;

const std::string clear_sequence = "\x1b[H\x1b[2J\x1b[3J";

// A driver that types each answer only after it has seen the prompt deadlocks against a
// program that waits with its prompt still in a buffer.
void expect_each_prompt_before_its_answer(const program_options& options) {
  program_session session = start_program(options);
  ASSERT_GT(session.pid, 0);
  std::string collected;
  const struct {
    std::string prompt;
    std::string answer;
  } steps[] = {
      {menu, "2\n"}, {number_prompt, "90\n"}, {continuation, "1\n"},
      {menu, "4\n"}, {number_prompt, "1\n"},  {continuation, "2\n"},
  };
  for (const auto& step : steps) {
    ASSERT_TRUE(read_until(session, collected, step.prompt, 10))
        << "no prompt after " << normalized_output(collected).size() << " bytes:\n"
        << normalized_output(collected);
    ASSERT_EQ(write(session.input, step.answer.data(), step.answer.size()),
              static_cast<ssize_t>(step.answer.size()));
  }
  const program_run run = finish_program(session, collected);
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(normalized_output(run.output),
            pass(minutes("5400", "1.5", "0.0625")) + pass(days("86400", "1440", "24")));
}

TEST(interactive_driver, sees_each_prompt_before_answering) {
  expect_each_prompt_before_its_answer({});
}

// A standard input that poll() cannot watch (it answers POLLNVAL, as macOS's does for a
// terminal device): made so by a preloaded poll(), on Linux, which notes each answer in
// `answered`.
program_options with_unwatchable_input(const temporary_file& answered) {
  program_options options;
#ifdef PRZELICZNIK_POLL_CANNOT_WATCH
  options.environment = preload_environment(PRZELICZNIK_POLL_CANNOT_WATCH);
  options.environment.push_back("PRZELICZNIK_POLL_ANSWERED=" + answered.path);
#endif
  return options;
}

// True once the preloaded poll() has answered for standard input: it took effect.
bool poll_was_replaced(const temporary_file& answered) {
  const off_t size = lseek(answered.descriptor, 0, SEEK_END);
  close(answered.descriptor);
  std::remove(answered.path.c_str());
  return size > 0;
}

bool can_preload() {
#ifndef PRZELICZNIK_POLL_CANNOT_WATCH
  return false;
#elif defined(PRZELICZNIK_SANITIZED)
  return false;  // a sanitizer's runtime must be the first library loaded
#else
  return !emulated_program();  // it would be loaded into the emulator
#endif
}

TEST(unwatchable_input, each_prompt_is_on_screen_before_its_read) {
  if (!can_preload()) {
    GTEST_SKIP() << "a poll() that cannot watch is preloaded on Linux, natively, unsanitized";
  }
  const temporary_file answered("poll");
  ASSERT_GE(answered.descriptor, 0);
  expect_each_prompt_before_its_answer(with_unwatchable_input(answered));
  EXPECT_TRUE(poll_was_replaced(answered)) << "the preloaded poll() was not the one called";
}

// The program's CPU time so far, in clock ticks, from /proc/PID/stat.
long cpu_ticks(int pid) {
  long user = -1;
  long system = -1;
  const std::string path = "/proc/" + std::to_string(pid) + "/stat";
  if (FILE* file = std::fopen(path.c_str(), "r"); file != nullptr) {
    // After the command's name in parentheses: the state, then ten numbers, then these two.
    char text[1024];
    const std::size_t length = std::fread(text, 1, sizeof text - 1, file);
    text[length] = '\0';
    std::fclose(file);
    if (const char* after_name = std::strrchr(text, ')'); after_name != nullptr) {
      std::sscanf(after_name + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %ld %ld", &user,
                  &system);
    }
  }
  return user < 0 || system < 0 ? -1 : user + system;
}

// Input handed over in non-blocking mode is waited for, not polled in a loop that spins.
TEST(unwatchable_input, a_wait_for_nonblocking_input_takes_no_cpu) {
  if (!can_preload()) {
    GTEST_SKIP() << "a poll() that cannot watch is preloaded on Linux, natively, unsanitized";
  }
  const temporary_file answered("poll");
  ASSERT_GE(answered.descriptor, 0);
  program_options options = with_unwatchable_input(answered);
  options.nonblocking_input = true;
  program_session session = start_program(options);
  ASSERT_GT(session.pid, 0);
  std::string collected;
  ASSERT_TRUE(read_until(session, collected, menu, 10));
  const long before = cpu_ticks(session.pid);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const long waited = cpu_ticks(session.pid) - before;
  const std::string answers = "2 90 2\n";
  ASSERT_EQ(write(session.input, answers.data(), answers.size()),
            static_cast<ssize_t>(answers.size()));
  const program_run run = finish_program(session, collected);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(normalized_output(run.output), pass(minutes("5400", "1.5", "0.0625")));
  ASSERT_GE(before, 0) << "no CPU time in /proc/PID/stat";
  // A loop that spins takes the whole second, some 100 ticks.
  EXPECT_LT(waited, 20) << "the program took " << waited << " ticks of CPU while it waited 1 s";
  EXPECT_TRUE(poll_was_replaced(answered)) << "the preloaded poll() was not the one called";
}

struct pseudo_terminal {
  int controller = -1;
  int terminal = -1;
};

pseudo_terminal open_pseudo_terminal() {
  pseudo_terminal result;
  result.controller = posix_openpt(O_RDWR | O_NOCTTY);
  if (result.controller < 0 || grantpt(result.controller) != 0 ||
      unlockpt(result.controller) != 0) {
    return result;
  }
  fcntl(result.controller, F_SETFD, FD_CLOEXEC);
  result.terminal = open(ptsname(result.controller), O_RDWR | O_NOCTTY | O_CLOEXEC);
  return result;
}

// Everything the program writes to the terminal, read from the other side.
std::string run_on_terminal(const std::string& input, const std::vector<std::string>& environment) {
  pseudo_terminal pty = open_pseudo_terminal();
  EXPECT_GE(pty.terminal, 0);
  program_options options;
  options.environment = environment;
  options.stdout_descriptor = pty.terminal;
  std::string screen;
  const program_run run = run_program(input, options);
  close(pty.terminal);
  EXPECT_EQ(run.status, 0);
  char buffer[4096];
  for (;;) {
    pollfd watched{pty.controller, POLLIN, 0};
    if (poll(&watched, 1, 2000) <= 0) {
      break;
    }
    const ssize_t count = read(pty.controller, buffer, sizeof buffer);
    if (count <= 0) {
      break;  // EIO once the last writer has gone
    }
    screen.append(buffer, static_cast<std::size_t>(count));
  }
  close(pty.controller);
  return screen;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(console_clear, writes_the_terminal_sequence_before_each_screen) {
  const std::string screen = run_on_terminal("1 60 1 2 90 2\n", {"TERM=xterm"});
  EXPECT_EQ(occurrences(screen, clear_sequence), 4U);
  // The terminal shows line feeds as CR LF; the sequence leads each menu and number prompt.
  EXPECT_EQ(screen.find(clear_sequence), 0U);
  EXPECT_NE(screen.find(clear_sequence + "============================\r\npodaj liczbe"),
            std::string::npos);
  EXPECT_EQ(occurrences(screen, "\x1b"), 4 * occurrences(clear_sequence, "\x1b"));
}

TEST(console_clear, writes_nothing_on_a_dumb_terminal) {
  const std::string screen = run_on_terminal("1 60 2\n", {"TERM=dumb"});
  EXPECT_NE(screen.find("Wybierz jednostke"), std::string::npos);
  EXPECT_EQ(screen.find('\x1b'), std::string::npos);
}

TEST(console_clear, writes_nothing_into_a_pipe) {
  program_options options;
  options.environment = {"TERM=xterm"};
  const program_run run = run_program("1 60 1 2 90 2\n", options);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output.find('\x1b'), std::string::npos);
}

}  // namespace

namespace {

// The clear must not hand a command to a shell, and the output needs no helper: under strace,
// the only program started is the converter itself, and it creates no process and no
// thread, on a terminal and on a pipe with many blocks of output.
TEST(strace_shows, no_process_and_no_thread_started) {
  if (emulated_program()) {
    GTEST_SKIP() << "under qemu-user strace sees the emulator's own threads, not the program's";
  }
  if (const std::string reason = missing_tool("strace"); !reason.empty()) {
    GTEST_SKIP() << reason;
  }
  // In the current folder, named by a path without a space: the launcher's words are split
  // at spaces, and TMPDIR may hold one.
  const temporary_file trace("trace", ".");
  const char* const trace_path = trace.path.c_str();
  ASSERT_GE(trace.descriptor, 0);
  close(trace.descriptor);
  const std::string launcher =
      std::string("strace -f -qq -A -e trace=execve,clone,clone3,fork,vfork -o ") + trace_path;
  ASSERT_EQ(setenv("PRZELICZNIK_LAUNCHER", launcher.c_str(), 1), 0);
  const std::string screen = run_on_terminal("1 60 1 2 90 2\n", {"TERM=xterm"});
  EXPECT_EQ(occurrences(screen, clear_sequence), 4U);
  std::string script;
  for (int pass = 0; pass < 20000; ++pass) {
    script += std::to_string(pass % 4 + 1) + " " + std::to_string(pass) + " 1\n";
  }
  const program_run piped = run_program(script + "1 1 2\n");
  unsetenv("PRZELICZNIK_LAUNCHER");
  EXPECT_EQ(piped.status, 0);
  EXPECT_GT(piped.output.size(), 4 * (256U << 10));
  std::string log;
  std::size_t clones = 0;
  if (FILE* file = std::fopen(trace_path, "r"); file != nullptr) {
    char line[1024];
    while (std::fgets(line, sizeof line, file) != nullptr) {
      log += line;
      if (std::strstr(line, "clone(") != nullptr || std::strstr(line, "clone3(") != nullptr) {
        ++clones;
      }
    }
    std::fclose(file);
  }
  std::remove(trace_path);
  // One execve for each of the two runs, the program itself.
  EXPECT_EQ(occurrences(log, "execve("), 2U) << log;
  EXPECT_EQ(occurrences(log, "fork("), 0U) << log;
  EXPECT_EQ(clones, 0U) << log;
}

}  // namespace
