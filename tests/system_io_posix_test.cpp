// The POSIX calls behind the one write path, on real descriptors.
#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <array>
#include <cstdio>

#include "system_io.h"

namespace {

int drained_from = -1;
volatile sig_atomic_t interruptions = 0;

// A signal's handler that makes room in the pipe standard output is, as a reader would.
void make_room(int) {
  std::array<char, 4096> bytes;
  (void)!read(drained_from, bytes.data(), bytes.size());
  interruptions = interruptions + 1;
}

// A write that a signal interrupts before it has taken anything fails with EINTR: it is made
// again, not reported as an error. Standard output is a full pipe, and a timer's signal,
// whose handler has no SA_RESTART, empties some of it.
TEST(write_output_once, is_made_again_when_a_signal_interrupts_it) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  std::array<char, 4096> block{};
  fcntl(ends[1], F_SETFL, O_NONBLOCK);
  while (write(ends[1], block.data(), block.size()) > 0) {
  }
  fcntl(ends[1], F_SETFL, 0);
  std::fflush(stdout);
  const int saved_output = dup(STDOUT_FILENO);
  ASSERT_GE(saved_output, 0);
  dup2(ends[1], STDOUT_FILENO);
  drained_from = ends[0];
  interruptions = 0;
  struct sigaction action = {};
  action.sa_handler = make_room;
  sigemptyset(&action.sa_mask);
  struct sigaction before = {};
  sigaction(SIGALRM, &action, &before);
  const itimerval every_20_ms = {{0, 20000}, {0, 20000}};
  setitimer(ITIMER_REAL, &every_20_ms, nullptr);

  const long taken = system_io::write_output_once(block.data(), block.size());

  const itimerval stopped = {};
  setitimer(ITIMER_REAL, &stopped, nullptr);
  sigaction(SIGALRM, &before, nullptr);
  dup2(saved_output, STDOUT_FILENO);
  close(saved_output);
  close(ends[0]);
  close(ends[1]);
  EXPECT_GT(interruptions, 0);
  EXPECT_EQ(taken, static_cast<long>(block.size()));
}

// What each error of a write means: a reader gone ends the program quietly, anything else is
// reported. On Apple's systems a socket whose peer is going away can fail a write with
// EPROTOTYPE, which is its reader gone; elsewhere it is no error of a write's own.
TEST(classify_write_error, tells_a_reader_gone_from_a_failure) {
  using system_io::write_fault;
#ifdef __APPLE__
  constexpr write_fault protocol_wrong = write_fault::reader_gone;
#else
  constexpr write_fault protocol_wrong = write_fault::other;
#endif
  const struct {
    int error;
    write_fault fault;
  } cases[] = {
      {EPIPE, write_fault::reader_gone},
      {ECONNRESET, write_fault::reader_gone},
      {EPROTOTYPE, protocol_wrong},
      {ENOSPC, write_fault::no_space},
      {EFBIG, write_fault::file_too_large},
      {EIO, write_fault::device_error},
      {EACCES, write_fault::no_permission},
      {system_io::write_took_nothing, write_fault::nothing_written},
      {EINVAL, write_fault::other},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(system_io::classify_write_error(c.error), c.fault) << "errno " << c.error;
  }
}

}  // namespace
