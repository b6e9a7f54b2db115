// Preloaded into the program by a test: once PRZELICZNIK_TAKES_NOTHING_AFTER bytes have gone
// to standard output, every further write to it returns 0, taking nothing and naming no
// error, as a faulty device or file system may.
#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>

namespace {

std::size_t written_so_far = 0;

std::size_t limit() {
  const char* value = std::getenv("PRZELICZNIK_TAKES_NOTHING_AFTER");
  return value != nullptr ? static_cast<std::size_t>(std::strtoull(value, nullptr, 10)) : 0;
}

}  // namespace

extern "C" ssize_t write(int descriptor, const void* data, std::size_t size) {
  if (descriptor == STDOUT_FILENO) {
    const std::size_t room = limit() > written_so_far ? limit() - written_so_far : 0;
    if (room == 0) {
      return 0;
    }
    size = size < room ? size : room;
  }
  const long count = syscall(SYS_write, descriptor, data, size);
  if (descriptor == STDOUT_FILENO && count > 0) {
    written_so_far += static_cast<std::size_t>(count);
  }
  return count;
}
