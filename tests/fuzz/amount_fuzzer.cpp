// Reads any bytes as an amount and compares the result with a slow, straightforward
// conversion of the same characters: a grammar written out plainly, exact big-integer
// comparisons and a binary search over every single-precision value.
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "byte_input.h"
#include "nearest_float.h"
#include "reading_rules.h"
#include "text_source.h"

namespace {

// Unbounded unsigned integers, least significant 32 bits first.
using big = std::vector<std::uint32_t>;

void multiply(big& x, std::uint32_t factor, std::uint32_t addend = 0) {
  std::uint64_t carry = addend;
  for (std::uint32_t& limb : x) {
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0) {
    x.push_back(static_cast<std::uint32_t>(carry));
  }
}

void shift_left(big& x, int bits) {
  for (; bits > 0; --bits) {
    multiply(x, 2);
  }
}

void trim(big& x) {
  while (!x.empty() && x.back() == 0) {
    x.pop_back();
  }
}

int compare(big a, big b) {
  trim(a);
  trim(b);
  if (a.size() != b.size()) {
    return a.size() < b.size() ? -1 : 1;
  }
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) {
      return a[i] < b[i] ? -1 : 1;
    }
  }
  return 0;
}

struct slow_amount {
  bool valid = false;
  std::size_t length = 0;  // characters taken, white space included
  bool negative = false;
  std::string digits;      // all mantissa digits, point removed
  long long exponent = 0;  // value = digits * 10^exponent
};

// The grammar, one step at a time.
slow_amount scan(std::string_view text) {
  slow_amount a;
  std::size_t i = 0;
  while (i < text.size() &&
         std::string_view(" \t\n\v\f\r").find(text[i]) != std::string_view::npos) {
    ++i;
  }
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    a.negative = text[i] == '-';
    ++i;
  }
  bool point = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      a.digits += text[i];
      a.exponent -= point ? 1 : 0;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  a.length = i;
  if (a.digits.empty()) {
    return a;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negative_exponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      negative_exponent = text[i] == '-';
      ++i;
    }
    if (i >= text.size() || text[i] < '0' || text[i] > '9') {
      return a;
    }
    long long written = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      written = std::min(written * 10 + (text[i] - '0'), 1'000'000'000LL);
    }
    a.exponent += negative_exponent ? -written : written;
    a.length = i;
  }
  a.valid = true;
  return a;
}

// Compares digits * 10^exponent with m * 2^k.
int compare_with(const slow_amount& a, std::uint64_t m, int k) {
  big left{0};
  for (const char c : a.digits) {
    multiply(left, 10, static_cast<std::uint32_t>(c - '0'));
  }
  big right{static_cast<std::uint32_t>(m), static_cast<std::uint32_t>(m >> 32)};
  for (long long e = a.exponent; e > 0; --e) {
    multiply(left, 10);
  }
  for (long long e = a.exponent; e < 0; ++e) {
    multiply(right, 10);
  }
  shift_left(k >= 0 ? right : left, k >= 0 ? k : -k);
  return compare(left, right);
}

// A positive float, or the midpoint above it, as m * 2^k; bits 0x7F800000 stands for 2^128.
void as_binary(std::uint32_t bits, bool midpoint, std::uint64_t& m, int& k) {
  const std::uint32_t field = bits >> 23;
  m = field == 0 ? bits & 0x7FFFFF : (bits & 0x7FFFFF) | 0x800000;
  k = (field == 0 ? 1 : static_cast<int>(field)) - 150;
  if (midpoint) {
    m = 2 * m + 1;
    k -= 1;
  }
}

// Where this check stops searching, found from the float format alone rather than taken from
// the reader: the least power of ten from which every value rounds to infinity, at least
// 2^128 - 2^103, and the greatest at most half the smallest subnormal, 2^-150, below which
// every value rounds to zero.
struct decimal_edges {
  long long overflowing;
  long long vanishing;
};

// The least n for which 10^n is at least 2^twos - 2^less (no 2^less where less is negative).
long long least_power_of_ten_reaching(int twos, int less) {
  big target{1};
  shift_left(target, twos);
  if (less >= 0) {
    big part{1};
    shift_left(part, less);
    std::uint64_t borrow = 0;  // target -= part
    for (std::size_t i = 0; i < target.size(); ++i) {
      const std::uint64_t take = (i < part.size() ? part[i] : 0) + borrow;
      borrow = target[i] < take ? 1 : 0;
      target[i] = static_cast<std::uint32_t>(target[i] - take);
    }
  }
  big power{1};
  long long n = 0;
  while (compare(power, target) < 0) {
    multiply(power, 10);
    ++n;
  }
  return n;
}

const decimal_edges edges = {least_power_of_ten_reaching(128, 103),
                             // 10^-n is at most 2^-150 where 10^n is at least 2^150
                             -least_power_of_ten_reaching(150, -1)};

// The nearest float to the amount's magnitude, ties to even; 0x7F800000 when it overflows.
std::uint32_t slow_nearest(const slow_amount& a) {
  const std::size_t first = a.digits.find_first_not_of('0');
  if (first == std::string::npos) {
    return 0;
  }
  // The value lies in [10^(significant - 1 + exponent), 10^(significant + exponent)).
  const auto significant = static_cast<long long>(a.digits.size() - first);
  if (significant + a.exponent - 1 >= edges.overflowing) {
    return 0x7F800000;
  }
  if (significant + a.exponent <= edges.vanishing) {
    return 0;
  }
  std::uint32_t low = 0;
  std::uint32_t high = 0x7F800000;  // the largest float not above the value lies in [low, high)
  while (high - low > 1) {
    const std::uint32_t middle = low + (high - low) / 2;
    std::uint64_t m;
    int k;
    as_binary(middle, false, m, k);
    (compare_with(a, m, k) >= 0 ? low : high) = middle;
  }
  std::uint64_t m;
  int k;
  as_binary(low, true, m, k);
  const int against_midpoint = compare_with(a, m, k);
  return low + (against_midpoint > 0 || (against_midpoint == 0 && (low & 1) != 0) ? 1 : 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 600) {
    return 0;  // the slow side grows with the square of the length
  }
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static byte_input in;
  // Two pieces, split where the first byte says, so that a refill can fall inside the amount.
  const std::size_t first_piece = size > 0 ? 1 + data[0] % size : 1;
  text_in_pieces pieces{text, first_piece, size};
  open_input(in, text_source(pieces));
  numbers::decimal_tail tail;
  bool scanned = false;
  const numbers::decimal_head head = numbers::scan_amount(in, tail, scanned);
  const std::size_t taken = size - pieces.rest.size() - static_cast<std::size_t>(in.end - in.next);

  const slow_amount expected = scan(text);
  if (scanned != expected.valid) {
    std::abort();
  }

  // The same amount after an answer, in a buffer already read and with a separator after it,
  // as a script has it: where the common amount scan takes it, it must give the same head.
  static byte_input after_answer;
  const std::string answered = "0 " + std::string(text) + " ";
  text_in_pieces whole{answered, answered.size(), answered.size()};
  open_input(after_answer, text_source(whole));
  bool answer_read = false;
  numbers::scan_integer(after_answer, answer_read);
  const char* const amount_start = after_answer.next;
  numbers::decimal_tail answered_tail;
  bool answered_scanned = false;
  const numbers::decimal_head answered_head =
      numbers::scan_amount(after_answer, answered_tail, answered_scanned);
  if (!answer_read || answered_scanned != expected.valid) {
    std::abort();
  }
  if (!expected.valid) {
    return 0;
  }
  if (taken != expected.length ||
      // The answer's separator, then the amount.
      static_cast<std::size_t>(after_answer.next - amount_start) != 1 + expected.length ||
      answered_head.leading != head.leading || answered_head.exponent != head.exponent ||
      answered_head.negative != head.negative || answered_head.has_tail != head.has_tail) {
    std::abort();
  }
  bool overflowed = false;
  const float value = numbers::nearest_float(head, tail, overflowed);
  std::uint32_t bits = slow_nearest(expected);
  const bool overflows = bits == 0x7F800000;
  if (overflows) {
    bits = std::bit_cast<std::uint32_t>(FLT_MAX);
  }
  bits |= expected.negative ? 0x80000000U : 0;
  if (std::bit_cast<std::uint32_t>(value) != bits || overflowed != overflows) {
    std::abort();
  }
  return 0;
}
