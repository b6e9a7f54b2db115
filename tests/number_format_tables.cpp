// Prints the number format's tables and the constants its bounds rest on, a line each, for
// tests/number_format_bounds.py to check with exact arithmetic:
//
//   constant NAME VALUE
//   binade E K SCALE-AT-K SCALE-AT-K+1 THRESHOLD EXACT-AT-K EXACT-AT-K+1
//   group I TEXT SIGNIFICANT
//   ending STYLE EXPONENT TEXT
#include <cstdio>

#include "decimal_number.h"
#include "nearest_float.h"
#include "number_format.h"
#include "wide_integer.h"

int main() {
  using namespace numbers;
  using namespace numbers::detail;
  // Each value is held as a long long, so that the one format below prints constants of whatever
  // integer type.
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
      {"lowest_exponent", lowest_exponent},
      {"highest_exponent", highest_exponent},
      {"max_number_length", static_cast<long long>(max_number_length)},
      {"wide_integer_limbs", wide_integer::capacity},
      {"max_digits", decimal_number::max_digits},
      {"overflowing_decimal_exponent", overflowing_decimal_exponent},
      {"vanishing_decimal_exponent", vanishing_decimal_exponent},
  };
  for (const auto& c : constants) {
    std::printf("constant %s %lld\n", c.name, c.value);
  }
  // Exponent field 0, that of zero and the subnormals, and the field of all ones, that of infinity
  // and NaN, get no line; in single precision that leaves fields 1 to 254.
  for (int e = 1; e < static_cast<int>(float_layout::exponent_field_all_ones); ++e) {
    const binade& b = tables.binades[static_cast<std::size_t>(e)];
    const auto& exact = tables.exact_scales[static_cast<std::size_t>(e)];
    std::printf("binade %d %d %llu %llu %u %d %d\n", e, b.lower_exponent,
                static_cast<unsigned long long>(b.scales[0]),
                static_cast<unsigned long long>(b.scales[1]), b.threshold, exact[0] ? 1 : 0,
                exact[1] ? 1 : 0);
  }
  // The text goes out as the unsigned integer the table holds, not as characters, so whoever
  // checks these lines must take the digits out of that number.
  for (std::size_t i = 0; i < tables.digit_groups.size(); ++i) {
    std::printf("group %zu %u %u\n", i, tables.digit_groups[i].text,
                tables.digit_groups[i].significant);
  }
  // An ending's exponent is not stored with it but follows from its place: entry 0 stands for
  // lowest_exponent, entry 1 for the exponent above it. Reordering the table would change what
  // these lines say.
  for (std::size_t style = 0; style < tables.endings.size(); ++style) {
    for (std::size_t i = 0; i < tables.endings[style].size(); ++i) {
      std::printf("ending %zu %d %llu %llu\n", style, lowest_exponent + static_cast<int>(i),
                  static_cast<unsigned long long>(tables.endings[style][i].text),
                  static_cast<unsigned long long>(tables.endings[style][i].length));
    }
  }
  return 0;
}
