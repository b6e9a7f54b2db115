// Preloaded into the program by a test: poll() answers POLLNVAL, at once, for standard input
// and output, as macOS's poll() answers for a terminal device that it cannot watch; select()
// still can. Both of the C library's names for poll are taken, the plain one and the one a
// fortified build calls. Linux's struct pollfd and POLLNVAL, written out: <poll.h> declares
// poll() as writing its array only, where it reads it too. Each answer for standard input
// adds a byte to the file PRZELICZNIK_POLL_ANSWERED names, for the test to see that this
// poll() is the one the program called.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>

namespace {

struct watched_descriptor {
  int fd;
  short events;
  short revents;
};

constexpr short invalid_request = 0x020;  // POLLNVAL

void note_answer() {
  if (const char* path = std::getenv("PRZELICZNIK_POLL_ANSWERED"); path != nullptr) {
    const int file = open(path, O_WRONLY | O_APPEND | O_CLOEXEC);
    if (file >= 0) {
      (void)!write(file, "p", 1);
      close(file);
    }
  }
}

}  // namespace

extern "C" int poll(watched_descriptor* descriptors, unsigned long count, int /*timeout*/) {
  int answered = 0;
  for (unsigned long i = 0; i < count; ++i) {
    const bool standard = descriptors[i].fd == 0 || descriptors[i].fd == 1;
    descriptors[i].revents = standard ? invalid_request : 0;
    answered += standard ? 1 : 0;
  }
  if (answered != 0) {
    note_answer();
  }
  return answered;
}

extern "C" int __poll_chk(watched_descriptor* descriptors, unsigned long count, int timeout,
                          std::size_t /*size*/) {
  return poll(descriptors, count, timeout);
}
