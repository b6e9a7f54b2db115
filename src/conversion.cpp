/*
 * Turns an amount of time given in one unit into the other three and writes a Polish result screen
 * for it. write_conversion picks one of four screen writers by unit code. The chosen writer
 * computes its three results first, then sends labels and numbers in turn to the caller's buffer,
 * so the order of those calls is the screen's layout.
 */
#include "conversion.h"

namespace {

// Each result is one single-precision operation on the amount, never derived from another.

void write_seconds_screen(output_buffer& out, float seconds) {
  const float minutes = seconds / 60.0F;
  const float hours = seconds / 3600.0F;
  const float days = seconds / 86400.0F;
  write_text(out, "Jednostki\n \nminuta:");
  write_number(out, minutes);
  write_text(out, "\n\ngodzina:");
  write_number(out, hours);
  write_text(out, "\n\ndni:");
  // The threshold is the double nearest 0.0001, which no widened float equals; negative days
  // fall below it too.
  if (static_cast<double>(days) > 0.0001) {
    write_number(out, days);
  } else {
    // 8 seconds is about 0.0000926 days and gets this text; 9 seconds, about 0.000104, is written
    // as a number. A NaN fails the comparison and also ends here.
    write_text(out, "Zbyt malo aby wyswietlic");
  }
  write_text(out, "\n");
}

void write_minutes_screen(output_buffer& out, float minutes) {
  const float seconds = minutes * 60.0F;
  const float hours = minutes / 60.0F;
  const float days = minutes / 1440.0F;
  write_text(out, "Jednostki \n\nsekundy:");
  write_number(out, seconds);
  write_text(out, "\n\ngodziny");
  write_number(out, hours);
  write_text(out, "\n\ndni:");
  // No threshold applies here: 0.1 minutes is written as a number, about 0.0000694 days.
  write_number(out, days);
  write_text(out, "\n");
}

void write_hours_screen(output_buffer& out, float hours) {
  const float seconds = hours * 3600.0F;
  const float minutes = hours * 60.0F;
  const float days = hours / 24.0F;
  write_text(out, "Jednostki \n\nsekundy:");
  write_number(out, seconds);
  write_text(out, "\n\nminuty:");
  write_number(out, minutes);
  write_text(out, "\ndni:");
  write_number(out, days);
  write_text(out, "\n");
}

void write_days_screen(output_buffer& out, float days) {
  // Amounts beyond about 3.9e33 days overflow to infinity here, while hours can still be finite.
  const float seconds = days * 86400.0F;
  const float minutes = days * 1440.0F;
  const float hours = days * 24.0F;
  write_text(out, "Jednostki \n\nsekundy:");
  write_number(out, seconds);
  write_text(out, "\n\nminuty:");
  write_number(out, minutes);
  write_text(out, "\ngodziny:");
  write_number(out, hours);
  write_text(out, "\n");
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
    // Code 1 has no case of its own: it shares this branch with values such as 0 or 7.
    default:
      write_seconds_screen(out, amount);
      break;
  }
}
