// Compares format_number with the C library's %g on every one of the 2^32 single-precision
// bit patterns, in both exponent styles, and reports how many it compared and how many
// differed. The library writes two exponent digits; the three-digit style adds the leading
// zero that such an exponent then gets.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "number_format.h"

namespace {

struct tally {
  std::uint64_t compared = 0;
  std::uint64_t differed = 0;
  std::uint32_t first_difference = 0;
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

void check_range(std::uint64_t begin, std::uint64_t end, tally& result) {
  char expected[64];
  char actual[number_format::max_number_length];
  for (std::uint64_t bits = begin; bits < end; ++bits) {
    const auto value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    const int written = std::snprintf(expected, sizeof expected, "%g", static_cast<double>(value));
    const auto narrow_length = static_cast<std::size_t>(written);
    for (const int digits : {2, 3}) {
      std::size_t expected_length = narrow_length;
      char reference[64];
      std::memcpy(reference, expected, narrow_length);
      if (digits == 3) {
        expected_length = widen_exponent(reference, narrow_length);
      }
      const std::size_t length = number_format::format_number(value, {digits}, actual);
      ++result.compared;
      if (length != expected_length || std::memcmp(actual, reference, length) != 0) {
        if (result.differed++ == 0) {
          result.first_difference = static_cast<std::uint32_t>(bits);
        }
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // An optional argument limits the run to every n-th block, for a quick look; a second one
  // sets how many threads share the work (by default one a core).
  const std::uint64_t stride = argc > 1 ? std::max(1ULL, std::stoull(argv[1])) : 1;
  const unsigned threads = argc > 2 ? std::max(1U, static_cast<unsigned>(std::stoul(argv[2])))
                                    : std::max(1U, std::thread::hardware_concurrency());
  constexpr std::uint64_t block = std::uint64_t{1} << 20;
  constexpr std::uint64_t total = std::uint64_t{1} << 32;
  std::vector<tally> tallies(threads);
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      for (std::uint64_t start = t * block * stride; start < total;
           start += threads * block * stride) {
        check_range(start, start + block, tallies[t]);
      }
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
  }
  std::printf("compared %llu formattings of %llu bit patterns, %llu differed\n",
              static_cast<unsigned long long>(sum.compared),
              static_cast<unsigned long long>(sum.compared / 2),
              static_cast<unsigned long long>(sum.differed));
  if (sum.differed != 0) {
    std::printf("first difference at bit pattern 0x%08x\n", sum.first_difference);
  }
  return sum.differed == 0 ? 0 : 1;
}
