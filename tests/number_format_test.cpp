// The number format: six significant digits, fixed or scientific by the exponent, three
// exponent digits unless PRINTF_EXPONENT_DIGITS narrows them.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "formatted_number.h"
#include "widened_float.h"

namespace {

// The string's extent comes from what format_number returns, not from a 0 byte, so bytes left over
// in the uninitialized array can't get into the comparison.
std::string formatted(float value, int exponent_digits = 3) {
  char text[numbers::max_number_length];
  return {text, format_number(value, numbers::style_with_exponent_digits(exponent_digits), text)};
}

// The two texts differ only where an exponent is written: 8640000 gives 8.64e+006 and 8.64e+06,
// while 86400 is the same in both styles.
struct format_case {
  float value;
  const char* three_digits;
  const char* two_digits;
};

class number_formatting : public testing::TestWithParam<format_case> {};

TEST_P(number_formatting, writes_the_general_format) {
  const format_case& c = GetParam();
  EXPECT_EQ(formatted(c.value, 3), c.three_digits);
  EXPECT_EQ(formatted(c.value, 2), c.two_digits);
}

// The values sit at the edges of the format. 999999.5 is exactly representable and rounds up to
// 1000000, whose exponent 6 is too high for fixed notation, so it becomes 1e+006; 99999.95F also
// gains a digit, but exponent 5 stays fixed. At the low end 0.0001 is still fixed, and
// 6.94444e-005 is not.
INSTANTIATE_TEST_SUITE_P(
    examples, number_formatting,
    testing::Values(
        format_case{86400.0F, "86400", "86400"}, format_case{144000.0F, "144000", "144000"},
        format_case{8640000.0F, "8.64e+006", "8.64e+06"},
        format_case{1.0F / 60.0F, "0.0166667", "0.0166667"},
        format_case{1.0F / 1440.0F, "0.000694444", "0.000694444"},
        format_case{0.1F / 1440.0F, "6.94444e-005", "6.94444e-05"},
        format_case{0.0001F, "0.0001", "0.0001"}, format_case{8.64F / 86400.0F, "0.0001", "0.0001"},
        format_case{1234565.0F, "1.23456e+006", "1.23456e+06"},  // a tie goes to the even digit
        format_case{1234575.0F, "1.23458e+006", "1.23458e+06"},
        format_case{999999.0F, "999999", "999999"}, format_case{999999.5F, "1e+006", "1e+06"},
        format_case{99999.94F, "99999.9", "99999.9"}, format_case{99999.95F, "100000", "100000"},
        format_case{123456.7F, "123457", "123457"}, format_case{0.0F, "0", "0"},
        format_case{-0.0F, "-0", "-0"}, format_case{-1.5F, "-1.5", "-1.5"},
        format_case{-0.025F, "-0.025", "-0.025"},
        format_case{1e34F * 1440.0F, "1.44e+037", "1.44e+37"},
        format_case{FLT_MAX, "3.40282e+038", "3.40282e+38"},
        format_case{std::numeric_limits<float>::denorm_min(), "1.4013e-045", "1.4013e-45"},
        format_case{-std::numeric_limits<float>::min(), "-1.17549e-038", "-1.17549e-38"},
        format_case{std::numeric_limits<float>::infinity(), "inf", "inf"},
        format_case{-std::numeric_limits<float>::infinity(), "-inf", "-inf"}));

TEST(number_style, follows_the_first_character_of_the_setting) {
  // Only 0, 1 or 2 in first place narrows the exponent: "2x" counts as 2, but in " 2" and "-1" the
  // first character is no digit, so they keep three, as an unset or empty setting does.
  const struct {
    const char* setting;
    int digits;
  } cases[] = {{nullptr, 3}, {"", 3},  {"0", 2},  {"1", 2},  {"2", 2}, {"2x", 2},
               {"3", 3},     {"9", 3}, {"x2", 3}, {" 2", 3}, {"-1", 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(numbers::style_for_setting(c.setting), numbers::style_with_exponent_digits(c.digits))
        << (c.setting == nullptr ? "(unset)" : c.setting);
  }
}

// The whole range is compared by the exhaustive check; this sample keeps the unit tests quick.
TEST(number_formatting, agrees_with_the_library_on_random_bit_patterns) {
  // The fixed seed makes a failure repeatable. The patterns are 32 random bits, so subnormals,
  // infinities and NaNs can come up too.
  std::mt19937 random(1234565);
  char expected[64];
  for (int i = 0; i < 300000; ++i) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    library_text(value, expected, sizeof expected);
    // Two exponent digits, the fewest C's %g writes. The failure message gives the bits, which
    // identify a NaN too.
    ASSERT_EQ(formatted(value, 2), expected) << std::bit_cast<std::uint32_t>(value);
  }
}

}  // namespace
