// A Windows test tool: starts the program with one of its standard handles a named pipe in
// non-blocking mode (PIPE_NOWAIT), as a caller may hand it over, and the other a file.
//
//   nowait_pipe.exe output PROGRAM.exe ANSWERS-FILE    its output through a non-blocking pipe
//                                                      that the tool reads slowly, looking
//                                                      first how much it holds, so that it
//                                                      fills and no read is waiting when the
//                                                      program writes; once it has read 64 KiB
//                                                      it stops reading for two seconds; what it
//                                                      reads goes to the tool's own standard output
//   nowait_pipe.exe input PROGRAM.exe ANSWERS-FILE     its input a non-blocking pipe, empty
//                                                      at first, which the tool fills after a
//                                                      while; its output is the tool's own
//
// The tool exits with the program's exit status.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr DWORD pipe_buffer = 65536;

HANDLE open_answers(const char* path) {
  SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
  return CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, &inheritable, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A named pipe: the tool's end, and the program's end in non-blocking mode, inheritable.
struct nowait_pipe {
  HANDLE ours = INVALID_HANDLE_VALUE;
  HANDLE programs = INVALID_HANDLE_VALUE;
};

nowait_pipe make_pipe(bool program_writes) {
  char name[64];
  std::snprintf(name, sizeof name, "\\\\.\\pipe\\przelicznik-nowait-%lu", GetCurrentProcessId());
  nowait_pipe pipe;
  pipe.ours = CreateNamedPipeA(name, program_writes ? PIPE_ACCESS_INBOUND : PIPE_ACCESS_OUTBOUND,
                               PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT, 1, pipe_buffer,
                               pipe_buffer, 0, nullptr);
  SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
  // Changing the handle's mode needs the right to write its attributes; the right to read
  // them, which asking the mode would need, is not given, as a caller need not give it.
  pipe.programs =
      CreateFileA(name, (program_writes ? GENERIC_WRITE : GENERIC_READ) | FILE_WRITE_ATTRIBUTES, 0,
                  &inheritable, OPEN_EXISTING, 0, nullptr);
  DWORD mode = PIPE_READMODE_BYTE | PIPE_NOWAIT;
  if (pipe.ours == INVALID_HANDLE_VALUE || pipe.programs == INVALID_HANDLE_VALUE ||
      SetNamedPipeHandleState(pipe.programs, &mode, nullptr, nullptr) == 0) {
    std::fprintf(stderr, "nowait_pipe: could not make the pipe: error %lu\n", GetLastError());
    ExitProcess(2);
  }
  return pipe;
}

PROCESS_INFORMATION start(const char* program, HANDLE input, HANDLE output) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process = {};
  std::string command = std::string("\"") + program + "\"";
  if (CreateProcessA(program, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                     &process) == 0) {
    std::fprintf(stderr, "nowait_pipe: could not start %s: error %lu\n", program, GetLastError());
    ExitProcess(2);
  }
  return process;
}

void write_all(HANDLE handle, const char* data, DWORD size) {
  while (size > 0) {
    DWORD written = 0;
    if (WriteFile(handle, data, size, &written, nullptr) == 0) {
      return;
    }
    data += written;
    size -= written;
  }
}

DWORD finish(const PROCESS_INFORMATION& process) {
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  return status;
}

// Reads the pipe slowly, a small piece at a time with pauses, and only what it holds, so that
// it stays full and no read of the tool's is waiting when the program writes, until the
// program ends and the pipe breaks; passes on what it read. Once it has read 64 KiB it stops
// reading for two seconds, while the test counts how often the program wakes.
DWORD run_with_nowait_output(const char* program, const char* answers) {
  const HANDLE input = open_answers(answers);
  nowait_pipe pipe = make_pipe(true);
  const PROCESS_INFORMATION process = start(program, input, pipe.programs);
  CloseHandle(pipe.programs);
  CloseHandle(input);
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  char piece[4096];
  DWORD total = 0;
  bool stopped = false;
  for (int reads = 0;; ++reads) {
    DWORD held = 0;
    if (PeekNamedPipe(pipe.ours, nullptr, 0, nullptr, &held, nullptr) == 0) {
      break;  // the program has ended and the pipe is empty
    }
    if (held == 0) {
      Sleep(1);
      continue;
    }
    DWORD count = 0;
    if (ReadFile(pipe.ours, piece, held < sizeof piece ? held : sizeof piece, &count, nullptr) ==
            0 ||
        count == 0) {
      break;
    }
    write_all(out, piece, count);
    total += count;
    if (!stopped && total >= 65536) {
      stopped = true;
      Sleep(2000);
    } else if (reads % 64 == 0) {
      Sleep(5);
    }
  }
  return finish(process);
}

// Leaves the pipe empty for a while, so that the program finds nothing to read, then writes
// the answers in pieces with pauses.
DWORD run_with_nowait_input(const char* program, const char* answers) {
  nowait_pipe pipe = make_pipe(false);
  const PROCESS_INFORMATION process =
      start(program, pipe.programs, GetStdHandle(STD_OUTPUT_HANDLE));
  CloseHandle(pipe.programs);
  Sleep(300);
  const HANDLE file = open_answers(answers);
  char piece[1000];
  DWORD count = 0;
  while (ReadFile(file, piece, sizeof piece, &count, nullptr) != 0 && count > 0) {
    write_all(pipe.ours, piece, count);
    Sleep(20);
  }
  CloseHandle(file);
  CloseHandle(pipe.ours);
  return finish(process);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || (std::strcmp(argv[1], "output") != 0 && std::strcmp(argv[1], "input") != 0)) {
    std::fprintf(stderr, "usage: nowait_pipe {output|input} PROGRAM.exe ANSWERS-FILE\n");
    return 2;
  }
  return static_cast<int>(std::strcmp(argv[1], "output") == 0
                              ? run_with_nowait_output(argv[2], argv[3])
                              : run_with_nowait_input(argv[2], argv[3]));
}
