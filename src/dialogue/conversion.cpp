#include "conversion.h"

#include <array>
#include <string_view>

#include "float_layout.h"
#include "output_text.h"

namespace {

// A result screen: its text before each of its three numbers, and after the last.
using screen_texts = std::array<std::string_view, 4>;

// The room a screen reserves once, for its texts, its three numbers and `instead`, a text
// that may stand in for a number.
constexpr std::size_t screen_room(const screen_texts& texts, std::string_view instead = {}) {
  std::size_t size = instead.size() + 3 * numbers::max_number_length;
  for (const std::string_view text : texts) {
    size += text.size();
  }
  return size;
}

constexpr screen_texts seconds_screen = {output_text<"Jednostki\n \nminuta:">,
                                         output_text<"\n\ngodzina:">, output_text<"\n\ndni:">,
                                         output_text<"\n">};
constexpr std::string_view too_small = output_text<"Zbyt malo aby wyswietlic">;
constexpr screen_texts minutes_screen = {output_text<"Jednostki \n\nsekundy:">,
                                         output_text<"\n\ngodziny">, output_text<"\n\ndni:">,
                                         output_text<"\n">};
constexpr screen_texts hours_screen = {output_text<"Jednostki \n\nsekundy:">,
                                       output_text<"\n\nminuty:">, output_text<"\ndni:">,
                                       output_text<"\n">};
constexpr screen_texts days_screen = {output_text<"Jednostki \n\nsekundy:">,
                                      output_text<"\n\nminuty:">, output_text<"\ngodziny:">,
                                      output_text<"\n">};

static_assert(screen_room(seconds_screen, too_small) <= max_conversion_size &&
              screen_room(minutes_screen) <= max_conversion_size &&
              screen_room(hours_screen) <= max_conversion_size &&
              screen_room(days_screen) <= max_conversion_size);

// The three numbers in the screen's places.
template <const screen_texts& texts>
output_room write_screen(output_room room, float first, float second, float third) {
  put_text(room, texts[0]);
  put_number(room, first);
  put_text(room, texts[1]);
  put_number(room, second);
  put_text(room, texts[2]);
  put_number(room, third);
  put_text(room, texts[3]);
  return room;
}

// Each result is one single-precision operation on the amount, never derived from another,
// and rounded to single precision before it is compared or written.

output_room write_seconds_screen(output_room room, float seconds) {
  const float minutes = numbers::rounded_to_single(seconds / 60.0F);
  const float hours = numbers::rounded_to_single(seconds / 3600.0F);
  const float days = numbers::rounded_to_single(seconds / 86400.0F);
  put_text(room, seconds_screen[0]);
  put_number(room, minutes);
  put_text(room, seconds_screen[1]);
  put_number(room, hours);
  put_text(room, seconds_screen[2]);
  // The threshold is the double nearest 0.0001, which no widened float equals; negative days
  // fall below it too.
  if (static_cast<double>(days) > 0.0001) {
    put_number(room, days);
  } else {
    put_text(room, too_small);
  }
  put_text(room, seconds_screen[3]);
  return room;
}

output_room write_minutes_screen(output_room room, float minutes) {
  const float seconds = numbers::rounded_to_single(minutes * 60.0F);
  const float hours = numbers::rounded_to_single(minutes / 60.0F);
  const float days = numbers::rounded_to_single(minutes / 1440.0F);
  return write_screen<minutes_screen>(room, seconds, hours, days);
}

output_room write_hours_screen(output_room room, float hours) {
  const float seconds = numbers::rounded_to_single(hours * 3600.0F);
  const float minutes = numbers::rounded_to_single(hours * 60.0F);
  const float days = numbers::rounded_to_single(hours / 24.0F);
  return write_screen<hours_screen>(room, seconds, minutes, days);
}

output_room write_days_screen(output_room room, float days) {
  const float seconds = numbers::rounded_to_single(days * 86400.0F);
  const float minutes = numbers::rounded_to_single(days * 1440.0F);
  const float hours = numbers::rounded_to_single(days * 24.0F);
  return write_screen<days_screen>(room, seconds, minutes, hours);
}

}  // namespace

output_room write_conversion(output_room room, std::int32_t unit_code, float amount) {
  switch (unit_code) {
    case 2:
      return write_minutes_screen(room, amount);
    case 3:
      return write_hours_screen(room, amount);
    case 4:
      return write_days_screen(room, amount);
    default:
      return write_seconds_screen(room, amount);
  }
}
