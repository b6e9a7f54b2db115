// The one write path: whatever the device does, every byte goes out once, in order, or the
// program ends with one true line.
#include <gtest/gtest.h>

#include <string>

#include "capture_output.h"

namespace {

// A device that takes nothing, naming no error, would be retried for ever: it is a write
// error, told as one, with status 1, once the bytes it did take are out.
TEST(write_faults, a_device_that_takes_nothing_ends_with_status_1) {
#ifdef PRZELICZNIK_UNDER_QEMU
  GTEST_SKIP() << "a death test forks, which may hang qemu-user; the end-to-end "
                  "write_faults.a_write_that_takes_nothing_is_reported_with_status_1 runs here";
#else
  EXPECT_EXIT(
      {
        static output_buffer out;
        collected_output captured;
        captured.most_per_write = 3;
        captured.takes_nothing_after = 10;
        capture_output(out, captured);
        write_text(out, "Wybierz jednostke\n");
        flush_output(out);
      },
      testing::ExitedWithCode(1),
      "^przelicznik-czasu: blad zapisu na standardowe wyjscie: "
      "urzadzenie nie przyjelo zadnych danych\n$");
#endif
}

// Short writes lose and double nothing.
TEST(flush_output, puts_out_every_byte_through_short_writes) {
  static output_buffer out;
  collected_output captured;
  captured.most_per_write = 5;
  capture_output(out, captured);
  std::string expected;
  for (int i = 0; i < 1000; ++i) {
    const std::string line = "linia " + std::to_string(i) + "\n";
    write_text(out, line);
    expected += line;
  }
  flush_output(out);
  EXPECT_EQ(captured.text, expected);
}

}  // namespace
