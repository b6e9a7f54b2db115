#include "menu_loop.h"

#include <string_view>

#include "conversion.h"
#include "output_text.h"

namespace {

constexpr std::string_view unit_menu = output_text<
    "============================\n"
    "Wybierz jednostke\n"
    "-----------------------------\n"
    " 1  - sekunda\n"
    " 2  - minuta\n"
    " 3  - godzina\n"
    " 4  - dzien\n"
    "-----------------------------\n">;

constexpr std::string_view number_prompt = output_text<
    "============================\n"
    "podaj liczbe\n">;

constexpr std::string_view rule = output_text<"-----------------------------\n">;

constexpr std::string_view continuation_prompt = output_text<
    "-----------------------------\n"
    "1 - ide dalej\n"
    "2 - koniec\n">;

// Room for all that a pass writes, made once at its start: its texts, the two clears where a
// clear writes into the output, and the result screen.
constexpr std::size_t pass_size = unit_menu.size() + number_prompt.size() + rule.size() +
                                  max_conversion_size + continuation_prompt.size() +
                                  2 * system_io::clear_sequence.size();

// One pass; returns whether the user asked for another.
bool run_pass(console& terminal) {
  reserve_output(terminal.out, pass_size);
  clear_console(terminal);
  put_reserved_text(terminal.out, unit_menu);
  const std::int32_t choice = read_integer(terminal.in);
  clear_console(terminal);
  put_reserved_text(terminal.out, number_prompt);
  const float amount = read_amount(terminal.in);
  put_reserved_text(terminal.out, rule);
  write_conversion(terminal.out, choice, amount);
  put_reserved_text(terminal.out, continuation_prompt);
  return read_integer(terminal.in) == 1;
}

// The one console, with the buffers of its input and output, for the whole run.
console standard_console;

}  // namespace

void run_menu_loop(console& terminal) {
  while (run_pass(terminal)) {
  }
}

int main() {
  open_standard_console(standard_console);
  run_menu_loop(standard_console);
  close_console(standard_console);
  return 0;
}
