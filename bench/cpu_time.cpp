// Runs a command with standard input from a file and standard output into a pipe that it
// drains at once, and prints the command's CPU time (user and system, from wait4) and its
// wall time, in seconds: "user system wall".
//
//   cpu_time [--one-cpu] INPUT-FILE COMMAND [ARGUMENT...]
//
// With --one-cpu the command and the drain share the CPU this starts on. In a virtual machine
// a wakeup sent to another CPU costs far more than one on the same CPU, and where the
// scheduler puts the drain changes from run to run, so without it the writer's system time
// swings with the placement rather than with what the writer does.
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

double seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

bool stay_on_this_cpu() {
  const int cpu = sched_getcpu();
  if (cpu < 0) {
    return false;
  }
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(static_cast<std::size_t>(cpu), &set);
  return sched_setaffinity(0, sizeof set, &set) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool one_cpu = argc > 1 && std::strcmp(argv[1], "--one-cpu") == 0;
  if (one_cpu) {
    --argc;
    ++argv;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: cpu_time [--one-cpu] INPUT-FILE COMMAND [ARGUMENT...]\n");
    return 2;
  }
  if (one_cpu && !stay_on_this_cpu()) {
    std::perror("cpu_time: sched_setaffinity");
    return 2;
  }
  const int input = open(argv[1], O_RDONLY | O_CLOEXEC);
  int ends[2];
  if (input < 0 || pipe(ends) != 0) {
    std::perror("cpu_time");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    dup2(input, 0);
    dup2(ends[1], 1);
    close(ends[0]);
    close(ends[1]);
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  close(ends[1]);
  static char sink[1 << 20];
  while (read(ends[0], sink, sizeof sink) > 0) {
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  std::printf("%.6f %.6f %.6f\n", seconds(usage.ru_utime), seconds(usage.ru_stime), wall.count());
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
