// The four result screens, byte for byte, with their numbers worked out in single precision.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <string>

#include "capture_output.h"
#include "conversion.h"
#include "dialogue_texts.h"

namespace {

using expected_texts::hours;
using expected_texts::seconds;
using expected_texts::too_small;

// The screen in room that the buffer makes for it, as a pass does.
void write_screen_into(output_buffer& out, std::int32_t unit_code, float amount,
                       numbers::number_style style = {}) {
  output_room room = make_room(out, max_conversion_size);
  write_conversion(room, style, unit_code, amount);
  close_room(out, room);
}

// What write_conversion writes, collected from the buffer a few bytes a write, as a slow
// device takes it.
std::string written_screen(std::int32_t unit_code, float amount, int exponent_digits = 3) {
  static output_buffer out;
  collected_output captured;
  captured.most_per_write = 7;
  capture_output(out, captured);
  write_screen_into(out, unit_code, amount, numbers::style_with_exponent_digits(exponent_digits));
  flush_output(out);
  return with_plain_line_ends(captured.text);
}

// The screen as a user sees it: what write_conversion writes, and the line end after its last
// number, which the pass writes with the continuation prompt.
std::string screen(std::int32_t unit_code, float amount, int exponent_digits = 3) {
  return written_screen(unit_code, amount, exponent_digits) + "\n";
}

struct screen_case {
  std::int32_t unit_code;
  float amount;
  std::string expected;
};

class result_screen : public testing::TestWithParam<screen_case> {};

TEST_P(result_screen, is_written_exactly) {
  const screen_case& c = GetParam();
  EXPECT_EQ(screen(c.unit_code, c.amount), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    seconds, result_screen,
    testing::Values(screen_case{1, 86400.0F, "Jednostki\n \nminuta:1440\n\ngodzina:24\n\ndni:1\n"},
                    screen_case{1, 8.0F, seconds("0.133333", "0.00222222", too_small)},
                    screen_case{1, 9.0F, seconds("0.15", "0.0025", "0.000104167")},
                    // Just above 0.0001 in single precision; exactly 0.0001 in double.
                    screen_case{1, 8.64F, seconds("0.144", "0.0024", "0.0001")},
                    screen_case{1, 0.0F, seconds("0", "0", too_small)},
                    screen_case{1, -0.0F, seconds("-0", "-0", too_small)},
                    screen_case{1, -90.0F, seconds("-1.5", "-0.025", too_small)},
                    screen_case{0, 60.0F, seconds("1", "0.0166667", "0.000694444")},
                    screen_case{5, 60.0F, seconds("1", "0.0166667", "0.000694444")},
                    screen_case{-3, 60.0F, seconds("1", "0.0166667", "0.000694444")},
                    screen_case{INT32_MIN, 3600.0F, seconds("60", "1", "0.0416667")}));

INSTANTIATE_TEST_SUITE_P(
    minutes, result_screen,
    testing::Values(
        screen_case{2, 1.0F, "Jednostki \n\nsekundy:60\n\ngodziny0.0166667\n\ndni:0.000694444\n"},
        screen_case{2, 0.0F, "Jednostki \n\nsekundy:0\n\ngodziny0\n\ndni:0\n"},
        screen_case{2, 0.1F, "Jednostki \n\nsekundy:6\n\ngodziny0.00166667\n\ndni:6.94444e-005\n"},
        screen_case{2, -0.0F, "Jednostki \n\nsekundy:-0\n\ngodziny-0\n\ndni:-0\n"}));

INSTANTIATE_TEST_SUITE_P(
    hours, result_screen,
    testing::Values(
        screen_case{3, 24.0F, "Jednostki \n\nsekundy:86400\n\nminuty:1440\ndni:1\n"},
        // The minutes are exactly 1234565, a tie at the sixth digit.
        screen_case{3, 20576.084F,
                    "Jednostki \n\nsekundy:7.40739e+007\n\nminuty:1.23456e+006\ndni:857.337\n"}));

INSTANTIATE_TEST_SUITE_P(
    days, result_screen,
    testing::Values(
        screen_case{4, 100.0F, "Jednostki \n\nsekundy:8.64e+006\n\nminuty:144000\ngodziny:2400\n"},
        screen_case{4, 1e34F, "Jednostki \n\nsekundy:inf\n\nminuty:1.44e+037\ngodziny:2.4e+035\n"},
        screen_case{4, FLT_MAX, "Jednostki \n\nsekundy:inf\n\nminuty:inf\ngodziny:inf\n"},
        screen_case{4, -FLT_MAX, "Jednostki \n\nsekundy:-inf\n\nminuty:-inf\ngodziny:-inf\n"}));

TEST(result_screen, narrows_exponents_with_two_digit_style) {
  EXPECT_EQ(screen(4, 1e34F, 2), "Jednostki \n\nsekundy:inf\n\nminuty:1.44e+37\ngodziny:2.4e+35\n");
}

// Worked out in double precision instead, 20576.084 hours would be 1234565.04 minutes, written
// 1.23457e+006, and the days of 8.64 seconds would be exactly 0.0001, giving neither days line.
TEST(result_screen, computes_in_single_precision) {
  EXPECT_EQ(screen(3, 20576.084F), hours("7.40739e+007", "1.23456e+006", "857.337"));
  EXPECT_EQ(screen(1, 8.64F), seconds("0.144", "0.0024", "0.0001"));
}

// Screens written one after another until the buffer has flushed several times, against the
// same screens written one at a time: nothing is lost or doubled where a flush falls.
TEST(result_screen, survives_flushes_at_any_point) {
  static output_buffer out;
  collected_output captured;
  capture_output(out, captured);
  std::string expected;
  for (int i = 0; i < 40000; ++i) {
    const float amount = static_cast<float>(i) * 0.37F;
    write_screen_into(out, i % 5, amount);
    expected += written_screen(i % 5, amount);
  }
  flush_output(out);
  EXPECT_GT(expected.size(), 3 * output_buffer::capacity);
  EXPECT_TRUE(with_plain_line_ends(captured.text) == expected);
}

}  // namespace
