// Writes a deterministic scripted dialogue: `passes` passes of mixed units and amounts, each
// answered with 1 but the last, which ends the program.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  const long passes = argc > 1 ? std::atol(argv[1]) : 200000;
  std::uint64_t state = 0x5eed2026;
  auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>(state >> 33);
  };
  std::string script;
  char amount[64];
  for (long pass = 0; pass < passes; ++pass) {
    const unsigned unit = 1 + next() % 4;
    switch (next() % 4) {
      case 0:  // whole numbers: 90, 86400
        std::snprintf(amount, sizeof amount, "%u", next() % 100000);
        break;
      case 1:  // decimals: 8.64, 1234.5
        std::snprintf(amount, sizeof amount, "%u.%u", next() % 10000, next() % 100);
        break;
      case 2:  // small fractions: 0.25, .5
        std::snprintf(amount, sizeof amount, "0.%03u", next() % 1000);
        break;
      default:  // negative and exponent forms: -90, 1e5
        std::snprintf(amount, sizeof amount, (next() % 2) != 0 ? "-%u" : "%ue%u", next() % 1000,
                      next() % 8);
        break;
    }
    script += std::to_string(unit) + ' ' + amount + (pass + 1 < passes ? " 1\n" : " 2\n");
  }
  std::fwrite(script.data(), 1, script.size(), stdout);
  return 0;
}
