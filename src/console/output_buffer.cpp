/*
 * Moves buffered bytes to a device reached through function pointers, so the same loop serves any
 * destination. Opening comes first, as it sets the write position and device that flushing uses.
 */
#include "output_buffer.h"

#include "system_io.h"
#include "write_error.h"

output_device standard_output_device() {
  return {nullptr,
          [](void*, const char* data, std::size_t size) {
            return system_io::write_output_once(data, size);
          },
          [](void*) { return system_io::close_output(); }};
}

void open_output(output_buffer& out, output_device device) {
  out.next = out.data.data();
  out.device = device;
}

void open_standard_output(output_buffer& out) {
  open_output(out, standard_output_device());
  system_io::widen_output_pipe(2 * output_buffer::capacity);
}

void flush_output(output_buffer& out) {
  const char* data = out.data.data();
  auto left = static_cast<std::size_t>(out.next - data);
  while (left > 0) {
    const long count = out.device.write_once(out.device.context, data, left);
    if (count <= 0) {
      // An error, or a device that took nothing: retried, it would spin for ever.
      end_on_write_error(static_cast<int>(-count));
    }
    // After a short write, say 60 of 100 bytes, the next attempt starts at byte 60 with 40 left.
    data += count;
    left -= static_cast<std::size_t>(count);
  }
  out.next = out.data.data();
}

void finish_output(output_buffer& out) {
  flush_output(out);
  // Closed only after the flush, since the device must still be open to take the last bytes.
  if (out.device.close != nullptr) {
    if (const int error = out.device.close(out.device.context); error != 0) {
      end_on_write_error(error);
    }
  }
}
