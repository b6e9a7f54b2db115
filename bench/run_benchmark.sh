#!/usr/bin/env bash
# Measures the converter on a scripted dialogue of 200,000 passes against cat passing the same
# output bytes, both into a pipe that hyperfine reads; counts user-space instructions per pass
# with callgrind (repeatable where wall times are not) and write system calls with strace;
# then runs the micro-benchmarks of the reader and the number format.
#
#   bench/run_benchmark.sh [build-directory]      (default: build-bench, configured here)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"

for tool in hyperfine valgrind strace; do
  if ! command -v "$tool" >/dev/null; then
    echo "needs $tool: apt-get install hyperfine valgrind strace" >&2
    exit 1
  fi
done

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target przelicznik-czasu make_script micro_benchmarks >/dev/null
program="$build/przelicznik-czasu"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$build/bench/make_script" 200000 >"$work/script"
"$build/bench/make_script" 20000 >"$work/script-20k"
"$program" <"$work/script" >"$work/output"
echo "script: 200000 passes, $(wc -c <"$work/script") bytes in, $(wc -c <"$work/output") bytes out"
echo

echo "== wall time into a read pipe (hyperfine, medians)"
# Rounds of cat then the program, so that a change in the machine's load falls on both.
rounds=8
for round in $(seq 1 "$rounds"); do
  hyperfine --output=pipe --warmup 2 --runs 8 --export-csv "$work/wall-$round.csv" \
    -n cat "cat $work/output" -n przelicznik-czasu "$program < $work/script" >/dev/null 2>&1
done
cat "$work"/wall-*.csv | awk -F, -v rounds="$rounds" '
  $1 == "cat" || $1 == "przelicznik-czasu" {
    n[$1]++; median[$1, n[$1]] = $4; user[$1] += $5; kernel[$1] += $6
  }
  function middle(name,   i, j, t, values) {
    for (i = 1; i <= n[name]; i++) values[i] = median[name, i]
    for (i = 1; i <= n[name]; i++) for (j = i + 1; j <= n[name]; j++)
      if (values[j] < values[i]) { t = values[i]; values[i] = values[j]; values[j] = t }
    return (values[int((n[name] + 1) / 2)] + values[int(n[name] / 2) + 1]) / 2
  }
  END {
    for (k = 1; k <= 2; k++) {
      name = k == 1 ? "cat" : "przelicznik-czasu"
      result[name] = middle(name)
      printf "%-18s median %6.1f ms  (user %5.1f ms, system %5.1f ms)\n", name,
        1000 * result[name], 1000 * user[name] / n[name], 1000 * kernel[name] / n[name]
    }
    printf "ratio to cat: %.2f (median of %d rounds of 8 runs each)\n",
      result["przelicznik-czasu"] / result["cat"], rounds
  }'
echo

echo "== user-space instructions (callgrind, 20000 passes)"
count_instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$program" <"$1" 2>&1 >/dev/null |
    awk '/Collected/ { print $NF }'
}
printf '1 1 2\n' >"$work/one-pass"
total=$(count_instructions "$work/script-20k")
single=$(count_instructions "$work/one-pass")
awk -v total="$total" -v single="$single" 'BEGIN {
  printf "total %d, per pass %.0f; less start-up and exit (one pass: %d), per pass %.0f\n",
    total, total / 20000, single, (total - single) / 19999 }'
echo

echo "== write system calls (strace -c)"
for passes in 20000 200000; do
  file="$work/script-20k"
  [ "$passes" = 200000 ] && file="$work/script"
  calls=$(strace -f -c -e trace=write -o "$work/strace" "$program" <"$file" >/dev/null; awk '$NF == "write" { print $4 }' "$work/strace")
  bytes=$("$program" <"$file" | wc -c)
  echo "$passes passes: $calls writes for $bytes bytes"
done
echo

echo "== micro-benchmarks"
"$build/bench/micro_benchmarks" --benchmark_min_time=0.5
