// The floor under the converter's output: as many bytes as a run of it writes, in the same
// writes of one output block each, through the same write path and the same widened pipe, from
// one buffer that stays hot, with nothing computed. What the converter spends beyond this is
// what its dialogue costs.
//
//   physical_floor BYTES
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "output_buffer.h"

namespace {

output_buffer out;

}  // namespace

int main(int argc, char** argv) {
  std::size_t left = 0;
  if (argc != 2 ||
      std::from_chars(argv[1], argv[1] + std::strlen(argv[1]), left).ec != std::errc()) {
    std::fprintf(stderr, "usage: physical_floor BYTES\n");
    return 2;
  }
  open_standard_output(out);
  // Text of the dialogue's kind, written once; the pipe's reader only counts it.
  for (std::size_t i = 0; i < output_buffer::capacity; ++i) {
    out.data[i] = i % 32 == 31 ? '\n' : static_cast<char>('-' + i % 32);
  }
  while (left > 0) {
    const std::size_t block = left < output_buffer::capacity ? left : output_buffer::capacity;
    out.next = out.data.data() + block;
    flush_output(out);
    left -= block;
  }
  finish_output(out);
  return 0;
}
