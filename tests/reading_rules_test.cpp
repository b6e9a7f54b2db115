// The reading rules: what each read takes and what it yields, a table a rule, each input
// delivered whole, a byte at a time and split across a refill at every offset; the short
// reads' bounds; and the amounts against a correctly rounding reference.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include "memory_console.h"

namespace {

struct amount_case {
  const char* input;
  float value;
  bool fails;
  const char* left;  // what the scan leaves; after a failed read the closed input shows nothing
};

class amount_reading : public testing::TestWithParam<amount_case> {};

TEST_P(amount_reading, yields_the_value_and_state) {
  const amount_case& c = GetParam();
  for_each_delivery(c.input, [&c](memory_console& console) {
    const float value = read_amount(console.in);
    EXPECT_EQ(bits_of(value), bits_of(c.value)) << c.input << " read as " << value;
    EXPECT_EQ(input_failed(console.in), c.fails) << c.input;
    EXPECT_EQ(console.rest(), c.fails ? "" : c.left) << c.input;
  });
  for_each_delivery(c.input, [&c](memory_console& console) {
    numbers::decimal_tail tail;
    bool read = false;
    numbers::scan_amount(console.in.bytes, tail, read);
    // What fails to scan reads as 0; an amount that overflows scans, and fails after.
    EXPECT_EQ(read, !c.fails || c.value != 0.0F) << c.input;
    EXPECT_EQ(console.rest(), c.left) << c.input;
  });
}

const float largest = FLT_MAX;
const float smallest = std::numeric_limits<float>::denorm_min();

INSTANTIATE_TEST_SUITE_P(
    rules, amount_reading,
    testing::Values(
        amount_case{"90", 90.0F, false, ""}, amount_case{"  \t\n\v\f\r8.64 1", 8.64F, false, " 1"},
        amount_case{".5", 0.5F, false, ""}, amount_case{"5.", 5.0F, false, ""},
        amount_case{"+.5x", 0.5F, false, "x"}, amount_case{"-90", -90.0F, false, ""},
        amount_case{"-0", -0.0F, false, ""}, amount_case{"1.2.3", 1.2F, false, ".3"},
        amount_case{"1e5e5", 1e5F, false, "e5"}, amount_case{"1E+2", 100.0F, false, ""},
        amount_case{"0x10", 0.0F, false, "x10"}, amount_case{"25e-1 ", 2.5F, false, " "},
        amount_case{"5e", 0.0F, true, ""}, amount_case{"5e+", 0.0F, true, ""},
        amount_case{"2.5E-", 0.0F, true, ""}, amount_case{"5ex", 0.0F, true, "x"},
        amount_case{".", 0.0F, true, ""}, amount_case{"-", 0.0F, true, ""},
        amount_case{"-.e5", 0.0F, true, "e5"}, amount_case{"e5", 0.0F, true, "e5"},
        amount_case{"inf", 0.0F, true, "inf"}, amount_case{"nan", 0.0F, true, "nan"},
        amount_case{"", 0.0F, true, ""},
        amount_case{"\xff"
                    "1",
                    0.0F, true,
                    "\xff"
                    "1"},
        // Overflow: from 2^128 - 2^103 up the largest finite value, and the input fails.
        amount_case{"1e39", largest, true, ""}, amount_case{"-1e39", -largest, true, ""},
        amount_case{"340282356779733661637539395458142568448", largest, true, ""},
        amount_case{"340282356779733661637539395458142568447.99999", largest, false, ""},
        amount_case{"3.4028235e38", largest, false, ""},
        amount_case{"1e99999999999999999999999999", largest, true, ""},
        // Underflow: zero with its sign, or the nearest subnormal, without failing.
        amount_case{"1e-50", 0.0F, false, ""}, amount_case{"-1e-50", -0.0F, false, ""},
        amount_case{"1e-45", smallest, false, ""},
        amount_case{"7.00649232162408535461864791644958065640130970938257885878534141944895541342"
                    "930300743319094181060791015625e-46",
                    0.0F, false, ""},  // exactly half the smallest subnormal: ties to zero
        amount_case{"7.0064923216240853546186479164495806564013097093825788587853414194489554134"
                    "29303007433190941810607910156251e-46",
                    smallest, false, ""},
        amount_case{"1e-99999999999999999999999999", 0.0F, false, ""},
        // Ties between neighbours go to the even one; any digit beyond breaks the tie.
        amount_case{"16777217", 16777216.0F, false, ""},
        amount_case{"16777219", 16777220.0F, false, ""},
        amount_case{"16777217.0000000000000000000000000000000000000000000000000000000000000000000"
                    "00000000000000000000000000000000000000000000000000000000000000000000000001",
                    16777218.0F, false, ""},
        amount_case{"0.1", 0.1F, false, ""}, amount_case{"20576.084", 20576.084F, false, ""}));

TEST(amount_reading, long_mantissas_and_exponents_cancel) {
  const std::string zeros(5000, '0');
  const struct {
    std::string input;
    float value;
  } cases[] = {
      {std::string("1").append(zeros).append("e-5000"), 1.0F},
      {std::string("0.").append(zeros).append("25e5001"), 2.5F},
      {zeros + "7", 7.0F},
      {std::string("-0.").append(zeros).append("1e5001"), -1.0F},
      {std::string("9").append(300, '9').append("e-301"), 1.0F},
  };
  for (const auto& c : cases) {
    memory_console console(c.input);
    EXPECT_EQ(bits_of(read_amount(console.in)), bits_of(c.value)) << c.input.substr(0, 20);
    EXPECT_FALSE(input_failed(console.in));
  }
}

struct integer_case {
  const char* input;
  std::int32_t value;
  bool fails;
  const char* left;  // as for the amounts
};

class integer_reading : public testing::TestWithParam<integer_case> {};

TEST_P(integer_reading, yields_the_value_and_state) {
  const integer_case& c = GetParam();
  for_each_delivery(c.input, [&c](memory_console& console) {
    EXPECT_EQ(read_integer(console.in), c.value) << c.input;
    EXPECT_EQ(input_failed(console.in), c.fails) << c.input;
    EXPECT_EQ(console.rest(), c.fails ? "" : c.left) << c.input;
  });
  for_each_delivery(c.input, [&c](memory_console& console) {
    bool read = false;
    numbers::scan_integer(console.in.bytes, read);
    EXPECT_EQ(read, !c.fails) << c.input;
    EXPECT_EQ(console.rest(), c.left) << c.input;
  });
}

INSTANTIATE_TEST_SUITE_P(
    rules, integer_reading,
    testing::Values(integer_case{"2 90 1", 2, false, " 90 1"},
                    integer_case{"\n\r\t -3", -3, false, ""}, integer_case{"3.5", 3, false, ".5"},
                    integer_case{"+7x", 7, false, "x"}, integer_case{"0001", 1, false, ""},
                    integer_case{"2147483647", 2147483647, false, ""},
                    integer_case{"-2147483648", INT32_MIN, false, ""},
                    integer_case{"2147483648", 0, true, ""},
                    integer_case{"-2147483649", 0, true, ""},
                    integer_case{"99999999999999999999999", 0, true, ""},
                    integer_case{"x", 0, true, "x"}, integer_case{"-", 0, true, ""},
                    integer_case{"+ 1", 0, true, " 1"}, integer_case{".5", 0, true, ".5"},
                    integer_case{"", 0, true, ""}, integer_case{"   ", 0, true, ""}));

// Bytes of a text alone in an allocation of their own and the 0 byte after them, which is all
// the input there is.
struct exact_bytes {
  const char* next;
  const char* end;
};

bool refill_input(exact_bytes&) {
  return false;
}

// The scans look at bytes that end in a 0 byte no token takes, and never past it: each text
// here lies alone in an allocation of its bytes and that 0, where AddressSanitizer (in the
// sanitized build) sees a read beyond, from every place a read may start.
TEST(scans, look_no_further_than_the_final_0_byte) {
  for (const std::string text : {"", " ", "7", " 7", "7 ", " 7 ", "12", " -3", "+", "1.5", ".",
                                 "1e5", "1e", "1e+", "2 90 1", "  \n", "-.5e-3 "}) {
    const std::unique_ptr<char[]> bytes(new char[text.size() + 1]);
    text.copy(bytes.get(), text.size());
    bytes[text.size()] = '\0';
    const char* const end = bytes.get() + text.size();
    for (const char* p = bytes.get(); p <= end; ++p) {
      exact_bytes integer_input{p, end};
      bool read = false;
      numbers::scan_integer(integer_input, read);
      EXPECT_TRUE(integer_input.next >= p && integer_input.next <= end) << '"' << text << '"';
      exact_bytes amount_input{p, end};
      numbers::decimal_tail tail;
      bool amount_read = false;
      numbers::scan_amount(amount_input, tail, amount_read);
      EXPECT_TRUE(amount_input.next >= p && amount_input.next <= end) << '"' << text << '"';
    }
  }
}

// The amount as mostly typed is taken by a scan of its own, which leaves everything else to
// the general one: where it takes an amount, both give the same head and stop at the same
// byte. Each text is followed by a separator and more.
TEST(scans, the_common_amount_scan_agrees_with_the_general_one) {
  const std::string nineteen_places = "0.000000000000000001";
  const struct {
    std::string text;
    bool common;  // taken by the common scan
  } cases[] = {
      {"0", true},
      {"-0", true},
      {"+5", true},
      {"5.", true},
      {".5", true},
      {"1459.36", true},
      {" 90", true},
      {"1234567890123456789", true},
      {"9999999999.999999999", true},
      {nineteen_places, true},
      {"1e99", true},
      {"5E-7", true},
      {"-8.0442e+0", true},
      {"4.320490E-5", true},
      {"12345678901234567890", false},
      {nineteen_places + "5", false},
      {"1e100", false},
      {"1e+1x", false},
      {"1e", false},
      {"1e+", false},
      {".", false},
      {"-.e1", false},
      {"1x", false},
      {"1.2.3", false},
      {"  1", false},
      {"", false},
  };
  for (const auto& c : cases) {
    for (const char* after : {" 9", "\n9", "\t"}) {
      const std::string input = c.text + after;
      exact_bytes common_input{input.c_str(), input.c_str() + input.size()};
      bool common_read = false;
      const numbers::decimal_head common =
          numbers::detail::scan_common_amount(common_input, common_read);
      EXPECT_EQ(common_read, c.common) << '"' << input << '"';
      if (!common_read) {
        EXPECT_EQ(common_input.next, input.c_str()) << '"' << input << '"';
        continue;
      }
      exact_bytes general_input{input.c_str(), input.c_str() + input.size()};
      numbers::decimal_tail tail;
      bool general_read = false;
      const numbers::decimal_head general =
          numbers::detail::scan_any_amount(general_input, tail, general_read);
      EXPECT_TRUE(general_read) << '"' << input << '"';
      EXPECT_EQ(common.leading, general.leading) << '"' << input << '"';
      EXPECT_EQ(common.exponent, general.exponent) << '"' << input << '"';
      EXPECT_EQ(common.negative, general.negative) << '"' << input << '"';
      EXPECT_EQ(common.has_tail, general.has_tail) << '"' << input << '"';
      EXPECT_EQ(common_input.next, general_input.next) << '"' << input << '"';
    }
  }
}

// The last answer ends exactly where a full buffer ends, and then the input ends: each read
// after it fails, looking no further than the buffer's final 0 byte.
TEST(scans, answers_that_fill_the_buffer_exactly) {
  std::string input(byte_input::capacity - 5, ' ');
  input += "1 2 3";
  memory_console console(input);
  EXPECT_EQ(read_integer(console.in), 1);
  EXPECT_EQ(read_integer(console.in), 2);
  EXPECT_EQ(read_integer(console.in), 3);
  EXPECT_FALSE(input_failed(console.in));
  EXPECT_EQ(console.in.bytes.next, console.in.bytes.end);
  EXPECT_EQ(read_integer(console.in), 0);
  EXPECT_EQ(bits_of(read_amount(console.in)), bits_of(0.0F));
  EXPECT_TRUE(input_failed(console.in));
}

// Decimals that a conversion by way of a double rounds twice, and wrongly: each lies just
// beside a midpoint between two floats, and its nearest double on it.
struct double_rounding_case {
  const char* text;
  std::uint32_t bits;  // the nearest float, as exact arithmetic gives it
};
constexpr double_rounding_case double_rounding_cases[] = {
    {"7038531e-32", 0x15ae43fd},
    {"1.00000017881393432617187499", 0x3f800001},
};

TEST(amount_reading, rounds_once_where_a_double_would_round_twice) {
  for (const auto& c : double_rounding_cases) {
    memory_console console(c.text);
    EXPECT_EQ(bits_of(read_amount(console.in)), c.bits) << c.text;
  }
}

// The C library's strtof is the reference where it rounds correctly and directly to single
// precision, as glibc's does; some (the UCRT's, MinGW-w64's over it) go by way of a double.
float reference_float(const std::string& text) {
  return std::strtof(text.c_str(), nullptr);
}

bool reference_rounds_once() {
  for (const auto& c : double_rounding_cases) {
    if (bits_of(reference_float(c.text)) != c.bits) {
      return false;
    }
  }
  return true;
}

constexpr const char* no_reference =
    "this C library's strtof rounds by way of a double, and so twice: no reference here (the "
    "amount fuzzer's exact conversion checks these)";

// Read alone, and after an answer with a separator after it too, as a script has it: the
// first scan of an input meets its end and refills, and so takes the general way; the second,
// in the buffer, the common amount's where it is one.
void expect_same_as_reference(const std::string& text) {
  float expected = reference_float(text);
  const bool overflows = std::isinf(expected);
  if (overflows) {
    expected = std::copysign(FLT_MAX, expected);
  }
  for (const bool after_an_answer : {false, true}) {
    memory_console console(after_an_answer ? "1 " + text + " " : text);
    if (after_an_answer) {
      ASSERT_EQ(read_integer(console.in), 1);
    }
    const float value = read_amount(console.in);
    ASSERT_EQ(bits_of(value), bits_of(expected)) << '"' << text << '"';
    ASSERT_EQ(input_failed(console.in), overflows) << '"' << text << '"';
  }
}

TEST(amount_reading, matches_correct_rounding_on_random_decimals) {
  if (!reference_rounds_once()) {
    GTEST_SKIP() << no_reference;
  }
  std::mt19937_64 random(20261220);
  for (int i = 0; i < 200000; ++i) {
    std::string text = random() % 4 == 0 ? "-" : "";
    const int digits = 1 + static_cast<int>(random() % 45);
    const int point = static_cast<int>(random() % static_cast<std::uint64_t>(digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point) {
        text += '.';
      }
      text += static_cast<char>('0' + random() % 10);
    }
    text += 'e' + std::to_string(static_cast<int>(random() % 110) - 70);
    expect_same_as_reference(text);
  }
}

// Exact midpoints between neighbouring floats, and the decimals just beside them, are where a
// conversion by way of a double or with too few digits goes wrong.
TEST(amount_reading, matches_correct_rounding_at_midpoints) {
  if (!reference_rounds_once()) {
    GTEST_SKIP() << no_reference;
  }
  std::mt19937_64 random(7);
  char text[256];
  for (int i = 0; i < 50000; ++i) {
    const auto bits = static_cast<std::uint32_t>(random() % 0x7F7FFFFF);
    const auto low = static_cast<double>(std::bit_cast<float>(bits));
    const auto high = static_cast<double>(std::bit_cast<float>(bits + 1));
    const double midpoint = (low + high) / 2;  // exact: 25 significant bits
    std::snprintf(text, sizeof text, "%.130e", midpoint);
    std::string exact = text;
    const std::size_t e = exact.find('e');
    std::string mantissa = exact.substr(0, e);
    while (mantissa.back() == '0') {
      mantissa.pop_back();
    }
    const std::string exponent = exact.substr(e);
    expect_same_as_reference(mantissa + exponent);
    expect_same_as_reference(mantissa + "000001" + exponent);
    std::string below = mantissa;
    std::size_t last = below.size() - 1;
    while (below[last] == '0' || below[last] == '.') {
      --last;
    }
    --below[last];
    expect_same_as_reference(below + "9999" + exponent);
  }
}

}  // namespace
