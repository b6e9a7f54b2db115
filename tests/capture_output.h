// An output buffer whose flushes are collected in a string, optionally a few bytes at a time,
// as a slow device takes them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "output_buffer.h"
#include "output_text.h"
#include "system_io.h"

struct collected_output {
  std::string text;
  std::size_t most_per_write = 0;              // 0: everything at once
  std::size_t takes_nothing_after = SIZE_MAX;  // then each write returns 0, naming no error
};

inline void capture_output(output_buffer& out, collected_output& collected) {
  output_device device;
  device.context = &collected;
  device.write_once = [](void* context, const char* data, std::size_t size) -> long {
    auto& sink = *static_cast<collected_output*>(context);
    if (sink.text.size() >= sink.takes_nothing_after) {
      return 0;
    }
    size = std::min(size, sink.takes_nothing_after - sink.text.size());
    if (sink.most_per_write != 0 && size > sink.most_per_write) {
      size = sink.most_per_write;
    }
    sink.text.append(data, size);
    return static_cast<long>(size);
  };
  open_output(out, device);
}

// Collected text with the platform's line ends (CR LF on Windows) as "\n", as the expected
// texts are written; a lone line feed where the platform wants CR LF shows as "<LF>", so that
// it fails any comparison.
inline std::string with_plain_line_ends(const std::string& text) {
  if (system_io::line_end == "\n") {
    return text;
  }
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, system_io::line_end.size(), system_io::line_end) == 0) {
      plain += '\n';
      i += system_io::line_end.size() - 1;
    } else {
      plain += text[i] == '\n' ? std::string("<LF>") : std::string(1, text[i]);
    }
  }
  return plain;
}
