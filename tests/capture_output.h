// Collects what an output buffer flushes into a string.
#pragma once

#include <string>

#include "output_buffer.h"

inline void capture_output(output_buffer& out, std::string& collected) {
  out.sink.context = &collected;
  out.sink.write = [](void* context, const char* data, std::size_t size) {
    static_cast<std::string*>(context)->append(data, size);
  };
}
