// Writes a deterministic scripted dialogue: `passes` passes of mixed units and amounts, each
// answered with 1 but the last, which ends the program.
//
//   make_script [PASSES [STYLE]]
//
// STYLE `repeated` (the default): amounts of a few kinds, from a few thousand distinct ones,
// as a script that converts the same figures over and over. STYLE `varied`: amounts that
// hardly repeat, as people type them: 1 to 7 significant digits, from 10^-4 to 10^7, some
// negative, a quarter with an exponent.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct random_numbers {
  std::uint64_t state = 0x5eed2026;
  std::uint32_t next() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>(state >> 33);
  }
};

std::string repeated_amount(random_numbers& random) {
  char amount[64];
  switch (random.next() % 4) {
    case 0:  // whole numbers: 90, 86400
      std::snprintf(amount, sizeof amount, "%u", random.next() % 100000);
      break;
    case 1: {  // decimals: 8.64, 1234.5
      // One draw a statement: the order in which a call's arguments are evaluated is the
      // compiler's, and these are drawn in the order g++ first drew them.
      const unsigned fraction = random.next() % 100;
      const unsigned whole = random.next() % 10000;
      std::snprintf(amount, sizeof amount, "%u.%u", whole, fraction);
      break;
    }
    case 2:  // small fractions: 0.25, .5
      std::snprintf(amount, sizeof amount, "0.%03u", random.next() % 1000);
      break;
    default: {  // negative and exponent forms: -90, 1e5
      const unsigned exponent = random.next() % 8;
      const unsigned digits = random.next() % 1000;
      const bool negative = random.next() % 2 != 0;
      std::snprintf(amount, sizeof amount, negative ? "-%u" : "%ue%u", digits, exponent);
      break;
    }
  }
  return amount;
}

// `digits` significant digits, the first not 0, with the point after `whole` of them: all
// whole where `whole` >= the count (trailing zeros added), "0." and leading zeros where it is
// not positive.
std::string varied_amount(random_numbers& random) {
  const int count = 1 + static_cast<int>(random.next() % 7);
  char digits[8];
  digits[0] = static_cast<char>('1' + random.next() % 9);
  for (int i = 1; i < count; ++i) {
    digits[i] = static_cast<char>('0' + random.next() % 10);
  }
  // The decimal exponent of the leading digit, -4 to 7.
  const int exponent = static_cast<int>(random.next() % 12) - 4;
  std::string amount = random.next() % 5 == 0 ? "-" : "";
  if (random.next() % 4 == 0) {
    // With an exponent: the point after the first digit, or none; e or E, a sign or none.
    amount += digits[0];
    if (count > 1) {
      amount += '.';
      amount.append(digits + 1, static_cast<std::size_t>(count - 1));
    }
    amount += random.next() % 2 == 0 ? 'e' : 'E';
    if (exponent < 0) {
      amount += '-';
    } else if (random.next() % 3 == 0) {
      amount += '+';
    }
    amount += std::to_string(exponent < 0 ? -exponent : exponent);
    return amount;
  }
  const int whole = exponent + 1;  // digits before the point
  if (whole <= 0) {
    amount += "0.";
    amount.append(static_cast<std::size_t>(-whole), '0');
    amount.append(digits, static_cast<std::size_t>(count));
  } else if (whole >= count) {
    amount.append(digits, static_cast<std::size_t>(count));
    amount.append(static_cast<std::size_t>(whole - count), '0');
  } else {
    amount.append(digits, static_cast<std::size_t>(whole));
    amount += '.';
    amount.append(digits + whole, static_cast<std::size_t>(count - whole));
  }
  return amount;
}

}  // namespace

int main(int argc, char** argv) {
  const long passes = argc > 1 ? std::atol(argv[1]) : 200000;
  const bool varied = argc > 2 && std::strcmp(argv[2], "varied") == 0;
  if (passes < 1 || (argc > 2 && !varied && std::strcmp(argv[2], "repeated") != 0)) {
    std::fprintf(stderr, "usage: make_script [PASSES [repeated|varied]]\n");
    return 2;
  }
  random_numbers random;
  std::string script;
  for (long pass = 0; pass < passes; ++pass) {
    const unsigned unit = 1 + random.next() % 4;
    const std::string amount = varied ? varied_amount(random) : repeated_amount(random);
    script += std::to_string(unit) + ' ' + amount + (pass + 1 < passes ? " 1\n" : " 2\n");
  }
  std::fwrite(script.data(), 1, script.size(), stdout);
  return 0;
}
