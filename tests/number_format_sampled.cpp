// Compares format_number with the C library's %g on a sample of one single-precision bit
// pattern in N, in both exponent styles, on the calling thread (it runs under qemu-user too,
// where a thread may hang): every (N+1)-th pattern, or N-th where N is odd.
//
//   number_format_sampled N
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "format_patterns.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: number_format_sampled N\n", stderr);
    return 2;
  }
  const std::uint64_t sample = std::max(1ULL, std::stoull(argv[1]));
  constexpr std::uint64_t total = std::uint64_t{1} << 32;
  format_patterns::tally sum;
  format_patterns::check_patterns(0, format_patterns::sample_stride(sample), total / sample, sum);
  return format_patterns::report(sum) ? 0 : 1;
}
