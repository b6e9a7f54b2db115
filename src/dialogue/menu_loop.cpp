#include "menu_loop.h"

#include <algorithm>
#include <string_view>

#include "conversion.h"
#include "output_text.h"

namespace {

constexpr text_literal unit_menu_text{
    "============================\n"
    "Wybierz jednostke\n"
    "-----------------------------\n"
    " 1  - sekunda\n"
    " 2  - minuta\n"
    " 3  - godzina\n"
    " 4  - dzien\n"
    "-----------------------------\n"};

constexpr text_literal number_prompt_text{
    "============================\n"
    "podaj liczbe\n"};

constexpr text_literal rule_text{"-----------------------------\n"};

constexpr text_literal continuation_prompt_text{
    "-----------------------------\n"
    "1 - ide dalej\n"
    "2 - koniec\n"};

constexpr std::string_view unit_menu = output_text<unit_menu_text>;
constexpr std::string_view number_prompt = output_text<number_prompt_text>;
constexpr std::string_view rule = output_text<rule_text>;
constexpr std::string_view continuation_prompt = output_text<continuation_prompt_text>;
// Where nothing comes between them.
constexpr std::string_view menu_prompt_and_rule =
    joined_output_text<unit_menu_text, number_prompt_text, rule_text>;

// What a pass writes after the number prompt: the rule, the result screen, and the
// continuation prompt, which nothing comes between.
constexpr std::size_t result_size = rule.size() + max_conversion_size + continuation_prompt.size();

// What each way through a pass writes, in its order; the pass makes room for the larger once
// at its start, and builds with assertions check each text against that room.
constexpr std::size_t typed_ahead_size =
    menu_prompt_and_rule.size() + max_conversion_size + continuation_prompt.size();
constexpr std::size_t in_turn_size =
    max_clear_size + unit_menu.size() + max_clear_size + number_prompt.size() + result_size;
constexpr std::size_t pass_size = std::max(typed_ahead_size, in_turn_size);

// The first two answers of a pass.
struct unit_and_amount {
  std::int32_t choice;
  float amount;
};

// The menu and the number prompt, each on a cleared console, and the first two answers, each
// read in its turn.
[[gnu::cold]] [[gnu::noinline]] unit_and_amount ask_in_turn(console& terminal) {
  clear_console(terminal);
  put_reserved_text(terminal.out, unit_menu);
  const std::int32_t choice = read_integer(terminal.in);
  clear_console(terminal);
  put_reserved_text(terminal.out, number_prompt);
  return {choice, read_amount(terminal.in)};
}

// One pass; returns whether the user asked for another. `quiet_clear`: a clear writes
// nothing. Where all three answers were typed ahead and lie in the input buffer already, no
// read waits, and with a quiet clear nothing comes between the pass's texts: they go out as
// one piece with holes for the numbers. Otherwise each answer is asked for in its turn.
bool run_pass(console& terminal, bool quiet_clear) {
  reserve_output(terminal.out, pass_size);
  unit_and_amount asked;
  std::int32_t answer;
  // A pass starts on an input that has not failed, as reading ahead wants: a failed read
  // fails the last answer of its pass too, and that ends the dialogue.
  const char* at = read_ahead_from(terminal.in);
  const bool typed = quiet_clear &&
                     (at = integer_ahead(terminal.in, at, asked.choice)) != nullptr &&
                     (at = amount_ahead(terminal.in, at, asked.amount)) != nullptr &&
                     (at = integer_ahead(terminal.in, at, answer)) != nullptr;
  if (typed) [[likely]] {
    take_read_ahead(terminal.in, at);
  } else {
    asked = ask_in_turn(terminal);
  }
  output_room room = open_room(terminal.out, typed ? typed_ahead_size : result_size);
  if (typed) [[likely]] {
    put_text(room, menu_prompt_and_rule);
  } else {
    put_text(room, rule);
  }
  room = write_conversion(room, asked.choice, asked.amount);
  put_text(room, continuation_prompt);
  close_room(terminal.out, room);
  return (typed ? answer : read_integer(terminal.in)) == 1;
}

// The one console, with the buffers of its input and output, for the whole run.
console standard_console;

}  // namespace

void run_menu_loop(console& terminal) {
  const bool quiet_clear = terminal.clear == system_io::clear_method::nothing;
  while (run_pass(terminal, quiet_clear)) {
  }
}

int main() {
  open_standard_console(standard_console);
  run_menu_loop(standard_console);
  close_console(standard_console);
  return 0;
}
