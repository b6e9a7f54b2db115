#include "menu_loop.h"

#include <cstddef>
#include <cstdint>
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

// After the line end that every result screen's last number takes.
constexpr std::string_view continuation_prompt = output_text<
    "\n"
    "-----------------------------\n"
    "1 - ide dalej\n"
    "2 - koniec\n">;

// The rule, the result screen and the continuation prompt, with nothing between them.
constexpr std::size_t result_size = rule.size() + max_conversion_size + continuation_prompt.size();
// All that a pass writes, its two clears' sequences among it.
constexpr std::size_t pass_size =
    2 * max_clear_size + unit_menu.size() + number_prompt.size() + result_size;

// One pass, its steps in their order; returns whether the user asked for another. What was
// typed ahead is taken as it lies; a read that must wait shows everything written first.
// The room for all it writes is made sure of once, at its start. Always inlined into the
// loop: with g++ 12, 39 instructions a pass fewer in a build without link-time optimisation
// (RelWithDebInfo), where the compiler would not; the default build (Release, with it)
// inlines it anyway (callgrind, both benchmark scripts).
[[gnu::always_inline]] inline bool run_pass(console& terminal) {
  reserve_output(terminal.out, pass_size);
  clear_console(terminal);
  output_room menu = reserved_room(terminal.out, unit_menu.size());
  put_text(menu, unit_menu);
  close_room(terminal.out, menu);
  const std::int32_t choice = read_integer(terminal.in);
  clear_console(terminal);
  output_room prompt = reserved_room(terminal.out, number_prompt.size());
  put_text(prompt, number_prompt);
  close_room(terminal.out, prompt);
  const float amount = read_amount(terminal.in);
  output_room room = reserved_room(terminal.out, result_size);
  put_text(room, rule);
  write_conversion(room, terminal.numbers, choice, amount);
  put_text(room, continuation_prompt);
  close_room(terminal.out, room);
  return read_integer(terminal.in) == 1;
}

// The one console, with the buffers of its input and output, for the whole run.
console standard_console;

}  // namespace

// Many passes, as a script runs them.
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
