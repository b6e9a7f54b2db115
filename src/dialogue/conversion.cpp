#include "conversion.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "output_text.h"
#include "single_precision.h"

namespace {

// A result screen: its text before each of its three numbers. The first text, the screen's
// heading, takes two words; the others one. Every screen ends its last number's line alike,
// and the pass writes that line end with the continuation prompt.
struct screen {
  slot_text<32> heading;
  std::array<slot_text<16>, 2> after;  // before the second and third numbers
};

template <output_literal first, output_literal second, output_literal third>
constexpr screen screen_of() {
  return {slot_text_of<32>(output_text<first>),
          {slot_text_of<16>(output_text<second>), slot_text_of<16>(output_text<third>)}};
}

constexpr screen seconds_screen = screen_of<"Jednostki\n \nminuta:", "\n\ngodzina:", "\n\ndni:">();
constexpr screen minutes_screen = screen_of<"Jednostki \n\nsekundy:", "\n\ngodziny", "\n\ndni:">();
constexpr screen hours_screen = screen_of<"Jednostki \n\nsekundy:", "\n\nminuty:", "\ndni:">();
constexpr screen days_screen = screen_of<"Jednostki \n\nsekundy:", "\n\nminuty:", "\ngodziny:">();
// What the seconds screen writes for days of 0.0001 or less, in place of the number.
constexpr slot_text<32> too_small = slot_text_of<32>(output_text<"Zbyt malo aby wyswietlic">);

// The room a screen takes: its texts and its three numbers, or for the last too_small.
constexpr std::size_t screen_room =
    decltype(screen::heading)::room + 2 * decltype(screen::after)::value_type::room +
    std::max(number_room, decltype(too_small)::room) + 2 * number_room;
static_assert(screen_room <= max_conversion_size);

// A screen and its three results, in the order it shows them; `third_too_small`: the third,
// the days of the seconds screen, is written as too_small.
struct conversion {
  const screen* shown;
  float first;
  float second;
  float third;
  bool third_too_small;
};

// The four screens as a table of operations: each result one single-precision multiplication
// or division of the amount, never derived from another, correctly rounded to single
// precision before it is compared or written.
conversion convert(std::int32_t unit_code, float amount) {
  using numbers::single_product;
  using numbers::single_quotient;
  switch (unit_code) {
    case 2:  // minutes
      return {&minutes_screen, single_product(amount, 60.0F), single_quotient(amount, 60.0F),
              single_quotient(amount, 1440.0F), false};
    case 3:  // hours
      return {&hours_screen, single_product(amount, 3600.0F), single_product(amount, 60.0F),
              single_quotient(amount, 24.0F), false};
    case 4:  // days
      return {&days_screen, single_product(amount, 86400.0F), single_product(amount, 1440.0F),
              single_product(amount, 24.0F), false};
    default: {  // seconds
      const float days = single_quotient(amount, 86400.0F);
      // The threshold is the double nearest 0.0001, which no widened float equals; negative
      // days fall below it too.
      return {&seconds_screen, single_quotient(amount, 60.0F), single_quotient(amount, 3600.0F),
              days, !(static_cast<double>(days) > 0.0001)};
    }
  }
}

}  // namespace

void write_conversion(output_room& room, numbers::number_style style, std::int32_t unit_code,
                      float amount) {
  const conversion result = convert(unit_code, amount);
  const screen& shown = *result.shown;
  put_slot(room, shown.heading);
  put_number(room, result.first, style);
  put_slot(room, shown.after[0]);
  put_number(room, result.second, style);
  put_slot(room, shown.after[1]);
  if (result.third_too_small) {
    put_slot(room, too_small);
  } else {
    put_number(room, result.third, style);
  }
}
