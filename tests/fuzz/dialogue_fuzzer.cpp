// Runs the whole dialogue on any bytes and checks what must always hold: it ends, and its
// output is made only of the program's screens, with numbers that read back to what they show.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "capture_output.h"
#include "dialogue_texts.h"
#include "formatted_number.h"
#include "menu_loop.h"
#include "text_source.h"

namespace {

using namespace expected_texts;

const std::string prompts = menu + number_prompt + rule;

const screen_layout layouts[] = {seconds_layout, minutes_layout, hours_layout, days_layout};

bool take(std::string_view& text, std::string_view part) {
  if (text.substr(0, part.size()) != part) {
    return false;
  }
  text.remove_prefix(part.size());
  return true;
}

// A number as the format writes it: parsed back and written again, it is the same text.
bool take_number(std::string_view& text, bool may_be_too_small) {
  if (may_be_too_small && take(text, "Zbyt malo aby wyswietlic")) {
    return true;
  }
  const std::size_t end = text.find('\n');
  if (end == std::string_view::npos || end == 0 || end > 16) {
    return false;
  }
  const std::string number(text.substr(0, end));
  char* parsed_end = nullptr;
  const auto value = static_cast<float>(std::strtod(number.c_str(), &parsed_end));
  if (parsed_end != number.c_str() + number.size()) {
    return false;
  }
  char again[numbers::max_number_length];
  const std::size_t length = format_number(value, {}, again);
  if (std::string_view(again, length) != number) {
    return false;
  }
  text.remove_prefix(end);
  return true;
}

bool take_screen(std::string_view& text) {
  for (std::size_t kind = 0; kind < std::size(layouts); ++kind) {
    std::string_view rest = text;
    const screen_layout& layout = layouts[kind];
    if (!take(rest, layout.head)) {
      continue;
    }
    bool whole = true;
    for (int i = 0; i < 3 && whole; ++i) {
      whole = take_number(rest, kind == 0 && i == 2) && take(rest, layout.after[i]);
    }
    if (whole) {
      text = rest;
      return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static console terminal;
  collected_output output;
  capture_output(terminal.out, output);
  // The input arrives in pieces of a length the data's first byte picks, so that reads meet
  // refills of the buffer anywhere.
  const std::size_t piece = size > 0 ? 1 + data[0] % 16 : 1;
  text_in_pieces pieces{{reinterpret_cast<const char*>(data), size}, piece, piece};
  open_input(terminal.in.bytes, text_source(pieces));
  terminal.clear = system_io::clear_method::nothing;
  // As the program writes numbers with no PRINTF_EXPONENT_DIGITS set.
  terminal.numbers = numbers::style_for_setting(nullptr);
  run_menu_loop(terminal);
  flush_output(terminal.out);

  std::string_view text = output.text;
  std::size_t passes = 0;
  while (!text.empty()) {
    if (!take(text, prompts) || !take_screen(text) || !take(text, continuation)) {
      std::abort();
    }
    ++passes;
  }
  // At least one pass, and never more than the input has answers for: each pass but the
  // last takes three tokens of at least one byte, with separators between all of them.
  if (passes == 0 || passes > (size + 1) / 6 + 1) {
    std::abort();
  }
  return 0;
}
