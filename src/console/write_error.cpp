#include "write_error.h"

#include <cerrno>
#include <cstddef>
#include <string_view>

#include "system_io.h"

namespace {

std::string_view known_cause(int error) {
  switch (error) {
    case ENOSPC:
      return "brak miejsca na urzadzeniu";
#ifdef EDQUOT
    case EDQUOT:
      return "przekroczony limit miejsca na dysku";
#endif
    case EFBIG:
      return "plik jest zbyt duzy";
    case EIO:
      return "blad wejscia-wyjscia urzadzenia";
    case EBADF:
      return "standardowe wyjscie jest zamkniete";
    case EACCES:
    case EPERM:
      return "brak uprawnien";
    default:
      return {};
  }
}

char* append(char* out, std::string_view text) {
  for (const char c : text) {
    *out++ = c;
  }
  return out;
}

char* append_decimal(char* out, int value) {
  unsigned magnitude = value < 0 ? 0U - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  char digits[12];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) {
    *out++ = '-';
  }
  while (count > 0) {
    *out++ = digits[--count];
  }
  return out;
}

constexpr std::size_t max_write_error_length = 128;

// The one Polish line that reports a write error and names its cause. Returns its length.
std::size_t write_error_message(int error, char (&line)[max_write_error_length]) {
  char* end = append(line, "przelicznik-czasu: blad zapisu na standardowe wyjscie: ");
  const std::string_view cause = known_cause(error);
  if (cause.empty()) {
    end = append_decimal(append(end, "blad systemu nr "), error);
  } else {
    end = append(end, cause);
  }
  *end++ = '\n';
  return static_cast<std::size_t>(end - line);
}

}  // namespace

void end_on_write_error(int error) {
  if (error == EPIPE) {
    system_io::exit_now(0);
  }
  char line[max_write_error_length];
  system_io::report_error({line, write_error_message(error, line)});
  system_io::exit_now(1);
}
