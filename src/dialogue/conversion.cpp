#include "conversion.h"

#include <string_view>

#include "output_text.h"

namespace {

// Each screen reserves its room once, for its texts and three numbers, then fills it.
constexpr std::size_t screen_room(std::string_view texts) {
  return texts.size() + 3 * number_format::max_number_length;
}

// Each result is one single-precision operation on the amount, never derived from another.

void write_seconds_screen(output_buffer& out, float seconds) {
  const float minutes = seconds / 60.0F;
  const float hours = seconds / 3600.0F;
  const float days = seconds / 86400.0F;
  output_room room = reserve_room(
      out, screen_room(
               output_text<"Jednostki\n \nminuta:\n\ngodzina:\n\ndni:Zbyt malo aby wyswietlic\n">));
  put_text(room, output_text<"Jednostki\n \nminuta:">);
  put_number(room, minutes);
  put_text(room, output_text<"\n\ngodzina:">);
  put_number(room, hours);
  put_text(room, output_text<"\n\ndni:">);
  // The threshold is the double nearest 0.0001, which no widened float equals; negative days
  // fall below it too.
  if (static_cast<double>(days) > 0.0001) {
    put_number(room, days);
  } else {
    put_text(room, output_text<"Zbyt malo aby wyswietlic">);
  }
  put_text(room, output_text<"\n">);
  close_room(out, room);
}

void write_minutes_screen(output_buffer& out, float minutes) {
  const float seconds = minutes * 60.0F;
  const float hours = minutes / 60.0F;
  const float days = minutes / 1440.0F;
  output_room room =
      reserve_room(out, screen_room(output_text<"Jednostki \n\nsekundy:\n\ngodziny\n\ndni:\n">));
  put_text(room, output_text<"Jednostki \n\nsekundy:">);
  put_number(room, seconds);
  put_text(room, output_text<"\n\ngodziny">);
  put_number(room, hours);
  put_text(room, output_text<"\n\ndni:">);
  put_number(room, days);
  put_text(room, output_text<"\n">);
  close_room(out, room);
}

void write_hours_screen(output_buffer& out, float hours) {
  const float seconds = hours * 3600.0F;
  const float minutes = hours * 60.0F;
  const float days = hours / 24.0F;
  output_room room =
      reserve_room(out, screen_room(output_text<"Jednostki \n\nsekundy:\n\nminuty:\ndni:\n">));
  put_text(room, output_text<"Jednostki \n\nsekundy:">);
  put_number(room, seconds);
  put_text(room, output_text<"\n\nminuty:">);
  put_number(room, minutes);
  put_text(room, output_text<"\ndni:">);
  put_number(room, days);
  put_text(room, output_text<"\n">);
  close_room(out, room);
}

void write_days_screen(output_buffer& out, float days) {
  const float seconds = days * 86400.0F;
  const float minutes = days * 1440.0F;
  const float hours = days * 24.0F;
  output_room room =
      reserve_room(out, screen_room(output_text<"Jednostki \n\nsekundy:\n\nminuty:\ngodziny:\n">));
  put_text(room, output_text<"Jednostki \n\nsekundy:">);
  put_number(room, seconds);
  put_text(room, output_text<"\n\nminuty:">);
  put_number(room, minutes);
  put_text(room, output_text<"\ngodziny:">);
  put_number(room, hours);
  put_text(room, output_text<"\n">);
  close_room(out, room);
}

}  // namespace

void write_conversion(output_buffer& out, std::int32_t unit_code, float amount) {
  switch (unit_code) {
    case 2:
      write_minutes_screen(out, amount);
      break;
    case 3:
      write_hours_screen(out, amount);
      break;
    case 4:
      write_days_screen(out, amount);
      break;
    default:
      write_seconds_screen(out, amount);
      break;
  }
}
