// The format against the C library's %g on single-precision bit patterns, in both exponent
// styles: the work of number_format_sampled and number_format_exhaustive. The library writes
// two exponent digits; the three-digit style adds the leading zero that such an exponent then
// gets.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "formatted_number.h"
#include "widened_float.h"

namespace format_patterns {

struct tally {
  std::uint64_t compared = 0;
  std::uint64_t differed = 0;
  std::uint32_t first_difference = 0;
  std::array<bool, 256> exponent_fields_seen{};
};

// The library's text in the three-digit style: "e+06" becomes "e+006".
inline std::size_t widen_exponent(char* text, std::size_t length) {
  char* e = static_cast<char*>(std::memchr(text, 'e', length));
  if (e == nullptr) {
    return length;
  }
  const std::size_t digits_at = static_cast<std::size_t>(e - text) + 2;
  if (length - digits_at >= 3) {
    return length;
  }
  std::memmove(text + digits_at + 1, text + digits_at, length - digits_at);
  text[digits_at] = '0';
  return length + 1;
}

// Checks the patterns first, first + stride, ... (mod 2^32), `count` of them.
inline void check_patterns(std::uint32_t first, std::uint32_t stride, std::uint64_t count,
                           tally& result) {
  char expected[64];
  char actual[numbers::max_number_length];
  std::uint32_t bits = first;
  for (std::uint64_t i = 0; i < count; ++i, bits += stride) {
    const auto value = std::bit_cast<float>(bits);
    result.exponent_fields_seen[bits >> 23 & 0xFF] = true;
    const int written = library_text(value, expected, sizeof expected);
    const auto narrow_length = static_cast<std::size_t>(written);
    for (const int digits : {2, 3}) {
      std::size_t expected_length = narrow_length;
      char reference[64];
      std::memcpy(reference, expected, narrow_length);
      if (digits == 3) {
        expected_length = widen_exponent(reference, narrow_length);
      }
      const std::size_t length =
          format_number(value, numbers::style_with_exponent_digits(digits), actual);
      ++result.compared;
      if (length != expected_length || std::memcmp(actual, reference, length) != 0) {
        if (result.differed++ == 0) {
          result.first_difference = bits;
        }
      }
    }
  }
}

// Prints what was compared; true where nothing differed and every exponent field was reached.
inline bool report(const tally& sum) {
  int fields = 0;
  for (const bool seen : sum.exponent_fields_seen) {
    fields += seen ? 1 : 0;
  }
  std::printf(
      "compared %llu formattings of %llu bit patterns in %d of the 256 exponent fields, "
      "%llu differed\n",
      static_cast<unsigned long long>(sum.compared),
      static_cast<unsigned long long>(sum.compared / 2), fields,
      static_cast<unsigned long long>(sum.differed));
  if (sum.differed != 0) {
    std::printf("first difference at bit pattern 0x%08x\n", sum.first_difference);
  }
  return sum.differed == 0 && fields == 256;
}

// The stride of a sample of one pattern in `sample`: odd, so that it runs once round all
// 2^32 and so reaches every exponent field and every part of each, with low bits of every
// kind.
inline std::uint32_t sample_stride(std::uint64_t sample) {
  return static_cast<std::uint32_t>(sample | 1);
}

}  // namespace format_patterns
