// A text handed to a byte input in pieces, as a test's input: `first_piece` bytes at the
// first read, then `piece` bytes at each read after it, so that tests can split the input
// anywhere.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "byte_input.h"

struct text_in_pieces {
  std::string_view rest;
  std::size_t first_piece = byte_input::capacity;
  std::size_t piece = byte_input::capacity;
};

inline byte_source text_source(text_in_pieces& text) {
  return {&text,
          [](void* context, char* buffer, std::size_t capacity) {
            auto& pieces = *static_cast<text_in_pieces*>(context);
            const std::size_t count = std::min({capacity, pieces.first_piece, pieces.rest.size()});
            std::memcpy(buffer, pieces.rest.data(), count);
            pieces.rest.remove_prefix(count);
            pieces.first_piece = pieces.piece;
            return count;
          },
          [](void*) { return false; }};
}
