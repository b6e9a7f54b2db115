// Runs a program and reports its peak resident set, as GNU time's %M does, on any POSIX
// system: the tests start it from this small process, since a child spawned straight from a
// large test process counts the test's own memory in its peak (Linux carries the parent's
// high-water mark over the exec that follows vfork). It spawns rather than forks, so that
// it runs under qemu-user too.
//
//   peak_memory REPORT PROGRAM [ARGUMENT...]
//
// The peak goes to REPORT in KiB, one line; the exit status is the program's, or 128 plus
// the signal that ended it.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>

extern char** environ;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: peak_memory REPORT PROGRAM [ARGUMENT...]\n", stderr);
    return 125;
  }
  pid_t child = -1;
  if (const int error = posix_spawnp(&child, argv[2], nullptr, nullptr, argv + 2, environ);
      error != 0) {
    std::fprintf(stderr, "peak_memory: cannot start %s (error %d)\n", argv[2], error);
    return 127;
  }
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0) {
    if (errno != EINTR) {
      return 125;
    }
  }
#ifdef __APPLE__
  const long peak_kib = usage.ru_maxrss / 1024;  // bytes there, KiB elsewhere
#else
  const long peak_kib = usage.ru_maxrss;
#endif
  if (std::FILE* report = std::fopen(argv[1], "w"); report != nullptr) {
    std::fprintf(report, "%ld\n", peak_kib);
    std::fclose(report);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
