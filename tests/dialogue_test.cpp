// The whole program, run as scripts run it: the exact bytes of its output for a given input,
// nothing on standard error, and exit status 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue_texts.h"
#include "program_runner.h"

namespace {

using namespace expected_texts;

struct dialogue_case {
  const char* name;
  std::string input;
  std::string expected;
  std::vector<std::string> environment = {};
};

void PrintTo(const dialogue_case& c, std::ostream* out) {
  *out << c.name;
}

class scripted_dialogue : public testing::TestWithParam<dialogue_case> {};

TEST_P(scripted_dialogue, writes_exactly_the_expected_output) {
  const dialogue_case& c = GetParam();
  program_options options;
  options.environment = c.environment;
  options.unset = {"PRINTF_EXPONENT_DIGITS"};
  const program_run run = run_program(c.input, options);
  ASSERT_FALSE(run.timed_out);
  EXPECT_EQ(normalized_output(run.output), c.expected);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.status, 0);
}

const std::string sixty_seconds = seconds("1", "0.0166667", "0.000694444");

INSTANTIATE_TEST_SUITE_P(
    passes, scripted_dialogue,
    testing::Values(
        dialogue_case{"typed_ahead_on_one_line", "2 90 1 4 1 2\n",
                      pass(minutes("5400", "1.5", "0.0625")) + pass(days("86400", "1440", "24"))},
        dialogue_case{"empty_input", "", pass(seconds_for_zero)},
        dialogue_case{"choices_outside_the_menu_give_seconds",
                      "1 60 1 0 60 1 5 60 1 -3 60 1 99 60 2",
                      pass(sixty_seconds) + pass(sixty_seconds) + pass(sixty_seconds) +
                          pass(sixty_seconds) + pass(sixty_seconds)},
        dialogue_case{"hours_screen", "3 24 2\n", pass(hours("86400", "1440", "1"))},
        dialogue_case{"answers_other_than_one_end", "1 60 0 1 60 1", pass(sixty_seconds)},
        dialogue_case{"answer_seven_ends", "1 60 7\n1 60 2\n", pass(sixty_seconds)},
        dialogue_case{"one_answer_per_line", "4\n100\n1\n2\n1\n2\n",
                      pass(days("8.64e+006", "144000", "2400")) +
                          pass(minutes("60", "0.0166667", "0.000694444"))},
        dialogue_case{"text_at_the_third_menu_ends_after_that_pass",
                      "1 60 1 1 60 1 x 60 1 1 60 2\n",
                      pass(sixty_seconds) + pass(sixty_seconds) + pass(seconds_for_zero)},
        dialogue_case{"choice_with_a_fraction_leaves_the_amount", "3.5 2\n",
                      pass(hours("1800", "30", "0.0208333"))},
        dialogue_case{"overflowing_amount_ends_after_its_pass", "4 1e39 1 1 60 2\n",
                      pass(days("inf", "inf", "inf"))},
        dialogue_case{"amount_without_exponent_digits_fails", "1 5e 1 1 60 2\n",
                      pass(seconds_for_zero)},
        dialogue_case{"underflowing_amount_goes_on", "1 1e-50 1 1 60 2\n",
                      pass(seconds_for_zero) + pass(sixty_seconds)},
        dialogue_case{"input_ends_inside_a_pass", "2 90", pass(minutes("5400", "1.5", "0.0625"))},
        dialogue_case{"input_ends_after_the_choice", "4", pass(days("0", "0", "0"))},
        dialogue_case{"integer_out_of_range_fails", "2147483648 60 1 1 60 2",
                      pass(seconds_for_zero)},
        dialogue_case{
            "crlf_lines", "2\r\n90\r\n1\r\n3\r\n1\r\n2\r\n",
            pass(minutes("5400", "1.5", "0.0625")) + pass(hours("3600", "60", "0.0416667"))},
        // Each result is rounded to single precision before it is compared or written, and
        // so is the amount: on a processor whose arithmetic is wider (the x87 unit) these
        // read dni:Zbyt malo aby wyswietlic and godziny-544.166. Each is a second pass, its
        // answers typed ahead, where a compiler for the x87 unit keeps a wider value that a
        // first pass, or answers read in turn, happen to round.
        dialogue_case{"days_just_above_the_threshold", "1 60 1 1 8.64 2\n",
                      pass(sixty_seconds) + pass(seconds("0.144", "0.0024", "0.0001"))},
        dialogue_case{"amount_rounded_before_it_is_divided", "1 60 1 2 -32649.93 2\n",
                      pass(sixty_seconds) + pass(minutes("-1.959e+006", "-544.165", "-22.6736"))},
        dialogue_case{"tie_at_the_sixth_digit", "3 20576.084 2",
                      pass(hours("7.40739e+007", "1.23456e+006", "857.337"))},
        dialogue_case{"days_overflowing_seconds", "4 1e34 2",
                      pass(days("inf", "1.44e+037", "2.4e+035"))},
        dialogue_case{"two_exponent_digits",
                      "4 1e34 2",
                      pass(days("inf", "1.44e+37", "2.4e+35")),
                      {"PRINTF_EXPONENT_DIGITS=2"}},
        dialogue_case{"setting_beginning_with_zero",
                      "4 100 2",
                      pass(days("8.64e+06", "144000", "2400")),
                      {"PRINTF_EXPONENT_DIGITS=0"}},
        dialogue_case{"setting_of_three_keeps_three",
                      "4 100 2",
                      pass(days("8.64e+006", "144000", "2400")),
                      {"PRINTF_EXPONENT_DIGITS=3"}},
        dialogue_case{"empty_setting_keeps_three",
                      "4 100 2",
                      pass(days("8.64e+006", "144000", "2400")),
                      {"PRINTF_EXPONENT_DIGITS="}}));

// The decimal point stays the full stop under a Polish locale, where the C library's own
// conversions would take a comma. Meaningful only where that locale is installed.
TEST(locale, polish_keeps_the_full_stop) {
  if (const std::string reason = missing_tool("pl_PL.UTF-8"); !reason.empty()) {
    GTEST_SKIP() << reason;
  }
  program_options options;
  options.environment = {"LC_ALL=pl_PL.UTF-8", "LANG=pl_PL.UTF-8"};
  const program_run run = run_program("1 1.5 1 2 0,5 2", options);
  EXPECT_EQ(normalized_output(run.output),
            pass(seconds("0.025", "0.000416667", too_small)) + pass(minutes("0", "0", "0")));
  EXPECT_EQ(run.status, 0);
}

}  // namespace
