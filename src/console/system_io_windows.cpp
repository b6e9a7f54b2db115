#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "system_io.h"

namespace system_io {
namespace {

HANDLE standard_handle(DWORD which) {
  return GetStdHandle(which);
}

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && handle != nullptr &&
         GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode) != 0;
}

unsigned chunk(std::size_t size) {
  return size > INT_MAX ? INT_MAX : static_cast<unsigned>(size);
}

}  // namespace

void prepare_process() {
  // Input as bytes, as on every other system: CR is white space anyway, and a 0x1A byte in a
  // piped script must not end it early. Output stays in text mode: "\n" becomes CR LF.
  _setmode(0, _O_BINARY);
}

std::size_t read_input(char* buffer, std::size_t capacity) {
  for (;;) {
    const int count = _read(0, buffer, chunk(capacity));
    if (count >= 0) {
      return static_cast<std::size_t>(count);
    }
    if (errno != EINTR) {
      return 0;
    }
  }
}

bool input_would_wait() {
  const HANDLE input = standard_handle(STD_INPUT_HANDLE);
  if (input == INVALID_HANDLE_VALUE || input == nullptr) {
    return false;
  }
  switch (GetFileType(input)) {
    case FILE_TYPE_PIPE: {
      // When the pipe cannot say (a broken one has ended anyway), flushing first is safe.
      DWORD available = 0;
      return PeekNamedPipe(input, nullptr, 0, nullptr, &available, nullptr) == 0 || available == 0;
    }
    case FILE_TYPE_CHAR:
      return true;  // a console: a person types, so show everything first
    default:
      return false;  // a file never waits
  }
}

long write_output_once(const char* data, std::size_t size) {
  const int count = _write(1, data, chunk(size));
  return count >= 0 ? count : -errno;
}

// A pipe's size is set by whoever made it.
void widen_output_pipe(std::size_t) {}

int close_output() {
  return _close(1) == 0 ? 0 : errno;
}

clear_method output_clear_method() {
  return is_console(standard_handle(STD_OUTPUT_HANDLE)) ? clear_method::console_api
                                                        : clear_method::nothing;
}

// What the console's own clear does: the whole buffer blanked in its current colours, and
// the cursor home.
void clear_console_window() {
  const HANDLE console = standard_handle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (GetConsoleScreenBufferInfo(console, &info) == 0) {
    return;
  }
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  const COORD home = {0, 0};
  DWORD written = 0;
  FillConsoleOutputCharacterA(console, ' ', cells, home, &written);
  FillConsoleOutputAttribute(console, info.wAttributes, cells, home, &written);
  SetConsoleCursorPosition(console, home);
}

void report_error(std::string_view line) {
  const char* data = line.data();
  std::size_t size = line.size();
  while (size > 0) {
    const int count = _write(2, data, chunk(size));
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
