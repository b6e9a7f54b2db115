// A console input over a text, for the tests of the reads.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "console_input.h"
#include "text_source.h"

// Whether a read has failed: the input is then closed where it stood (fail_input), ended with
// nothing buffered, which no read that succeeds leaves behind (a read that took the input's
// last bytes leaves them behind it in the buffer).
inline bool input_failed(const console_input& in) {
  return in.bytes.ended && in.bytes.end == in.bytes.buffer.data();
}

// The reads on a text, delivered in pieces: `first_piece` bytes, then `piece` at a time.
struct memory_console {
  explicit memory_console(const std::string& input, std::size_t first_piece = 1 << 20,
                          std::size_t piece = 1 << 20)
      : text(input), pieces{text, first_piece, piece} {
    open_input(in.bytes, text_source(pieces));
  }
  // What the next read would see: the buffered bytes and, until the input has ended (or
  // closed, having failed), those not yet delivered.
  std::string rest() const {
    return std::string(in.bytes.next, in.bytes.end) +
           (in.bytes.ended ? std::string() : std::string(pieces.rest));
  }
  std::string text;
  text_in_pieces pieces;
  console_input in;
};

// Every way a table's input is delivered: whole, a byte at a time, and split in two at every
// offset, so that each read meets a refill of the buffer at each of its characters.
template <typename Check>
inline void for_each_delivery(const std::string& input, Check check) {
  {
    SCOPED_TRACE("whole");
    memory_console console(input);
    check(console);
  }
  {
    SCOPED_TRACE("a byte at a time");
    memory_console console(input, 1, 1);
    check(console);
  }
  for (std::size_t offset = 1; offset < input.size(); ++offset) {
    SCOPED_TRACE("split after " + std::to_string(offset) + " bytes");
    memory_console console(input, offset);
    check(console);
  }
}

inline std::uint32_t bits_of(float value) {
  return std::bit_cast<std::uint32_t>(value);
}
