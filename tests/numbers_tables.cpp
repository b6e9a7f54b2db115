// Prints, as compiled, the tables of the number format and of the amount reader, the constants
// their bounds rest on, and the values of the functions those bounds take for granted, a line
// each, for tests/numbers_bounds.py to check with exact arithmetic: nothing the bounds
// program checks is typed again there.
//
//   constant NAME VALUE
//   binade E K SCALE-AT-K SCALE-AT-K+1 LAST-AT-K
//   group I TEXT SIGNIFICANT-AS-FIRST SIGNIFICANT-AS-LAST
//   layout STYLE EXPONENT PREFIX PREFIX-LENGTH POINT-AFTER ENDING LENGTH END...
//                                     LENGTH and END for 1 to 6 significant digits
//   estimate B VALUE                  estimated_exponent(B), for every binary magnitude
//   power Q SIGNIFICAND BINARY-EXPONENT   the reader's powers of five
//   float_power Q VALUE-BITS          the reader's exact powers of ten, as floats
//
// With the argument `limbs`, it runs the exact arithmetic as compiled on the cases the bounds
// program sends, a line each, and prints for each the most limbs its steps asked for:
//
//   amount TEXT     the reader's exact method on the amount TEXT, as the reader scans it
//   format BITS     the format's exact rounding of the positive float of those bits
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "decimal_number.h"
#include "float_layout.h"
#include "nearest_float.h"
#include "number_format.h"
#include "powers_of_five.h"
#include "reading_rules.h"
#include "wide_integer.h"

namespace {

// A case's text alone, with the 0 byte after it, as the scans read it.
struct case_text {
  const char* next;
  const char* end;
};

bool refill_input(case_text&) {
  return false;
}

int measure_limbs() {
  std::string kind;
  std::string value;
  while (std::cin >> kind >> value) {
    numbers::most_limbs_asked = 0;
    if (kind == "amount") {
      case_text in{value.c_str(), value.c_str() + value.size()};
      numbers::decimal_tail tail;
      bool read = false;
      const numbers::decimal_head head = numbers::scan_amount(in, tail, read);
      bool overflowed = false;
      if (!read || in.next != in.end) {
        return EXIT_FAILURE;
      }
      numbers::exact_nearest_float(head, tail, overflowed);
    } else if (kind == "format") {
      numbers::detail::exact_six_digits(static_cast<std::uint32_t>(std::stoul(value)));
    } else {
      return EXIT_FAILURE;
    }
    std::printf("%d\n", numbers::most_limbs_asked);
  }
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "limbs") == 0) {
    return measure_limbs();
  }
  using namespace numbers;
  using namespace numbers::detail;
  const struct {
    const char* name;
    long long value;
  } constants[] = {
      {"binary_places", binary_places},
      {"fraction_half", fraction_half},
      {"fraction_margin", fraction_margin},
      {"fraction_bits", float_layout::fraction_bits},
      {"exponent_bias", float_layout::exponent_bias},
      {"significand_bias", float_layout::significand_bias},
      {"exponent_field_all_ones", float_layout::exponent_field_all_ones},
      {"lowest_exponent", lowest_exponent},
      {"highest_exponent", highest_exponent},
      {"max_number_length", static_cast<long long>(max_number_length)},
      {"wide_integer_limbs", wide_integer::capacity},
      {"max_digits", max_digits},
      {"leading_digits", leading_digits},
      {"overflowing_decimal_exponent", overflowing_decimal_exponent},
      {"vanishing_decimal_exponent", vanishing_decimal_exponent},
      {"lowest_power_of_five", powers_of_five::lowest},
      {"highest_power_of_five", powers_of_five::highest},
      {"highest_exact_power_of_five", powers_of_five::highest_exact},
      {"exact_float_integers", static_cast<long long>(exact_float_integers)},
      {"exact_float_power", exact_float_power},
      {"ten_power_chunk", wide_integer::ten_power_chunk},
      {"five_power_chunk", wide_integer::five_power_chunk},
      {"exact_rounding_result_bits", exact_rounding_result_bits},
  };
  for (const auto& c : constants) {
    std::printf("constant %s %lld\n", c.name, c.value);
  }
  for (int e = 1; e < static_cast<int>(float_layout::exponent_field_all_ones); ++e) {
    const binade& b = binades[static_cast<std::size_t>(e)];
    std::printf("binade %d %lld %llu %llu %llu\n", e, static_cast<long long>(b.lower_exponent),
                static_cast<unsigned long long>(b.scales[0]),
                static_cast<unsigned long long>(b.scales[1]),
                static_cast<unsigned long long>(b.last_at_lower));
  }
  for (std::size_t i = 0; i < digit_groups.size(); ++i) {
    std::printf("group %zu %u %u %u\n", i, digit_groups[i].text,
                digit_groups[i].significant_as_first, digit_groups[i].significant_as_last);
  }
  for (std::size_t style = 0; style < layouts.size(); ++style) {
    for (std::size_t i = 0; i < layouts[style].size(); ++i) {
      const layout& l = layouts[style][i];
      std::printf("layout %zu %d %llu %u %u %llu", style, lowest_exponent + static_cast<int>(i),
                  static_cast<unsigned long long>(l.prefix), l.prefix_length, l.point_after,
                  static_cast<unsigned long long>(l.ending));
      for (std::size_t significant = 1; significant <= 6; ++significant) {
        std::printf(" %u %u", l.lengths[significant], l.ends[significant]);
      }
      std::printf("\n");
    }
  }
  // Every binary magnitude a value the format rounds can have, subnormals included.
  for (int b = -float_layout::significand_bias;
       b < static_cast<int>(float_layout::exponent_field_all_ones) - float_layout::exponent_bias;
       ++b) {
    std::printf("estimate %d %d\n", b, estimated_exponent(b));
  }
  for (int q = powers_of_five::lowest; q <= powers_of_five::highest; ++q) {
    std::printf(
        "power %d %llu %d\n", q,
        static_cast<unsigned long long>(
            powers_of_five::significands[static_cast<std::size_t>(q - powers_of_five::lowest)]),
        powers_of_five::binary_exponent(q));
  }
  for (int q = 0; q <= exact_float_power; ++q) {
    std::printf("float_power %d %u\n", q,
                std::bit_cast<std::uint32_t>(exact_powers_of_ten[static_cast<std::size_t>(q)]));
  }
  return 0;
}
