/*
 * Turns a failed write to standard output into the program's end. The error code is sorted into a
 * system_io::write_fault, which decides between a silent exit and a report. The report is built in
 * a fixed stack buffer by appends that share one moving position, then goes to standard error
 * before the exit.
 */
#include "write_error.h"

#include <cstddef>
#include <cstdio>
#include <string_view>

#include "system_io.h"

namespace {

// An empty result tells write_error_message to fall back on the system's number and description.
std::string_view known_cause(system_io::write_fault fault) {
  using system_io::write_fault;
  switch (fault) {
    case write_fault::no_space:
      return "brak miejsca na urzadzeniu";
    case write_fault::over_quota:
      return "przekroczony limit miejsca na dysku";
    case write_fault::file_too_large:
      return "plik jest zbyt duzy";
    case write_fault::device_error:
      return "blad wejscia-wyjscia urzadzenia";
    case write_fault::output_closed:
      return "standardowe wyjscie jest zamkniete";
    case write_fault::not_open_for_writing:
      return "standardowe wyjscie nie jest otwarte do zapisu";
    case write_fault::no_permission:
      return "brak uprawnien";
    case write_fault::nothing_written:
      return "urzadzenie nie przyjelo zadnych danych";
    case write_fault::reader_gone:
    case write_fault::other:
      break;
  }
  return {};
}

// Appends within the line, dropping what does not fit.
struct line_writer {
  char* at;
  // One past the last byte that append may fill.
  char* end;
};

void append(line_writer& line, std::string_view text) {
  for (const char c : text) {
    if (line.at == line.end) {
      return;
    }
    *line.at++ = c;
  }
}

void append_decimal(line_writer& line, int value) {
  // The longest int, -2147483648, takes 11 characters and a terminator.
  char digits[16];
  const int length = std::snprintf(digits, sizeof digits, "%d", value);
  append(line, {digits, length > 0 ? static_cast<std::size_t>(length) : 0});
}

constexpr std::size_t max_write_error_length = 256;

// The one Polish line that reports a write error and names its cause: in Polish where the
// program knows it, else the system's number and its own description. Returns its length.
std::size_t write_error_message(int error, char (&text)[max_write_error_length]) {
  line_writer line{text, text + max_write_error_length - 1};  // room kept for the line feed
  append(line, "przelicznik-czasu: blad zapisu na standardowe wyjscie: ");
  if (const std::string_view cause = known_cause(system_io::classify_write_error(error));
      !cause.empty()) {
    append(line, cause);
  } else {
    append(line, "blad systemu nr ");
    append_decimal(line, error);
    // Cut to 159 characters at most, so even the longest line, 55 + 16 + 11 + 2 + 159 + 1 = 244,
    // fits the 255 bytes before the line feed.
    char description[160];
    system_io::describe_error(error, description, sizeof description);
    if (description[0] != '\0') {
      append(line, " (");
      append(line, description);
      append(line, ")");
    }
  }
  *line.at++ = '\n';
  return static_cast<std::size_t>(line.at - text);
}

}  // namespace

void end_on_write_error(int error) {
  // Must come before the report, since known_cause has no text for this fault.
  if (system_io::classify_write_error(error) == system_io::write_fault::reader_gone) {
    system_io::exit_now(0);
  }
  char line[max_write_error_length];
  // The text has no terminator, so its length travels with it.
  system_io::report_error({line, write_error_message(error, line)});
  system_io::exit_now(1);
}
