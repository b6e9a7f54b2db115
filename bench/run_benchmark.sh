#!/usr/bin/env bash
# Measures the converter on two scripted dialogues of 1,000,000 passes each: the repeated one,
# amounts of a few kinds, and the varied one, amounts that hardly repeat (bench/make_script).
# Against each run stand the physical floor, the same number of bytes in the same writes from
# one hot buffer (bench/physical_floor), and cat passing the same output bytes. Each writes
# into a pipe that is drained at once; their CPU time (user + system, from wait4) is taken in
# interleaved runs, with the drain on the same CPU and then wherever the scheduler puts it,
# and compared by medians, with wall time for the record. Then the Windows program under
# Wine against the Linux program (where MinGW-w64 and Wine are installed), user-space
# instructions per pass on both scripts (callgrind, repeatable where times are not), write
# system calls (strace), and the micro-benchmarks of the reader and the number format.
#
#   bench/run_benchmark.sh [build-directory]      (default: build-bench, configured here)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"

for tool in valgrind strace; do
  if ! command -v "$tool" >/dev/null; then
    echo "needs $tool: apt-get install valgrind strace" >&2
    exit 1
  fi
done

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPRZELICZNIK_BENCHMARKS=ON >/dev/null
targets=(przelicznik-czasu make_script cpu_time physical_floor)
grep -q '^benchmark_DIR:PATH=/' "$build/CMakeCache.txt" && targets+=(micro_benchmarks)
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}" >/dev/null
program="$build/przelicznik-czasu"
cpu_time="$build/bench/cpu_time"
floor="$build/bench/physical_floor"
# In memory where there is a tmpfs: cat must read the output from memory, not from a disk
# whose page cache the machine may have reclaimed.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  work="$(mktemp -d -p /dev/shm)"
else
  work="$(mktemp -d)"
fi
trap 'rm -rf "$work"' EXIT

# Long runs, for the steady cost of a pass: cat's cost per byte falls further than the
# program's as a run grows, so that shorter runs flatter the ratio to it (0.94 and 1.05 at
# 200,000 passes, against 1.13 and 1.20 at 1,000,000, in one session here).
passes=1000000
scripts=(repeated varied)
for style in "${scripts[@]}"; do
  "$build/bench/make_script" "$passes" "$style" >"$work/$style"
  "$build/bench/make_script" 20000 "$style" >"$work/$style-20k"
  "$program" <"$work/$style" >"$work/$style.output"
  echo "script $style: $passes passes, $(wc -c <"$work/$style") bytes in," \
    "$(wc -c <"$work/$style.output") bytes out"
done
echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo

# Runs of the floor, cat and the program alternate, so that a change in the machine's load
# falls on all three. First with the command and the drain on one CPU, the steady figure; then
# placed as the scheduler likes, which on a virtual machine adds the cost of wakeups across
# CPUs at random.
runs=21
measure_cpu() {
  local style="$1" title="$2"
  shift 2
  local bytes
  bytes=$(wc -c <"$work/$style.output")
  echo "== CPU time (user + system) into a drained pipe, script $style: $title"
  for run in $(seq 1 "$runs"); do
    echo "floor $("$cpu_time" "$@" /dev/null "$floor" "$bytes")"
    echo "cat $("$cpu_time" "$@" /dev/null cat "$work/$style.output")"
    echo "przelicznik-czasu $("$cpu_time" "$@" "$work/$style" "$program")"
  done >"$work/times"
  awk -v runs="$runs" '
    function median(name, column,   i, j, t, v, n) {
      n = 0
      for (i = 1; i <= count; i++) if (who[i] == name) v[++n] = value[i, column]
      for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
      return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    }
    { count++; who[count] = $1; value[count, "user"] = $2; value[count, "system"] = $3
      value[count, "cpu"] = $2 + $3; value[count, "wall"] = $4 }
    END {
      for (k = 1; k <= 3; k++) {
        name = k == 1 ? "floor" : k == 2 ? "cat" : "przelicznik-czasu"
        cpu[name] = median(name, "cpu"); wall[name] = median(name, "wall")
        printf "%-18s CPU %6.1f ms (user %5.1f, system %5.1f)   wall %6.1f ms\n", name,
          1000 * cpu[name], 1000 * median(name, "user"), 1000 * median(name, "system"), 1000 * wall[name]
      }
      printf "CPU ratio to the floor: %.2f   to cat: %.2f   wall ratio to cat: %.2f   (medians of %d interleaved runs)\n",
        cpu["przelicznik-czasu"] / cpu["floor"], cpu["przelicznik-czasu"] / cpu["cat"],
        wall["przelicznik-czasu"] / wall["cat"], runs
    }' "$work/times"
  echo
}
for style in "${scripts[@]}"; do
  measure_cpu "$style" "one CPU" --one-cpu
done
for style in "${scripts[@]}"; do
  measure_cpu "$style" "as scheduled"
done

# The Windows program under Wine, where MinGW-w64 and Wine are installed: its CPU time on the
# same script, less what Wine spends starting and ending an empty program, against the Linux
# program's, in interleaved runs on one CPU. Wine's server runs on in the background, and its
# own time is not counted for either.
measure_windows() {
  local mingw wine
  mingw="$(command -v x86_64-w64-mingw32-g++-win32 || command -v x86_64-w64-mingw32-g++ || true)"
  # Wine's 64-bit loader itself: a 32-bit or a wrapper script first would hand the program to
  # a process this does not wait for, and its time would go uncounted.
  wine="$(command -v wine64 || true)"
  if [ -z "$wine" ] && [ -x /usr/lib/wine/wine64 ]; then
    wine=/usr/lib/wine/wine64
  fi
  if [ -z "$mingw" ] || [ -z "$wine" ]; then
    echo "== the Windows program: not measured (needs g++-mingw-w64-x86-64 and wine64)"
    echo
    return
  fi
  cmake -S "$root" -B "$build/windows" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DBUILD_TESTING=OFF \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build/windows" -j "$(nproc)" --target przelicznik-czasu >/dev/null
  printf 'int main() { return 0; }\n' >"$work/empty.cpp"
  "$mingw" -O2 -static -s -o "$work/empty.exe" "$work/empty.cpp"
  export WINEPREFIX="$work/wine-prefix" WINEDEBUG=-all
  mkdir -p "$WINEPREFIX"
  "$(dirname "$wine")/wineserver" -p
  "$wine" wineboot --init >/dev/null 2>&1
  local exe="$build/windows/przelicznik-czasu.exe"
  "$wine" "$exe" <"$work/repeated" | tr -d '\r' | cmp -s - "$work/repeated.output" ||
    echo "warning: the Windows program's output, CR LF read as LF, differs from the Linux program's"
  for run in $(seq 1 "$runs"); do
    echo "linux $("$cpu_time" --one-cpu "$work/repeated" "$program")"
    echo "empty $("$cpu_time" --one-cpu /dev/null "$wine" "$work/empty.exe")"
    echo "windows $("$cpu_time" --one-cpu "$work/repeated" "$wine" "$exe")"
  done >"$work/windows-times"
  "$(dirname "$wine")/wineserver" -k
  echo "== the Windows program under Wine, on one CPU, against the Linux program (script repeated)"
  awk -v runs="$runs" '
    function median(name,   i, j, t, v, n) {
      n = 0
      for (i = 1; i <= count; i++) if (who[i] == name) v[++n] = cpu[i]
      for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
      return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    }
    { count++; who[count] = $1; cpu[count] = $2 + $3 }
    END {
      linux = median("linux"); empty = median("empty"); windows = median("windows")
      printf "Linux program CPU %6.1f ms; under Wine: empty program %6.1f ms, this program %6.1f ms\n",
        1000 * linux, 1000 * empty, 1000 * windows
      printf "Windows program net of Wine start-up: %6.1f ms, %.2f times the Linux program (medians of %d interleaved runs)\n",
        1000 * (windows - empty), (windows - empty) / linux, runs
    }' "$work/windows-times"
  echo
}
measure_windows

echo "== user-space instructions (callgrind, 20000 passes)"
count_instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$program" <"$1" 2>&1 >/dev/null |
    awk '/Collected/ { print $NF }'
}
printf '1 1 2\n' >"$work/one-pass"
single=$(count_instructions "$work/one-pass")
for style in "${scripts[@]}"; do
  total=$(count_instructions "$work/$style-20k")
  awk -v style="$style" -v total="$total" -v single="$single" 'BEGIN {
    printf "script %s: total %d, per pass %.0f; less start-up and exit (one pass: %d), per pass %.0f\n",
      style, total, total / 20000, single, (total - single) / 19999 }'
done
echo

echo "== system calls (strace -f -c)"
for file in "$work/repeated-20k" "$work/repeated" "$work/varied"; do
  strace -f -c -o "$work/strace" "$program" <"$file" >/dev/null
  calls() { awk -v name="$1" '$NF == name { found = $4 } END { print found + 0 }' "$work/strace"; }
  bytes=$("$program" <"$file" | wc -c)
  echo "$(wc -l <"$file") passes, $bytes bytes out: $(calls write) writes, $(calls read) reads," \
    "$(($(calls clone) + $(calls clone3) + $(calls fork) + $(calls vfork))) clones or forks"
done
echo

if [ -x "$build/bench/micro_benchmarks" ]; then
  echo "== micro-benchmarks"
  "$build/bench/micro_benchmarks" --benchmark_min_time=0.5
fi
