# Sourced by the test scripts: skip_test REASON says why and exits with 77, which CTest counts
# as skipped; after the run CTest prints the reasons from its log (print_skip_log.cmake).
skip_test() {
  echo "skipped: $1"
  exit 77
}
