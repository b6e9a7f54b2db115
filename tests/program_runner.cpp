/*
 * Starts the program under test as a child process with its standard streams on pipes, feeds it
 * input, and gathers its output, errors, exit status and, on request, peak memory. launch makes
 * the pipes and spawns the child, run_exchange moves the bytes in one poll loop, and wait_for_exit
 * reaps the child by the same deadline. run_program does this in one call; start_program,
 * read_until and finish_program, called in that order, let a test converse with the program
 * instead. Environment variables choose the command and tell which tools are missing.
 */
#include "program_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string_view>
#include <thread>
#include <utility>

extern char** environ;

namespace {

// Inherited entries that the options unset or set anew are left out before the new ones are added,
// so an override never stands beside the old value: with "A=1" in the options, an inherited "A=0"
// is dropped.
std::vector<std::string> child_environment(const program_options& options) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    bool replaced = false;
    for (const std::string& removed : options.unset) {
      replaced = replaced || removed == name;
    }
    for (const std::string& added : options.environment) {
      replaced = replaced || added.substr(0, added.find('=')) == name;
    }
    if (!replaced) {
      result.push_back(text);
    }
  }
  result.insert(result.end(), options.environment.begin(), options.environment.end());
  return result;
}

// Builds the null-terminated array that posix_spawnp expects. It points into the strings, which
// must stay alive and unchanged until the spawn is done.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> result;
  for (std::string& s : strings) {
    result.push_back(s.data());
  }
  result.push_back(nullptr);
  return result;
}

// Returns the child's pid, or -1 if it could not be started. A negative child_input starts it with
// standard input closed. An ignored signal stays ignored across exec, so the program starts with
// SIGPIPE ignored as well.
int spawn(const program_options& options, int child_input, int child_output, int child_errors,
          const std::string& memory_report = {}) {
  // A program that ends before reading all its input must not take the test down with it.
  signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> command = program_command();
  // Put in front of the whole command, so that peak_memory starts the launcher and emulator too,
  // if there are any.
  if (!memory_report.empty()) {
    command.insert(command.begin(), {PRZELICZNIK_PEAK_MEMORY, memory_report});
  }
  std::vector<std::string> environment = child_environment(options);
  std::vector<char*> argv = pointers(command);
  std::vector<char*> envp = pointers(environment);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (child_input >= 0) {
    // The copy dup2 makes does not carry the close-on-exec flag, so it outlives the exec while the
    // pipe's original ends close.
    posix_spawn_file_actions_adddup2(&actions, child_input, 0);
  } else {
    posix_spawn_file_actions_addclose(&actions, 0);
  }
  if (options.close_output) {
    posix_spawn_file_actions_addclose(&actions, 1);
  } else {
    posix_spawn_file_actions_adddup2(&actions, child_output, 1);
  }
  posix_spawn_file_actions_adddup2(&actions, child_errors, 2);
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -1;
}

// waitpid has no timeout, so this asks every 2 ms. Past the deadline it kills the child and then
// waits without a limit, so that no zombie is left. An end by a signal, this kill included, gives
// status -1.
void wait_for_exit(int pid, program_run& run, std::chrono::steady_clock::time_point deadline) {
  int status = 0;
  for (;;) {
    const int done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      run.timed_out = true;
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Takes the number on the last line, or 0 if the file can't be opened or is empty, and removes the
// file.
long read_memory_report(const std::string& path) {
  long kib = 0;
  if (FILE* file = std::fopen(path.c_str(), "r"); file != nullptr) {
    char line[256];
    while (std::fgets(line, sizeof line, file) != nullptr) {
      kib = std::atol(line);
    }
    std::fclose(file);
  }
  std::remove(path.c_str());
  return kib;
}

// What one poll loop moves between the test and the program: the input still to be written,
// and the output and errors to be read, each until it has ended.
struct exchange {
  int input = -1;  // non-blocking; closed once everything is written or the program stops reading
  // A view of the caller's input, which must outlive the exchange; its front moves on as bytes are
  // written.
  std::string_view unwritten;
  int output = -1;
  int errors = -1;
  // A descriptor the test reads and drops `side_bytes` bytes from, then closes.
  int side = -1;
  std::size_t side_bytes = 0;
};

// The -1 marks the stream as ended, and poll ignores a negative descriptor, so the array in
// run_exchange can keep its fixed places.
void close_descriptor(int& descriptor) {
  close(descriptor);
  descriptor = -1;
}

// Writes, reads and waits in one thread until the output and the errors have ended, or the
// deadline passes: a test that waits for its program needs no second thread (qemu-user has
// been seen to spin for minutes in a thread a test starts).
void run_exchange(exchange& pipes, program_run& run,
                  std::chrono::steady_clock::time_point deadline) {
  if (pipes.input >= 0 && pipes.unwritten.empty()) {
    close_descriptor(pipes.input);
  }
  char buffer[65536];
  while (pipes.output >= 0 || pipes.errors >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      run.timed_out = true;
      break;
    }
    pollfd watched[4] = {{pipes.input, POLLOUT, 0},
                         {pipes.output, POLLIN, 0},
                         {pipes.errors, POLLIN, 0},
                         {pipes.side, POLLIN, 0}};
    // On a timeout or an interrupted call the loop goes round again, and the time left decides
    // whether it ends.
    if (poll(watched, 4, static_cast<int>(left.count())) <= 0) {
      continue;
    }
    // Any event counts, not just POLLOUT: when the program has closed its input, poll reports an
    // error and the write then fails and closes this end.
    if (watched[0].revents != 0) {
      // The descriptor is non-blocking, so this takes only what fits. A blocking write could hang
      // for ever against a program that is itself waiting for its output to be read.
      const ssize_t count = write(pipes.input, pipes.unwritten.data(), pipes.unwritten.size());
      if (count > 0) {
        pipes.unwritten.remove_prefix(static_cast<std::size_t>(count));
      }
      if (pipes.unwritten.empty() || (count < 0 && errno != EINTR && errno != EAGAIN)) {
        close_descriptor(pipes.input);  // all written, or the program stopped reading
      }
    }
    for (const auto& [at, sink] : {std::pair{1, &run.output}, std::pair{2, &run.errors}}) {
      int& descriptor = at == 1 ? pipes.output : pipes.errors;
      if (watched[at].revents == 0) {
        continue;
      }
      // A hang-up may come without POLLIN; the read then returns 0 and ends the stream.
      const ssize_t count = read(descriptor, buffer, sizeof buffer);
      if (count > 0) {
        sink->append(buffer, static_cast<std::size_t>(count));
      } else if (count == 0 || errno != EINTR) {
        close_descriptor(descriptor);
      }
    }
    if (watched[3].revents != 0) {
      // Never takes more than is still owed: of 100000 bytes, at most 65536 in the first read and
      // 34464 after it.
      const ssize_t count = read(pipes.side, buffer, std::min(sizeof buffer, pipes.side_bytes));
      pipes.side_bytes -= count > 0 ? static_cast<std::size_t>(count) : 0;
      if (pipes.side_bytes == 0 || (count <= 0 && errno != EINTR)) {
        close_descriptor(pipes.side);
      }
    }
  }
  // Reached with streams still open after a timeout, or when the program ended its output before
  // reading all its input. The side descriptor is closed here too, so the caller gives it up.
  for (int* descriptor : {&pipes.input, &pipes.output, &pipes.errors, &pipes.side}) {
    if (*descriptor >= 0) {
      close_descriptor(*descriptor);
    }
  }
}

}  // namespace

namespace {

// Splits at whitespace and knows no quoting, so a path with a space in it would fall apart; a null
// text adds nothing.
void append_words(std::vector<std::string>& command, const char* text) {
  if (text != nullptr) {
    std::istringstream words(text);
    for (std::string word; words >> word;) {
      command.push_back(word);
    }
  }
}

// The emulator that a cross build's tests run under, or "".
const char* emulator() {
  // A variable that is set but empty still wins, which turns the built-in emulator off.
  const char* chosen = std::getenv("PRZELICZNIK_EMULATOR");
  return chosen != nullptr ? chosen : PRZELICZNIK_BUILT_IN_EMULATOR;
}

}  // namespace

// The launcher runs the emulator, which runs the program: "nice -n 5" and "qemu-arm" give nice -n
// 5 qemu-arm przelicznik-czasu. The program's path is added whole, so it may contain spaces.
std::vector<std::string> program_command() {
  std::vector<std::string> command;
  append_words(command, std::getenv("PRZELICZNIK_LAUNCHER"));
  append_words(command, emulator());
  const char* program = std::getenv("PRZELICZNIK_PROGRAM");
  command.emplace_back(program != nullptr ? program : "przelicznik-czasu");
  return command;
}

temporary_file::temporary_file(const std::string& stem, const char* folder) {
  if (folder == nullptr) {
    folder = std::getenv("TMPDIR");
  }
  path = std::string(folder != nullptr && folder[0] != '\0' ? folder : "/tmp") + "/przelicznik-" +
         stem + "-XXXXXX";
  // mkstemp writes the name it chose over the X's in path itself and opens the file; the
  // descriptor is -1 on failure.
  descriptor = mkstemp(path.data());
}

bool emulated_program() {
  return emulator()[0] != '\0';
}

// The loader splits LD_PRELOAD at spaces and colons, so "/my tests/poll.so" is given as the bare
// name poll.so, with "/my tests" put ahead of the existing library search path.
std::vector<std::string> preload_environment(const std::string& library) {
  const std::size_t slash = library.rfind('/');
  if (library.find_first_of(" :") == std::string::npos || slash == std::string::npos) {
    return {"LD_PRELOAD=" + library};
  }
  const char* search = std::getenv("LD_LIBRARY_PATH");
  return {"LD_PRELOAD=" + library.substr(slash + 1),
          "LD_LIBRARY_PATH=" + library.substr(0, slash) +
              (search != nullptr && search[0] != '\0' ? std::string(":") + search : "")};
}

// Returns the reason to give, or "" if the tool is not listed. With "a=get a|b=get b", asking for
// b gives "b is not installed: get b".
std::string missing_tool(std::string_view tool) {
  const char* missing = std::getenv("PRZELICZNIK_MISSING_TOOLS");
  std::string_view rest = missing != nullptr ? missing : "";
  // tool=what installs it, each followed by |
  while (!rest.empty()) {
    const std::string_view entry = rest.substr(0, rest.find('|'));
    // The last entry has no | after it, so the length is capped at what is left.
    rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
    const std::size_t equals = entry.find('=');
    if (entry.substr(0, equals) == tool && equals != std::string_view::npos) {
      return std::string(tool) + " is not installed: " + std::string(entry.substr(equals + 1));
    }
  }
  return "";
}

bool windows_program() {
  return std::getenv("PRZELICZNIK_CRLF") != nullptr;
}

// Drops a carriage return only right before a newline: "a\r\r\n" becomes "a\r\n", and one at the
// very end stays.
std::string normalized_output(const std::string& output) {
  if (!windows_program()) {
    return output;
  }
  std::string result;
  for (std::size_t i = 0; i < output.size(); ++i) {
    if (!(output[i] == '\r' && i + 1 < output.size() && output[i + 1] == '\n')) {
      result += output[i];
    }
  }
  return result;
}

namespace {

// Starts the program with pipes for whichever of its standard streams the options leave to
// the test. With a memory report path, it runs under peak_memory writing there.
program_session launch(const program_options& options, const std::string& memory_report) {
  int input_pipe[2];
  int output_pipe[2];
  int error_pipe[2];
  program_session session;
  for (int* ends : {input_pipe, output_pipe, error_pipe}) {
    if (pipe(ends) != 0) {
      return session;
    }
    // Only the ends the program is given as its standard streams go to it.
    fcntl(ends[0], F_SETFD, FD_CLOEXEC);
    // If the program inherited the write end of its own input, it would never see that input end.
    fcntl(ends[1], F_SETFD, FD_CLOEXEC);
  }
  if (options.nonblocking_input) {
    fcntl(input_pipe[0], F_SETFL, fcntl(input_pipe[0], F_GETFL) | O_NONBLOCK);
  }
  const int child_output =
      options.stdout_descriptor >= 0 ? options.stdout_descriptor : output_pipe[1];
  session.pid = spawn(options, options.close_input ? -1 : input_pipe[0], child_output,
                      error_pipe[1], memory_report);
  // The test must drop its copies of the child's ends: while it held the write ends, the output
  // and errors would never reach their end, and run_exchange would wait until the deadline.
  close(input_pipe[0]);
  close(output_pipe[1]);
  close(error_pipe[1]);
  session.input = input_pipe[1];
  session.output = output_pipe[0];
  session.errors = error_pipe[0];
  return session;
}

}  // namespace

// One deadline covers both the exchange and the wait. If the program can't be started, the result
// is an untouched program_run.
program_run run_program(const std::string& input, const program_options& options) {
  std::string memory_report;
  if (options.measure_peak_memory) {
    const temporary_file report("memory");
    // Only the reserved name is needed, as peak_memory opens the report by its path.
    close(report.descriptor);
    memory_report = report.path;
  }
  program_session session = launch(options, memory_report);
  program_run run;
  if (session.pid < 0) {
    close(session.input);
    close(session.output);
    close(session.errors);
    return run;
  }
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(options.timeout_seconds);
  // This affects the test's end alone; the program's end of the pipe keeps its own mode.
  fcntl(session.input, F_SETFL, fcntl(session.input, F_GETFL) | O_NONBLOCK);
  exchange pipes{session.input,       input,
                 session.output,      session.errors,
                 options.side_reader, options.side_reader_bytes};
  run_exchange(pipes, run, deadline);
  wait_for_exit(session.pid, run, deadline);
  if (!memory_report.empty()) {
    run.peak_memory_kib = read_memory_report(memory_report);
  }
  return run;
}

program_session start_program(const program_options& options) {
  return launch(options, {});
}

// Succeeds once the output so far ends with the wanted text, not merely contains it, and reads
// nothing if it already does. The collected bytes stay raw and are normalized afresh each time,
// since a \r\n pair may be split between two reads. The size is compared first so that the
// subtraction can't wrap around.
bool read_until(program_session& session, std::string& collected, const std::string& wanted,
                int timeout_seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  char buffer[4096];
  while (normalized_output(collected).size() < wanted.size() ||
         normalized_output(collected).compare(normalized_output(collected).size() - wanted.size(),
                                              wanted.size(), wanted) != 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd watched{session.output, POLLIN, 0};
    if (left.count() <= 0 || poll(&watched, 1, static_cast<int>(left.count())) <= 0) {
      return false;
    }
    const ssize_t count = read(session.output, buffer, sizeof buffer);
    if (count <= 0) {
      return false;
    }
    collected.append(buffer, static_cast<std::size_t>(count));
  }
  return true;
}

// Closing the input first lets a program that reads to the end of its input finish. What
// read_until collected goes in front of the rest of the output. The session's descriptors are
// closed afterwards and must not be used again.
program_run finish_program(program_session& session, std::string collected) {
  if (session.input >= 0) {
    close(session.input);
  }
  program_run run;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  exchange pipes{-1, {}, session.output, session.errors};
  run_exchange(pipes, run, deadline);
  run.output = std::move(collected) + run.output;
  wait_for_exit(session.pid, run, deadline);
  return run;
}
