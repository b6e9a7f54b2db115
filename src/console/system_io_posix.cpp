#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/select.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "system_io.h"

namespace system_io {
namespace {

// FD_SET for one descriptor. The C libraries' macros convert the descriptor each its own way
// (glibc to long, musl and FreeBSD to an unsigned type), which -Wsign-conversion reports in
// code that cannot choose a type to suit them all.
void watch_only(fd_set& watched, int descriptor) {
  FD_ZERO(&watched);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-conversion"
  FD_SET(descriptor, &watched);
#pragma GCC diagnostic pop
}

// Whether `descriptor` is ready for `events` (POLLIN, POLLOUT), or has ended or failed, so
// that a read or write of it returns at once; waits up to `timeout` milliseconds for it, or
// for ever at -1. poll() cannot watch some descriptors that are open: macOS's answers
// POLLNVAL for a terminal device (a program whose input is /dev/tty reopened), at once, so
// that a loop on it would spin and a prompt would never be shown before the read. select()
// can watch those, and is asked instead.
bool ready_for(int descriptor, short events, int timeout) {
  pollfd request{descriptor, events, 0};
  int ready = 0;
  do {
    ready = poll(&request, 1, timeout);
  } while (ready < 0 && errno == EINTR);
  if (ready <= 0 || (request.revents & POLLNVAL) == 0) {
    return ready != 0;  // an error of poll's own does not wait either
  }
  if (fcntl(descriptor, F_GETFD) < 0) {
    return true;  // closed: a read or write fails at once
  }
  fd_set watched;
  do {
    watch_only(watched, descriptor);
    timeval limit{timeout / 1000, timeout % 1000 * 1000};
    ready = select(descriptor + 1, events == POLLIN ? &watched : nullptr,
                   events == POLLIN ? nullptr : &watched, nullptr, timeout < 0 ? nullptr : &limit);
  } while (ready < 0 && errno == EINTR);
  return ready != 0;
}

}  // namespace

void prepare_process() {
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}

std::size_t read_input(char* buffer, std::size_t capacity) {
  for (;;) {
    const ssize_t count = read(STDIN_FILENO, buffer, capacity);
    if (count >= 0) {
      return static_cast<std::size_t>(count);
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      ready_for(STDIN_FILENO, POLLIN, -1);  // handed over in non-blocking mode: wait
    } else if (errno != EINTR) {
      return 0;
    }
  }
}

bool input_would_wait() {
  // An error, a hang-up or a closed descriptor does not wait: the read returns at once.
  return !ready_for(STDIN_FILENO, POLLIN, 0);
}

long write_output_once(const char* data, std::size_t size) {
  for (;;) {
    const ssize_t count = write(STDOUT_FILENO, data, size);
    if (count >= 0) {
      return count;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      ready_for(STDOUT_FILENO, POLLOUT, -1);  // handed over in non-blocking mode: wait
    } else if (errno != EINTR) {
      return -errno;
    }
  }
}

write_fault classify_write_error(int error) {
  switch (error) {
    case EPIPE:
    case ECONNRESET:  // a socket whose reader closed it with data unread
#ifdef __APPLE__
    // What Apple's kernels say, for a while, of a TCP socket whose peer is going away
    // (libuv, Go and SwiftNIO take it so too).
    case EPROTOTYPE:
#endif
      return write_fault::reader_gone;
    case ENOSPC:
      return write_fault::no_space;
#ifdef EDQUOT
    case EDQUOT:
      return write_fault::over_quota;
#endif
    case EFBIG:
      return write_fault::file_too_large;
    case EIO:
      return write_fault::device_error;
    case EBADF:
      // Both a closed descriptor and one open for reading only; only the first has flags.
      return fcntl(STDOUT_FILENO, F_GETFL) < 0 ? write_fault::output_closed
                                               : write_fault::not_open_for_writing;
    case EACCES:
    case EPERM:
      return write_fault::no_permission;
    case write_took_nothing:
      return write_fault::nothing_written;
    default:
      return write_fault::other;
  }
}

void describe_error(int error, char* text, std::size_t size) {
  if (size == 0) {
    return;
  }
  // strerror's text is read at once: the program has one thread and never sets a locale.
  const char* description = std::strerror(error);
  std::size_t length = std::strlen(description);
  length = length < size - 1 ? length : size - 1;
  std::memcpy(text, description, length);
  text[length] = '\0';
}

void widen_output_pipe(std::size_t bytes) {
#ifdef F_SETPIPE_SZ
  const int size = fcntl(STDOUT_FILENO, F_GETPIPE_SZ);
  if (size >= 0 && static_cast<std::size_t>(size) < bytes) {
    fcntl(STDOUT_FILENO, F_SETPIPE_SZ, static_cast<int>(bytes));
  }
#else
  (void)bytes;
#endif
}

int close_output() {
  if (close(STDOUT_FILENO) != 0 && errno != EINTR) {
    return errno;
  }
  return 0;
}

clear_method output_clear_method() {
  if (isatty(STDOUT_FILENO) == 0) {
    return clear_method::nothing;
  }
  const char* terminal = std::getenv("TERM");
  if (terminal != nullptr && std::strcmp(terminal, "dumb") == 0) {
    return clear_method::nothing;
  }
  return clear_method::escape_sequence;
}

void clear_by_console_api() {}

void report_error(std::string_view line) {
  const char* data = line.data();
  std::size_t size = line.size();
  while (size > 0) {
    const ssize_t count = write(STDERR_FILENO, data, size);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count <= 0) {
      return;
    }
    data += count;
    size -= static_cast<std::size_t>(count);
  }
}

void exit_now(int status) {
  _exit(status);
}

const char* environment_value(const char* name) {
  return std::getenv(name);
}

}  // namespace system_io
