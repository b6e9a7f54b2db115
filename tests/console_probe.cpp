// A Windows test tool, run in a console whose buffer is taller than its window: it fills the
// buffer with text as a cmd window that has been in use would be, starts the program in the
// same console with its answers on a pipe, and reads the console's whole buffer from inside
// (ReadConsoleOutputCharacterA) once the first menu shows and again when the program has
// ended. It writes both, with the program's exit status, the console's output mode before
// and after the program, and the colours the buffer's cells hold at the end, to a report
// file. It writes in colours of its own (yellow on blue), which a clear blanks in too.
//
//   console_probe.exe REPORT-FILE ANSWERS      (PRZELICZNIK_PROBED names PROGRAM.exe)
//
// With PRZELICZNIK_PROBE_WRITE_ONLY set, the program's standard output is the console opened
// anew for writing only, a handle whose mode cannot be asked. With PRZELICZNIK_PROBE_NUL set,
// it is NUL, a character device that is no console: the program writes nothing there, and
// must not clear the console it was started in (the menu never shows, so nothing waits for
// it).
// The program is named in the environment: wineconsole starts a program whose arguments
// name an existing .exe without a working console.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr SHORT buffer_columns = 80;
constexpr SHORT buffer_rows = 300;
constexpr int lines_before = 200;

// The whole buffer, a line a row, trailing blanks and empty last rows dropped.
std::string buffer_text(HANDLE console) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  GetConsoleScreenBufferInfo(console, &info);
  std::string text;
  std::string row(static_cast<std::size_t>(info.dwSize.X), ' ');
  for (SHORT y = 0; y < info.dwSize.Y; ++y) {
    DWORD read = 0;
    ReadConsoleOutputCharacterA(console, row.data(), static_cast<DWORD>(row.size()), {0, y}, &read);
    std::string line = row.substr(0, read);
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  while (text.size() >= 2 && text.compare(text.size() - 2, 2, "\n\n") == 0) {
    text.pop_back();
  }
  return text == "\n" ? "" : text;
}

// The distinct colours (attributes) of the whole buffer's cells, in hexadecimal.
std::string buffer_attributes(HANDLE console) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  GetConsoleScreenBufferInfo(console, &info);
  bool seen[65536] = {};
  std::string listed;
  std::basic_string<WORD> row(static_cast<std::size_t>(info.dwSize.X), 0);
  for (SHORT y = 0; y < info.dwSize.Y; ++y) {
    DWORD read = 0;
    ReadConsoleOutputAttribute(console, row.data(), static_cast<DWORD>(row.size()), {0, y}, &read);
    for (DWORD x = 0; x < read; ++x) {
      if (!seen[row[x]]) {
        seen[row[x]] = true;
        char text[16];
        std::snprintf(text, sizeof text, " 0x%x", row[x]);
        listed += text;
      }
    }
  }
  return listed;
}

bool shows_menu(HANDLE console) {
  const std::string text = buffer_text(console);
  return text.find(" 4  - dzien\n-----------------------------\n") != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
  const char* program = std::getenv("PRZELICZNIK_PROBED");
  if (argc != 3 || program == nullptr) {
    std::fprintf(stderr,
                 "usage: PRZELICZNIK_PROBED=PROGRAM.exe console_probe REPORT-FILE ANSWERS\n");
    return 2;
  }
  const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
  FILE* report = std::fopen(argv[1], "wb");
  if (console == INVALID_HANDLE_VALUE || report == nullptr) {
    return 2;
  }
  SetConsoleScreenBufferSize(console, {buffer_columns, buffer_rows});
  constexpr WORD yellow_on_blue =
      FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_INTENSITY | BACKGROUND_BLUE;
  SetConsoleTextAttribute(console, yellow_on_blue);
  CONSOLE_SCREEN_BUFFER_INFO info;
  GetConsoleScreenBufferInfo(console, &info);
  std::fprintf(report, "buffer %d rows, window %d rows\n", info.dwSize.Y,
               info.srWindow.Bottom - info.srWindow.Top + 1);
  for (int i = 1; i <= lines_before; ++i) {
    char line[64];
    const int length = std::snprintf(line, sizeof line, "linia przed programem %d\r\n", i);
    DWORD written = 0;
    WriteFile(console, line, static_cast<DWORD>(length), &written, nullptr);
  }

  // The console's output mode as the program finds it, to compare with the mode it leaves.
  DWORD mode_before = 0;
  GetConsoleMode(console, &mode_before);

  SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
  HANDLE answers_read = nullptr;
  HANDLE answers_write = nullptr;
  CreatePipe(&answers_read, &answers_write, &inheritable, 0);
  SetHandleInformation(answers_write, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(console, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  HANDLE program_output = console;
  if (std::getenv("PRZELICZNIK_PROBE_WRITE_ONLY") != nullptr) {
    program_output = CreateFileA("CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 &inheritable, OPEN_EXISTING, 0, nullptr);
    DWORD unasked = 0;
    std::fprintf(report, "write-only console output: mode %s\n",
                 GetConsoleMode(program_output, &unasked) != 0 ? "told" : "not told");
  }
  const bool to_nul = std::getenv("PRZELICZNIK_PROBE_NUL") != nullptr;
  if (to_nul) {
    program_output = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 &inheritable, OPEN_EXISTING, 0, nullptr);
  }
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = answers_read;
  startup.hStdOutput = program_output;
  startup.hStdError = console;
  PROCESS_INFORMATION process = {};
  std::string command = std::string("\"") + program + "\"";
  if (CreateProcessA(program, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                     &process) == 0) {
    std::fprintf(report, "could not start %s: error %lu\n", program, GetLastError());
    std::fclose(report);
    return 1;
  }
  CloseHandle(answers_read);

  for (int wait = 0; wait < 400 && !to_nul && !shows_menu(console); ++wait) {
    Sleep(50);
  }
  if (!to_nul) {
    std::fprintf(report, "=== at the first menu\n%s", buffer_text(console).c_str());
  }
  DWORD written = 0;
  const std::string answers = std::string(argv[2]) + "\r\n";
  WriteFile(answers_write, answers.data(), static_cast<DWORD>(answers.size()), &written, nullptr);
  CloseHandle(answers_write);
  WaitForSingleObject(process.hProcess, 20000);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  std::fprintf(report, "=== at the end, status %lu\n%s", status, buffer_text(console).c_str());
  DWORD mode_after = 0;
  GetConsoleMode(console, &mode_after);
  std::fprintf(report, "console mode before 0x%lx, after 0x%lx\n", mode_before, mode_after);
  std::fprintf(report, "colours%s\n", buffer_attributes(console).c_str());
  std::fclose(report);
  return 0;
}
