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
  // piped script must not end it early. Output is written with its CR LF by write_output_once.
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

// Standard output is written with WriteFile, so that a failure comes back as the system's own
// error, not as the C runtime's mapping of it (which makes a broken pipe and a full disk alike
// EINVAL). The text mode's line ends are done here: each "\n" goes out as CR LF.
long write_output_once(const char* data, std::size_t size) {
  const HANDLE output = standard_handle(STD_OUTPUT_HANDLE);
  // At most this many bytes of `data` a call, so that their line ends fit the translation.
  constexpr std::size_t piece = 8192;
  char translated[2 * piece];
  const std::size_t taken = size < piece ? size : piece;
  std::size_t length = 0;
  for (std::size_t i = 0; i < taken; ++i) {
    if (data[i] == '\n') {
      translated[length++] = '\r';
    }
    translated[length++] = data[i];
  }
  for (std::size_t done = 0; done < length;) {
    DWORD written = 0;
    if (WriteFile(output, translated + done, static_cast<DWORD>(length - done), &written,
                  nullptr) == 0) {
      const DWORD error = GetLastError();
      return -static_cast<long>(error != 0 ? error : ERROR_WRITE_FAULT);
    }
    if (written == 0) {
      return write_took_nothing;  // a success that took nothing would be retried forever
    }
    done += written;
  }
  return static_cast<long>(taken);
}

bool is_interruption(int) {
  return false;  // a Windows write is not interrupted by a signal
}

// ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers lack.
constexpr DWORD disk_quota_exceeded = 1295;

write_fault classify_write_error(int error) {
  switch (static_cast<DWORD>(error)) {
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:             // the pipe is being closed
    case ERROR_PIPE_NOT_CONNECTED:  // no reader at its other end (Wine says this)
      return write_fault::reader_gone;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return write_fault::no_space;
    case disk_quota_exceeded:
      return write_fault::over_quota;
    case ERROR_FILE_TOO_LARGE:
      return write_fault::file_too_large;
    case ERROR_WRITE_FAULT:
    case ERROR_CRC:
    case ERROR_IO_DEVICE:
      return write_fault::device_error;
    case ERROR_INVALID_HANDLE:
      return write_fault::output_closed;
    case ERROR_ACCESS_DENIED:  // what WriteFile says of a handle opened for reading only
      return write_fault::not_open_for_writing;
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
  DWORD length =
      FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                     static_cast<DWORD>(error), 0, text, static_cast<DWORD>(size), nullptr);
  // The system's text ends in a full stop and a line end; the message line has its own.
  while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' ||
                        text[length - 1] == '.' || text[length - 1] == ' ')) {
    --length;
  }
  text[length < size ? length : size - 1] = '\0';
}

// A pipe's size is set by whoever made it.
void widen_output_pipe(std::size_t) {}

int close_output() {
  const HANDLE output = standard_handle(STD_OUTPUT_HANDLE);
  if (output == INVALID_HANDLE_VALUE || output == nullptr) {
    return 0;
  }
  return CloseHandle(output) != 0 ? 0 : static_cast<int>(GetLastError());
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
