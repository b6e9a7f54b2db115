# Sourced by the test scripts: skip_test REASON says why on standard output and in the file
# that PRZELICZNIK_SKIP_LOG names (CTest shows no output of a skipped test, but prints that
# file after the run), and exits with 77, which CTest counts as skipped.
skip_test() {
  echo "skipped: $1"
  if [ -n "${PRZELICZNIK_SKIP_LOG:-}" ]; then
    echo "  ${PRZELICZNIK_TEST_NAME:-$(basename "$0")}: $1" >>"$PRZELICZNIK_SKIP_LOG"
  fi
  exit 77
}
