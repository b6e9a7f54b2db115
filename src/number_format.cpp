#include "number_format.h"

#include <array>
#include <bit>
#include <cstdint>

namespace number_format {
namespace {

__extension__ using uint128 = unsigned __int128;

// Exact powers of five up to the largest a single-precision value needs (see scaled_digits).
constexpr std::array<uint128, 52> powers_of_five = [] {
  std::array<uint128, 52> powers{};
  uint128 power = 1;
  for (uint128& entry : powers) {
    entry = power;
    power *= 5;
  }
  return powers;
}();

// Leading decimal digits of a positive value, cut off (not rounded), and whether anything
// nonzero was cut.
struct truncated_digits {
  std::uint64_t digits;
  bool inexact;
};

// floor(m * 2^binary_exponent * 10^scale) exactly. Every intermediate fits in 128 bits for a
// single-precision m at the scales used: the largest product is 5^45 * 2^23 < 2^128, and the
// divisors of large values stay below 2^75.
truncated_digits scaled_digits(std::uint32_t m, int binary_exponent, int scale) {
  const int shift = binary_exponent + scale;
  if (scale >= 0) {
    const uint128 product = powers_of_five[static_cast<std::size_t>(scale)] * m;
    if (shift >= 0) {
      return {static_cast<std::uint64_t>(product << shift), false};
    }
    const uint128 cut_mask = (uint128{1} << -shift) - 1;
    return {static_cast<std::uint64_t>(product >> -shift), (product & cut_mask) != 0};
  }
  uint128 numerator = m;
  uint128 divisor = powers_of_five[static_cast<std::size_t>(-scale)];
  if (shift >= 0) {
    numerator <<= shift;
  } else {
    divisor <<= -shift;
  }
  return {static_cast<std::uint64_t>(numerator / divisor), numerator % divisor != 0};
}

// Six significant digits and the decimal exponent of a positive finite value, as %.5e rounds.
struct rounded_value {
  std::uint32_t digits;  // 100000 to 999999
  int exponent;
};

rounded_value round_to_six_digits(std::uint32_t m, int binary_exponent) {
  const int binary_magnitude = static_cast<int>(std::bit_width(m)) - 1 + binary_exponent;
  // floor(binary_magnitude * log10(2)), exact over this range; the true decimal exponent is
  // this or one more.
  int exponent = (binary_magnitude * 78913) >> 18;
  truncated_digits seven = scaled_digits(m, binary_exponent, 6 - exponent);
  if (seven.digits >= 10000000) {
    seven.inexact = seven.inexact || seven.digits % 10 != 0;
    seven.digits /= 10;
    ++exponent;
  }
  auto digits = static_cast<std::uint32_t>(seven.digits / 10);
  const auto last = static_cast<std::uint32_t>(seven.digits % 10);
  if (last > 5 || (last == 5 && (seven.inexact || digits % 2 != 0))) {
    ++digits;
  }
  if (digits == 1000000) {
    digits = 100000;
    ++exponent;
  }
  return {digits, exponent};
}

char* write_text(char* out, const char* text) {
  while (*text != '\0') {
    *out++ = *text++;
  }
  return out;
}

char* write_fixed(char* out, const char (&digit_text)[6], int significant, int exponent) {
  if (exponent < 0) {
    *out++ = '0';
    *out++ = '.';
    for (int zero = exponent + 1; zero < 0; ++zero) {
      *out++ = '0';
    }
    for (int i = 0; i < significant; ++i) {
      *out++ = digit_text[i];
    }
    return out;
  }
  for (int i = 0; i <= exponent; ++i) {
    *out++ = digit_text[i];
  }
  if (significant > exponent + 1) {
    *out++ = '.';
    for (int i = exponent + 1; i < significant; ++i) {
      *out++ = digit_text[i];
    }
  }
  return out;
}

char* write_scientific(char* out, const char (&digit_text)[6], int significant, int exponent,
                       number_style style) {
  *out++ = digit_text[0];
  if (significant > 1) {
    *out++ = '.';
    for (int i = 1; i < significant; ++i) {
      *out++ = digit_text[i];
    }
  }
  *out++ = 'e';
  *out++ = exponent < 0 ? '-' : '+';
  const int magnitude = exponent < 0 ? -exponent : exponent;
  // A single-precision exponent never has more than two digits of its own.
  if (style.exponent_digits >= 3) {
    *out++ = '0';
  }
  *out++ = static_cast<char>('0' + magnitude / 10);
  *out++ = static_cast<char>('0' + magnitude % 10);
  return out;
}

char* write_finite(char* out, std::uint32_t m, int binary_exponent, number_style style) {
  const rounded_value rounded = round_to_six_digits(m, binary_exponent);
  char digit_text[6];
  std::uint32_t rest = rounded.digits;
  for (int i = 5; i >= 0; --i) {
    digit_text[i] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  int significant = 6;
  while (significant > 1 && digit_text[significant - 1] == '0') {
    --significant;
  }
  if (rounded.exponent >= -4 && rounded.exponent <= 5) {
    return write_fixed(out, digit_text, significant, rounded.exponent);
  }
  return write_scientific(out, digit_text, significant, rounded.exponent, style);
}

}  // namespace

number_style style_for_setting(const char* setting) {
  if (setting != nullptr && setting[0] >= '0' && setting[0] <= '2') {
    return {2};
  }
  return {3};
}

std::size_t format_number(float value, number_style style, char* out) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const std::uint32_t exponent_field = (bits >> 23) & 0xFF;
  const std::uint32_t fraction = bits & 0x7FFFFF;
  char* end = out;
  if ((bits >> 31) != 0) {
    *end++ = '-';
  }
  if (exponent_field == 0xFF) {
    end = write_text(end, fraction == 0 ? "inf" : "nan");
  } else if (exponent_field == 0 && fraction == 0) {
    *end++ = '0';
  } else if (exponent_field == 0) {
    end = write_finite(end, fraction, -149, style);
  } else {
    end = write_finite(end, fraction | 0x800000, static_cast<int>(exponent_field) - 150, style);
  }
  return static_cast<std::size_t>(end - out);
}

}  // namespace number_format
