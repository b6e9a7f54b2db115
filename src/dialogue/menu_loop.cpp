#include "menu_loop.h"

#include <string_view>

#include "console_clear.h"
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

// One pass; returns whether the user asked for another.
bool run_pass(console_input& in, output_buffer& out, system_io::clear_method clear) {
  clear_console(clear, out);
  write_text(out, unit_menu);
  const std::int32_t choice = read_integer(in);
  clear_console(clear, out);
  write_text(out, number_prompt);
  const float amount = read_amount(in);
  write_text(out, rule);
  write_conversion(out, choice, amount);
  write_text(out, continuation_prompt);
  return read_integer(in) == 1;
}

// The one output and the one input, each with its buffer, for the whole run.
output_buffer standard_output;
console_input standard_input;

}  // namespace

void run_menu_loop(console_input& in, output_buffer& out, system_io::clear_method clear) {
  while (run_pass(in, out, clear)) {
  }
}

int main() {
  system_io::prepare_process();
  open_standard_output(standard_output);
  // Before the program waits for an answer, everything written so far is shown.
  open_input(
      standard_input.bytes, standard_input_source(),
      {&standard_output, [](void* out) { flush_output(*static_cast<output_buffer*>(out)); }});
  run_menu_loop(standard_input, standard_output, system_io::output_clear_method());
  finish_output(standard_output);
  return 0;
}
