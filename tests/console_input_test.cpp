// The formatted reads' failed state, and when the input shows the output before it waits.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "memory_console.h"

namespace {

TEST(failed_state, is_sticky_and_takes_nothing_more) {
  // Delivered a byte at a time, so that most of the input is still to be asked for; after the
  // failed amount stand answers that would read.
  memory_console console("5e 2 3.5 1", 1, 1);
  EXPECT_EQ(bits_of(read_amount(console.in)), bits_of(0.0F));
  ASSERT_TRUE(input_failed(console.in));
  const std::string_view undelivered = console.pieces.rest;
  EXPECT_EQ(undelivered, "2 3.5 1");
  EXPECT_EQ(read_integer(console.in), 0);
  EXPECT_EQ(bits_of(read_amount(console.in)), bits_of(0.0F));
  EXPECT_EQ(read_integer(console.in), 0);
  EXPECT_TRUE(input_failed(console.in));
  EXPECT_EQ(console.pieces.rest, undelivered);
}

TEST(failed_state, follows_an_overflowed_amount) {
  memory_console console("4 1e39 1");
  EXPECT_EQ(read_integer(console.in), 4);
  EXPECT_EQ(read_amount(console.in), FLT_MAX);
  EXPECT_EQ(read_integer(console.in), 0);
  EXPECT_TRUE(input_failed(console.in));
}

// A source that answers in pieces and says, before each, whether the read would wait; the
// events show when the hook ran.
struct waiting_source {
  std::vector<std::pair<std::string, bool>> pieces;  // text, and whether its read waits
  std::size_t next = 0;
  std::string events;
};

TEST(byte_input, calls_the_hook_before_a_read_that_would_wait_and_only_then) {
  waiting_source source;
  source.pieces = {{"2 ", true}, {"90", false}, {" 1\n", true}};
  byte_source bytes{&source,
                    [](void* context, char* buffer, std::size_t) -> std::size_t {
                      auto& s = *static_cast<waiting_source*>(context);
                      if (s.next == s.pieces.size()) {
                        s.events += "end ";
                        return 0;
                      }
                      const std::string& text = s.pieces[s.next++].first;
                      text.copy(buffer, text.size());
                      s.events += "read ";
                      return text.size();
                    },
                    [](void* context) {
                      auto& s = *static_cast<waiting_source*>(context);
                      return s.next < s.pieces.size() && s.pieces[s.next].second;
                    }};
  wait_hook hook{&source,
                 [](void* context) { static_cast<waiting_source*>(context)->events += "flush "; }};
  console_input in;
  open_input(in.bytes, bytes, hook);
  EXPECT_EQ(read_integer(in), 2);
  EXPECT_EQ(read_amount(in), 90.0F);
  EXPECT_EQ(read_integer(in), 1);
  EXPECT_FALSE(input_failed(in));
  EXPECT_EQ(read_integer(in), 0);
  EXPECT_TRUE(input_failed(in));
  EXPECT_EQ(source.events, "flush read read flush read end ");
}

}  // namespace
