# Sourced by the test scripts: skip_test REASON says why and exits with 77, which CTest counts
# as skipped (ctest --output-on-failure does not show it; ctest -V, or the log, does).
skip_test() {
  echo "skipped: $1"
  exit 77
}
