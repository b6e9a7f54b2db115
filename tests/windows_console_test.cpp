// How a Windows console is cleared and what an empty read of it means, put to consoles of
// every kind through the seam of the calls the program makes of them: here, where no Windows
// console host can be had, a model of each answers as the real one would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "windows_console.h"

namespace {

using system_io::console_cell;
using system_io::console_screen;
using system_io::escape_sequences_mode;

enum class sequences { interpreted, stored_as_text, refused };

// A console of a buffer taller than its window, scrolled so that the window starts at row
// 120. It takes the mode for escape sequences or refuses it, and an ESC [H either homes the
// cursor to the window's top-left or is stored as text that moves the cursor on.
struct console_model {
  sequences kind = sequences::interpreted;
  std::uint32_t mode = 0x0003;  // processed output and wrapping, as a console starts
  console_screen screen{{80, 300}, {12, 140}, {0, 120}, 0x1F};
  bool answers_mode = true;
  bool answers_screen = true;
  std::vector<unsigned> ends;            // the status of each end of the process
  std::string written;                   // text that reached the console
  std::vector<std::uint32_t> modes_set;  // each mode set, in order
  std::uint32_t blanked = 0;             // cells blanked
  std::uint16_t blanked_attributes = 0;
  std::vector<console_cell> cursor_moves;

  system_io::console_calls calls() {
    return {this,
            [](void* self, std::uint32_t& found) {
              const auto& c = *static_cast<console_model*>(self);
              found = c.mode;
              return c.answers_mode;
            },
            [](void* self, std::uint32_t wanted) {
              auto& c = *static_cast<console_model*>(self);
              if (c.kind == sequences::refused && (wanted & escape_sequences_mode) != 0) {
                return false;
              }
              c.modes_set.push_back(wanted);
              c.mode = wanted;
              return true;
            },
            [](void* self, std::string_view text) {
              auto& c = *static_cast<console_model*>(self);
              c.written += text;
              const bool interprets =
                  c.kind == sequences::interpreted && (c.mode & escape_sequences_mode) != 0;
              c.screen.cursor =
                  interprets ? c.screen.window_top_left
                             : console_cell{c.screen.cursor.column + static_cast<int>(text.size()),
                                            c.screen.cursor.row};
            },
            [](void* self, console_screen& told) {
              const auto& c = *static_cast<console_model*>(self);
              told = c.screen;
              return c.answers_screen;
            },
            [](void* self, console_cell from, std::uint32_t cells, std::uint16_t attributes) {
              auto& c = *static_cast<console_model*>(self);
              EXPECT_EQ(from, (console_cell{0, 0}));
              c.blanked += cells;
              c.blanked_attributes = attributes;
            },
            [](void* self, console_cell at) {
              auto& c = *static_cast<console_model*>(self);
              c.cursor_moves.push_back(at);
              c.screen.cursor = at;
            },
            [](void* self, unsigned status) {
              static_cast<console_model*>(self)->ends.push_back(status);
            }};
  }
};

constexpr std::uint32_t whole_buffer = 80 * 300;

// Windows Terminal, or a recent console host: the sequence clears screen and scrollback, the
// program keeps to it, and the mode goes back as found only at the end. A pseudo-console
// (ConPTY, under Windows Terminal) likewise: its buffer is the size of its window, at 0,0, so
// the cursor at the window's top-left is at the buffer's home too.
TEST(console_clear, keeps_to_the_sequence_where_the_console_interprets_it) {
  const struct {
    const char* console;
    console_screen screen;
  } cases[] = {
      {"a console host", console_model{}.screen},
      {"a pseudo-console", {{120, 30}, {0, 29}, {0, 0}, 0x07}},
  };
  std::string cleared_twice;
  cleared_twice.append(system_io::clear_sequence).append(system_io::clear_sequence);
  for (const auto& c : cases) {
    console_model console;
    console.screen = c.screen;
    system_io::console_clearing clearing;
    const system_io::console_calls calls = console.calls();
    system_io::clear_console(clearing, calls);
    system_io::clear_console(clearing, calls);
    EXPECT_EQ(console.written, cleared_twice) << c.console;
    EXPECT_EQ(console.blanked, 0U) << c.console;
    EXPECT_EQ(console.modes_set, (std::vector<std::uint32_t>{0x0003 | escape_sequences_mode}))
        << c.console;
    system_io::restore_console_mode(clearing, calls);
    system_io::restore_console_mode(clearing, calls);  // the end and the Ctrl+C handler, say
    EXPECT_EQ(console.modes_set,
              (std::vector<std::uint32_t>{0x0003 | escape_sequences_mode, 0x0003}))
        << c.console;
    EXPECT_EQ(console.mode, 0x0003U) << c.console;
  }
}

// Wine's windowed console, or any that stores the sequence as text: after the one try, the
// whole buffer is blanked (the stored bytes too) and the cursor homed, every clear, and the
// mode goes back at once.
TEST(console_clear, blanks_the_buffer_where_the_sequence_was_stored_as_text) {
  console_model console;
  console.kind = sequences::stored_as_text;
  system_io::console_clearing clearing;
  const system_io::console_calls calls = console.calls();
  system_io::clear_console(clearing, calls);
  EXPECT_EQ(console.mode, 0x0003U);
  system_io::clear_console(clearing, calls);
  EXPECT_EQ(console.written, system_io::clear_sequence);  // the try alone
  EXPECT_EQ(console.blanked, 2 * whole_buffer);
  EXPECT_EQ(console.blanked_attributes, 0x1F);
  EXPECT_EQ(console.cursor_moves, (std::vector<console_cell>{{0, 0}, {0, 0}}));
  system_io::restore_console_mode(clearing, calls);
  EXPECT_EQ(console.modes_set.size(), 2U);  // on for the try, back after it, and no more
}

// The cursor at the buffer's home is not at the window's: a stored sequence that happened to
// leave it there is still taken for stored.
TEST(console_clear, compares_the_cursor_with_the_window_not_the_buffer) {
  console_model console;
  console.kind = sequences::stored_as_text;
  console.screen.cursor = {-static_cast<int>(system_io::clear_sequence.size()), 0};
  system_io::console_clearing clearing;
  system_io::clear_console(clearing, console.calls());
  EXPECT_EQ(console.blanked, whole_buffer);
}

// Two consoles that never take the mode: an old one refuses it, and one whose GetConsoleMode
// fails (a redirected handle that still says it is a character device) will not tell it.
// Either way no escape byte ever reaches it, the buffer is blanked at each clear, and no mode
// is ever set, on the way out either.
TEST(console_clear, writes_no_escape_byte_to_a_console_that_will_not_take_the_mode) {
  const struct {
    const char* console;
    sequences kind;
    bool answers_mode;
    void (*way_out)(system_io::console_clearing&, const system_io::console_calls&);
  } cases[] = {
      {"refuses the mode", sequences::refused, true, system_io::restore_console_mode},
      {"will not tell its mode", sequences::interpreted, false, system_io::leave_at_end_of_output},
  };
  for (const auto& c : cases) {
    console_model console;
    console.kind = c.kind;
    console.answers_mode = c.answers_mode;
    system_io::console_clearing clearing;
    const system_io::console_calls calls = console.calls();
    system_io::clear_console(clearing, calls);
    system_io::clear_console(clearing, calls);
    c.way_out(clearing, calls);
    EXPECT_EQ(console.written, "") << c.console;
    EXPECT_EQ(console.blanked, 2 * whole_buffer) << c.console;
    EXPECT_TRUE(console.modes_set.empty()) << c.console;
  }
}

// A console that had the mode on already keeps it: there is nothing to put back.
TEST(console_clear, leaves_a_mode_that_was_on_already) {
  console_model console;
  console.mode = 0x0003 | escape_sequences_mode;
  system_io::console_clearing clearing;
  const system_io::console_calls calls = console.calls();
  system_io::clear_console(clearing, calls);
  system_io::restore_console_mode(clearing, calls);
  EXPECT_EQ(console.written, system_io::clear_sequence);
  EXPECT_TRUE(console.modes_set.empty());
}

// Where the console cannot say where its cursor went, the sequence is not trusted.
TEST(console_clear, blanks_the_buffer_where_the_console_cannot_say_where_the_cursor_is) {
  console_model console;
  console.answers_screen = false;
  system_io::console_clearing clearing;
  system_io::clear_console(clearing, console.calls());
  EXPECT_EQ(console.mode, 0x0003U);
  EXPECT_EQ(console.blanked, 0U);  // without its size there is nothing to blank either
}

// A read of standard input that returned no bytes, as the calls tell it.
// The handler signals this long after the read came back (at once: 0), or never.
constexpr int never = -1;

struct empty_read_model {
  bool aborted;
  bool console;
  int handler_signals_after;    // in milliseconds, or never
  std::vector<unsigned> waits;  // each wait for the handler, in milliseconds

  system_io::empty_read_calls calls() {
    return {this, [](void* self) { return static_cast<empty_read_model*>(self)->aborted; },
            [](void* self) { return static_cast<empty_read_model*>(self)->console; },
            [](void* self, unsigned milliseconds) {
              auto& m = *static_cast<empty_read_model*>(self);
              m.waits.push_back(milliseconds);
              return m.handler_signals_after != never &&
                     m.handler_signals_after <= static_cast<int>(milliseconds);
            }};
  }
};

// Every way out puts the mode back as it was found, on either way a console clears: the end
// of the output, an end with a status (a write error), and Ctrl+C (or Ctrl+Break) by either
// of its two paths, the console's handler and a read that the key cut short, each of which
// ends the process with STATUS_CONTROL_C_EXIT (the handler signalling the main thread
// first). An event that is not the program's (the window closing) and the end of the input
// do neither. The mode goes back once: a second way out sets nothing more.
int signals_seen = 0;

TEST(console_ways_out, each_puts_the_mode_back_as_found) {
  enum class way {
    end_of_output,
    end_with_status,
    handler_ctrl_c,
    handler_ctrl_break,
    handler_close,
    read_cut_short,
    read_ended
  };
  for (const sequences kind :
       {sequences::interpreted, sequences::stored_as_text, sequences::refused}) {
    for (const way out :
         {way::end_of_output, way::end_with_status, way::handler_ctrl_c, way::handler_ctrl_break,
          way::handler_close, way::read_cut_short, way::read_ended}) {
      SCOPED_TRACE(testing::Message() << "console " << static_cast<int>(kind) << ", way out "
                                      << static_cast<int>(out));
      console_model console;
      console.kind = kind;
      system_io::console_clearing clearing;
      const system_io::console_calls calls = console.calls();
      system_io::clear_console(clearing, calls);
      system_io::clear_console(clearing, calls);
      const std::uint32_t mode_in_use = console.mode;
      signals_seen = 0;
      std::vector<unsigned> ends{system_io::control_c_exit};
      bool left = true;
      switch (out) {
        case way::end_of_output:
          system_io::leave_at_end_of_output(clearing, calls);
          ends = {};
          break;
        case way::end_with_status:
          system_io::end_with_status(clearing, calls, 1);
          ends = {1};
          break;
        case way::handler_ctrl_c:
        case way::handler_ctrl_break: {
          const unsigned event =
              out == way::handler_ctrl_c ? system_io::ctrl_c_event : system_io::ctrl_break_event;
          EXPECT_TRUE(
              system_io::handle_console_event(clearing, calls, event, [] { ++signals_seen; }));
          EXPECT_EQ(signals_seen, 1);
          break;
        }
        case way::handler_close:
          EXPECT_FALSE(system_io::handle_console_event(clearing, calls, 2,  // CTRL_CLOSE_EVENT
                                                       [] { ++signals_seen; }));
          EXPECT_EQ(signals_seen, 0);
          ends = {};
          left = false;
          break;
        case way::read_cut_short:
        case way::read_ended: {
          empty_read_model read{out == way::read_cut_short, true, never, {}};
          system_io::end_if_interrupted(clearing, calls, read.calls());
          if (out == way::read_ended) {
            ends = {};
            left = false;
          }
          break;
        }
      }
      EXPECT_EQ(console.ends, ends);
      // Not left: the mode is still the program's, for its own way out.
      EXPECT_EQ(console.mode, left ? 0x0003U : mode_in_use);
      if (left) {
        const std::size_t set = console.modes_set.size();
        system_io::end_at_interrupt(clearing, calls);
        EXPECT_EQ(console.modes_set.size(), set);
      }
    }
  }
}

// On Windows a console read that Ctrl+C cuts short may come back as a success with no bytes,
// not marked aborted, before the console's handler has run on its thread: the read waits
// for the handler a little, long enough for it to start (some milliseconds), too short for a
// person who typed Ctrl+Z to notice. A pipe or a file that ends never waits.
TEST(empty_read, is_an_interrupt_only_at_a_console_and_waits_for_the_handler_only_there) {
  using system_io::empty_read;
  constexpr unsigned unnoticed = 100;  // milliseconds
  const struct {
    empty_read_model read;
    empty_read meaning;
  } cases[] = {
      // Ctrl+C: the read aborted, before or after the handler ran.
      {{true, true, never, {}}, empty_read::interrupted},
      {{true, true, 0, {}}, empty_read::interrupted},
      // The read not marked aborted: the handler signalled before it came back, or after.
      {{false, true, 0, {}}, empty_read::interrupted},
      {{false, true, 20, {}}, empty_read::interrupted},
      // Ctrl+Z and Enter: the end of the input, after the wait.
      {{false, true, never, {}}, empty_read::end_of_input},
      // A pipe or a file that ends, whatever its last error says and whatever comes after.
      {{true, false, never, {}}, empty_read::end_of_input},
      {{false, false, 0, {}}, empty_read::end_of_input},
      {{false, false, 20, {}}, empty_read::end_of_input},
  };
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "aborted " << c.read.aborted << ", console " << c.read.console
                 << ", handler after " << c.read.handler_signals_after << " ms");
    EXPECT_EQ(system_io::meaning_of_empty_read(c.read.calls()), c.meaning);
    ASSERT_EQ(c.read.waits.size(), 1U);
    if (c.read.console) {
      EXPECT_LE(c.read.waits[0], unnoticed);
    } else {
      EXPECT_EQ(c.read.waits[0], 0U);
    }
  }
}

}  // namespace
