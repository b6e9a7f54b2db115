// Compares format_number with the C library's %g on every one of the 2^32 single-precision
// bit patterns, in both exponent styles, and reports how many it compared and how many
// differed. The library writes two exponent digits; the three-digit style adds the leading
// zero that such an exponent then gets.
//
//   number_format_exhaustive [N [THREADS]]
//
// With N, a sample of one pattern in N: every (N+1)-th pattern, or N-th where N is odd, an
// odd stride that runs once round all 2^32 and so reaches every exponent field and every
// part of each, with low bits of every kind.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "formatted_number.h"
#include "widened_float.h"

namespace {

struct tally {
  std::uint64_t compared = 0;
  std::uint64_t differed = 0;
  std::uint32_t first_difference = 0;
  std::array<bool, 256> exponent_fields_seen{};
};

// The library's text in the three-digit style: "e+06" becomes "e+006".
std::size_t widen_exponent(char* text, std::size_t length) {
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
void check_patterns(std::uint32_t first, std::uint32_t stride, std::uint64_t count, tally& result) {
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
      const std::size_t length = format_number(value, {digits == 2}, actual);
      ++result.compared;
      if (length != expected_length || std::memcmp(actual, reference, length) != 0) {
        if (result.differed++ == 0) {
          result.first_difference = bits;
        }
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t sample = argc > 1 ? std::max(1ULL, std::stoull(argv[1])) : 1;
  const unsigned threads = argc > 2 ? std::max(1U, static_cast<unsigned>(std::stoul(argv[2])))
                                    : std::max(1U, std::thread::hardware_concurrency());
  constexpr std::uint64_t total = std::uint64_t{1} << 32;
  const auto stride = static_cast<std::uint32_t>(sample | 1);
  const std::uint64_t count = total / sample;
  std::vector<tally> tallies(threads);
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      const std::uint64_t begin = count * t / threads;
      const std::uint64_t end = count * (t + 1) / threads;
      check_patterns(static_cast<std::uint32_t>(begin * stride), stride, end - begin, tallies[t]);
    });
  }
  tally sum;
  for (unsigned t = 0; t < threads; ++t) {
    workers[t].join();
    if (tallies[t].differed != 0 && sum.differed == 0) {
      sum.first_difference = tallies[t].first_difference;
    }
    sum.compared += tallies[t].compared;
    sum.differed += tallies[t].differed;
    for (std::size_t field = 0; field < 256; ++field) {
      sum.exponent_fields_seen[field] |= tallies[t].exponent_fields_seen[field];
    }
  }
  const auto fields =
      std::count(sum.exponent_fields_seen.begin(), sum.exponent_fields_seen.end(), true);
  std::printf(
      "compared %llu formattings of %llu bit patterns in %d of the 256 exponent fields, "
      "%llu differed\n",
      static_cast<unsigned long long>(sum.compared),
      static_cast<unsigned long long>(sum.compared / 2), static_cast<int>(fields),
      static_cast<unsigned long long>(sum.differed));
  if (sum.differed != 0) {
    std::printf("first difference at bit pattern 0x%08x\n", sum.first_difference);
  }
  return sum.differed == 0 && fields == 256 ? 0 : 1;
}
