// Compares format_number with the C library's %g on every one of the 2^32 single-precision
// bit patterns, in both exponent styles, on every core, and reports how many it compared and
// how many differed (number_format_sampled does a sample of them on one thread).
//
//   number_format_exhaustive [THREADS]
#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "format_patterns.h"

int main(int argc, char** argv) {
  const unsigned threads = argc > 1 ? std::max(1U, static_cast<unsigned>(std::stoul(argv[1])))
                                    : std::max(1U, std::thread::hardware_concurrency());
  constexpr std::uint64_t total = std::uint64_t{1} << 32;
  std::vector<format_patterns::tally> tallies(threads);
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([&tallies, t, threads] {
      const std::uint64_t begin = total * t / threads;
      const std::uint64_t end = total * (t + 1) / threads;
      format_patterns::check_patterns(static_cast<std::uint32_t>(begin), 1, end - begin,
                                      tallies[t]);
    });
  }
  format_patterns::tally sum;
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
  return format_patterns::report(sum) ? 0 : 1;
}
