// The format's third step: six digits as text in one 8-byte word, first digit lowest, and how
// many are left once trailing zeros are dropped, from a table of the three-digit groups.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace numbers::detail {

// Three digits of six, 000 to 999, as text with its first digit in the lowest byte, and how
// many of the six are left once trailing zeros are dropped, where the group is the first three
// (1 to 3; 0 for 000) and where it is the last three (4 to 6, and 0 for 000, where the first
// three decide): so that of the two groups of a number, the larger count is its count.
struct digit_group {
  std::uint32_t text;
  std::uint16_t significant_as_first;
  std::uint16_t significant_as_last;
};

// Made digit by digit, with no division, so that it takes little of a compiler's budget for
// compile-time work.
inline constexpr std::array<digit_group, 1000> digit_groups = [] {
  std::array<digit_group, 1000> made{};
  digit_group* group = made.data();
  for (std::uint32_t hundreds = 0; hundreds < 10; ++hundreds) {
    for (std::uint32_t tens = 0; tens < 10; ++tens) {
      for (std::uint32_t units = 0; units < 10; ++units) {
        const std::uint16_t significant = units != 0 ? 3 : tens != 0 ? 2 : hundreds != 0 ? 1 : 0;
        *group++ = {('0' + hundreds) | ('0' + tens) << 8 | ('0' + units) << 16, significant,
                    static_cast<std::uint16_t>(significant != 0 ? 3 + significant : 0)};
      }
    }
  }
  return made;
}();

// Six digits as text in a word, first digit lowest (its top two bytes hold no digit).
struct digit_text {
  std::uint64_t word;
  int significant;
};

inline digit_text six_digit_text(std::uint32_t digits) {
  const std::uint32_t high = digits / 1000;
  const digit_group& first = digit_groups[high];
  const digit_group& last = digit_groups[digits - high * 1000];
  // The last three decide, unless they are all zeros; selected, not branched on.
  const std::uint32_t significant =
      std::max<std::uint32_t>(first.significant_as_first, last.significant_as_last);
  return {first.text | std::uint64_t{last.text} << 24, static_cast<int>(significant)};
}

}  // namespace numbers::detail
