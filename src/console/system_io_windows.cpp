#include <io.h>
#include <windows.h>

#include <climits>
#include <cstdlib>

#include "system_io.h"
#include "windows_console.h"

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

bool is_pipe(HANDLE handle) {
  return GetFileType(handle) == FILE_TYPE_PIPE;
}

// A named pipe handed over in non-blocking mode (PIPE_NOWAIT) is full when a write to it
// succeeds taking nothing, and empty when a read of it fails with ERROR_NO_DATA: a pipe in
// blocking mode waits instead, so neither answer needs the pipe's mode asked (which
// GetNamedPipeHandleState would need a right for, FILE_READ_ATTRIBUTES, that a caller
// handing over a write-only end may not have given). The mode is the caller's and stays as it
// is. Such a pipe has no handle to wait on: the wait is a sleep, twice as long each time in a
// row, from 1 ms up to 64, so that a pipe that stays full or empty wakes the program some
// 16 times a second, not a thousand, and one that is quick again is taken up at once.
struct pipe_wait {
  DWORD milliseconds = 1;
  void operator()() {
    Sleep(milliseconds);
    milliseconds = milliseconds < 64 ? 2 * milliseconds : 64;
  }
};

// The handle the clear's calls go to: standard output where the program can ask its
// console's mode, or else, where standard output is a console handle opened for writing
// only (the mode and the buffer's size need read access; a write to it still goes), the
// console's screen buffer opened anew for reading and writing. Null where standard output is
// no console: a file, a pipe, NUL.
HANDLE clear_target = nullptr;

HANDLE find_clear_target() {
  const HANDLE output = standard_handle(STD_OUTPUT_HANDLE);
  if (is_console(output)) {
    return output;
  }
  DWORD written = 0;
  if (output == INVALID_HANDLE_VALUE || output == nullptr ||
      GetFileType(output) != FILE_TYPE_CHAR ||
      WriteConsoleA(output, "", 0, &written, nullptr) == 0) {
    return nullptr;
  }
  const HANDLE screen =
      CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  return screen != INVALID_HANDLE_VALUE && is_console(screen) ? screen : nullptr;
}

// The console's calls, on the clear's handle, which is their context (a HANDLE is a pointer).
console_calls output_console_calls() {
  return {clear_target,
          [](void* output, std::uint32_t& mode) {
            DWORD found = 0;
            const bool got = GetConsoleMode(output, &found) != 0;
            mode = found;
            return got;
          },
          [](void* output, std::uint32_t mode) { return SetConsoleMode(output, mode) != 0; },
          [](void* output, std::string_view text) {
            DWORD written = 0;
            WriteFile(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
          },
          [](void* output, console_screen& screen) {
            CONSOLE_SCREEN_BUFFER_INFO info;
            if (GetConsoleScreenBufferInfo(output, &info) == 0) {
              return false;
            }
            screen = {{info.dwSize.X, info.dwSize.Y},
                      {info.dwCursorPosition.X, info.dwCursorPosition.Y},
                      {info.srWindow.Left, info.srWindow.Top},
                      info.wAttributes};
            return true;
          },
          [](void* output, console_cell from, std::uint32_t cells, std::uint16_t attributes) {
            const COORD start = {static_cast<SHORT>(from.column), static_cast<SHORT>(from.row)};
            DWORD written = 0;
            FillConsoleOutputCharacterA(output, ' ', cells, start, &written);
            FillConsoleOutputAttribute(output, attributes, cells, start, &written);
          },
          [](void* output, console_cell at) {
            SetConsoleCursorPosition(output,
                                     {static_cast<SHORT>(at.column), static_cast<SHORT>(at.row)});
          },
          [](void*, unsigned status) { ExitProcess(status); }};
}

// How the console clears, and its mode as found, put back on every way out (the end, a write
// error, Ctrl+C).
console_clearing console_state;

// Set by the console's handler, on a thread of its own, when Ctrl+C or Ctrl+Break comes.
HANDLE interrupt_signal = nullptr;

static_assert(ctrl_c_event == CTRL_C_EVENT && ctrl_break_event == CTRL_BREAK_EVENT);

// Ends the program at once, writing nothing more, however far the main thread has got.
BOOL WINAPI on_console_interrupt(DWORD event) {
  return handle_console_event(console_state, output_console_calls(), event,
                              [] { SetEvent(interrupt_signal); })
             ? TRUE
             : FALSE;
}

// A read that came back empty: Ctrl+C or Ctrl+Break at a console ends the program at once,
// writing nothing more; the end of the input (Ctrl+Z, a pipe's or a file's end) is left to
// the caller.
void end_if_read_interrupted(HANDLE input) {
  const empty_read_calls calls = {
      input, [](void*) { return GetLastError() == ERROR_OPERATION_ABORTED; },
      [](void* handle) { return is_console(handle); },
      [](void*, unsigned milliseconds) {
        return interrupt_signal != nullptr &&
               WaitForSingleObject(interrupt_signal, milliseconds) == WAIT_OBJECT_0;
      }};
  end_if_interrupted(console_state, output_console_calls(), calls);
}

}  // namespace

void prepare_process() {
  interrupt_signal = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(on_console_interrupt, TRUE);
}

// Read with ReadFile, not the C runtime, so that a console read that Ctrl+C cut short can be
// told from the end of the input, and the bytes come as they are.
std::size_t read_input(char* buffer, std::size_t capacity) {
  const HANDLE input = standard_handle(STD_INPUT_HANDLE);
  pipe_wait wait;
  for (;;) {
    DWORD count = 0;
    SetLastError(ERROR_SUCCESS);
    if (ReadFile(input, buffer, chunk(capacity), &count, nullptr) != 0 && count > 0) {
      return count;
    }
    if (GetLastError() != ERROR_NO_DATA || !is_pipe(input)) {
      break;
    }
    wait();  // an empty non-blocking pipe: nothing yet, not the end
  }
  end_if_read_interrupted(input);
  return 0;  // the end of the input; a read error, or no standard input at all, counts as one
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
// EINVAL). The bytes already hold their CR LF line ends (output_text.h): one call a block.
long write_output_once(const char* data, std::size_t size) {
  const HANDLE output = standard_handle(STD_OUTPUT_HANDLE);
  // What is offered: all of it at first. A non-blocking pipe may take a write all or nothing
  // (Wine's does), so a write larger than its buffer would never go: after a refusal, half as
  // much, down to a byte. Once even that is refused the pipe is full: the byte is offered again
  // after each wait, and the next call, with the pipe taking again, offers the rest whole.
  DWORD offer = chunk(size);
  pipe_wait wait;
  for (;;) {
    DWORD written = 0;
    if (WriteFile(output, data, offer, &written, nullptr) == 0) {
      const DWORD error = GetLastError();
      return -static_cast<long>(error != 0 ? error : ERROR_WRITE_FAULT);
    }
    if (written > 0 || size == 0 || !is_pipe(output)) {
      return static_cast<long>(written);  // 0, taking nothing, ends in a write error
    }
    if (offer > 1) {
      offer /= 2;
    } else {
      wait();  // a full non-blocking pipe: its reader has yet to make room
    }
  }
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
  leave_at_end_of_output(console_state, output_console_calls());
  const HANDLE output = standard_handle(STD_OUTPUT_HANDLE);
  if (output == INVALID_HANDLE_VALUE || output == nullptr) {
    return 0;
  }
  return CloseHandle(output) != 0 ? 0 : static_cast<int>(GetLastError());
}

clear_method output_clear_method() {
  clear_target = find_clear_target();
  return clear_target != nullptr ? clear_method::console_api : clear_method::nothing;
}

// Where the console interprets escape sequences (Windows Terminal, a recent console host) it
// writes clear_sequence; elsewhere it blanks the whole buffer and homes the cursor, and no
// escape byte is ever left in a console as text. The console's mode is put back as it was
// found on every way out.
void clear_by_console_api() {
  clear_console(console_state, output_console_calls());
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
  end_with_status(console_state, output_console_calls(), static_cast<unsigned>(status));
  ExitProcess(static_cast<UINT>(status));  // not reached: the end above does not come back
}

const char* environment_value(const char* name) {
  return std::getenv(name);
}

}  // namespace system_io
