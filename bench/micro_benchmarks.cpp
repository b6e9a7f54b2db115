// Nanoseconds per call of the two hot pieces: the amount reader and the number format.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "console_input.h"
#include "formatted_number.h"
#include "text_source.h"

namespace {

// Amounts of the kinds a script types, one line each.
std::string typical_amounts(int count) {
  std::mt19937 random(42);
  std::string text;
  for (int i = 0; i < count; ++i) {
    switch (random() % 4) {
      case 0:
        text += std::to_string(random() % 100000);
        break;
      case 1:
        text += std::to_string(random() % 10000);
        text += '.';
        text += std::to_string(random() % 100);
        break;
      case 2:
        text += "0.";
        text += std::to_string(100 + random() % 900);
        break;
      default:
        text += '-';
        text += std::to_string(random() % 1000);
        break;
    }
    text += '\n';
  }
  return text;
}

// Reads `count` values from `text` with `read` on each pass of the benchmark loop.
template <typename Read>
void read_all(benchmark::State& state, const std::string& text, int count, Read read) {
  static console_input in;
  double sum = 0;
  for (auto _ : state) {
    text_in_pieces pieces{text};
    open_input(in.bytes, text_source(pieces));
    for (int i = 0; i < count; ++i) {
      sum += static_cast<double>(read(in));
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * count);
}

void read_typical_amounts(benchmark::State& state) {
  read_all(state, typical_amounts(4096), 4096, read_amount);
}
BENCHMARK(read_typical_amounts);

void read_long_amount(benchmark::State& state) {
  read_all(state, "3.14159265358979323846264338327950288419716939937510e-3\n", 1, read_amount);
}
BENCHMARK(read_long_amount);

void read_integers(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < 4096; ++i) {
    text += std::to_string(1 + i % 4);
    text += ' ';
  }
  read_all(state, text, 4096, read_integer);
}
BENCHMARK(read_integers);

// Results as the screens produce them: typical amounts times and divided by the constants.
std::vector<float> typical_results() {
  std::mt19937 random(7);
  const float factors[] = {60.0F, 3600.0F, 86400.0F, 1440.0F, 24.0F};
  std::vector<float> values;
  for (int i = 0; i < 4096; ++i) {
    const auto amount = static_cast<float>(random() % 1000000) / 100.0F;
    const float factor = factors[random() % 5];
    values.push_back(random() % 2 == 0 ? amount * factor : amount / factor);
  }
  return values;
}

// Formats every value once on each pass of the benchmark loop.
void format_all(benchmark::State& state, const std::vector<float>& values) {
  char text[numbers::max_number_length];
  std::size_t total = 0;
  for (auto _ : state) {
    for (const float value : values) {
      total += format_number(value, {}, text);
    }
  }
  benchmark::DoNotOptimize(total);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void format_typical_results(benchmark::State& state) {
  format_all(state, typical_results());
}
BENCHMARK(format_typical_results);

void format_any_bit_pattern(benchmark::State& state) {
  std::mt19937 random(11);
  std::vector<float> values;
  for (int i = 0; i < 4096; ++i) {
    values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(random()) & 0x7F7FFFFF));
  }
  format_all(state, values);
}
BENCHMARK(format_any_bit_pattern);

}  // namespace

BENCHMARK_MAIN();
