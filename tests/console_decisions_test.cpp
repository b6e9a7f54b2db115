// What the program makes of a Windows console's answers, put to it case by case here, where
// no Windows console can be had: Ctrl+C against the end of the input, and whether escape
// sequences clear the console or were stored as text.
#include <gtest/gtest.h>

#include "console_decisions.h"

namespace {

using system_io::console_cell;
using system_io::console_clear;
using system_io::empty_read;

TEST(empty_console_read, is_an_interrupt_only_at_a_console_that_was_interrupted) {
  const struct {
    bool from_console;
    bool read_aborted;
    bool interrupt_signalled;
    empty_read meaning;
  } cases[] = {
      // Ctrl+C: the read is aborted, the handler may or may not have run yet.
      {true, true, false, empty_read::interrupted},
      {true, true, true, empty_read::interrupted},
      // The handler ran first, and the read did not say it was aborted.
      {true, false, true, empty_read::interrupted},
      // Ctrl+Z and Enter: the end of the input, and the pass completes.
      {true, false, false, empty_read::end_of_input},
      // A pipe or a file that ends is never an interrupt, whatever its last error says.
      {false, true, false, empty_read::end_of_input},
      {false, false, true, empty_read::end_of_input},
      {false, false, false, empty_read::end_of_input},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "console " << c.from_console << ", aborted "
                                    << c.read_aborted << ", signalled " << c.interrupt_signalled);
    EXPECT_EQ(
        system_io::meaning_of_empty_read(c.from_console, c.read_aborted, c.interrupt_signalled),
        c.meaning);
  }
}

TEST(console_clear_trial, keeps_escape_sequences_only_where_they_moved_the_cursor_home) {
  const console_cell window_top_left{0, 120};  // a buffer scrolled down to row 120
  const struct {
    bool mode_accepted;
    console_cell cursor;
    console_clear clear;
  } cases[] = {
      // Interpreted: ESC [H put the cursor at the window's top-left.
      {true, {0, 120}, console_clear::escape_sequence},
      // Stored as text on the window's first row or further down: the cursor moved on.
      {true, {11, 120}, console_clear::fill_buffer},
      {true, {11, 140}, console_clear::fill_buffer},
      // Home of the buffer is not home of the window.
      {true, {0, 0}, console_clear::fill_buffer},
      // A console that refuses the mode never gets a sequence.
      {false, {0, 120}, console_clear::fill_buffer},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "accepted " << c.mode_accepted << ", cursor "
                                    << c.cursor.column << "," << c.cursor.row);
    EXPECT_EQ(system_io::clear_after_trying(c.mode_accepted, c.cursor, window_top_left), c.clear);
  }
}

}  // namespace
