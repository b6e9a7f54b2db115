/*
 * Blocks pass from caller to thread through one slot, block_, which is null when free and stays
 * set until its write has finished; the waits on both sides test it. The first write_block starts
 * the thread, and if that fails, blocks are written in the caller.
 */
#include "output_writer.h"

#include <system_error>

#include "system_io.h"
#include "write_error.h"

namespace {

void write_now(const char* data, std::size_t size) {
  if (const int error = system_io::write_output(data, size); error != 0) {
    end_on_write_error(error);
  }
}

}  // namespace

void output_writer::write_block(const char* data, std::size_t size) {
  if (!thread_.joinable() && !start_thread()) {
    write_now(data, size);
    return;
  }
  std::unique_lock hold(lock_);
  changed_.wait(hold, [this] { return block_ == nullptr; });
  block_ = data;
  block_size_ = size;
  changed_.notify_all();
}

void output_writer::wait_until_written() {
  std::unique_lock hold(lock_);
  changed_.wait(hold, [this] { return block_ == nullptr; });
}

void output_writer::stop() {
  if (!thread_.joinable()) {
    return;
  }
  {
    const std::lock_guard hold(lock_);
    stopping_ = true;
    changed_.notify_all();
  }
  thread_.join();
  // No lock is needed after the join. Left true, it would make a thread started by a later
  // write_block end as soon as it was idle.
  stopping_ = false;
}

void output_writer::write_last_block(const char* data, std::size_t size) {
  stop();
  if (size != 0) {
    write_now(data, size);
  }
}

bool output_writer::start_thread() {
  if (no_thread_) {
    return false;
  }
  try {
    thread_ = std::thread(&output_writer::write_blocks, this);
    return true;
  } catch (const std::system_error&) {
    // Out of threads: the caller writes each block itself.
    no_thread_ = true;
    return false;
  }
}

// Ends once stopping with nothing left to write.
void output_writer::write_blocks() {
  std::unique_lock hold(lock_);
  for (;;) {
    changed_.wait(hold, [this] { return block_ != nullptr || stopping_; });
    // Tests the block, not stopping_, so one still pending when stop is called gets written first.
    if (block_ == nullptr) {
      return;
    }
    const char* const data = block_;
    const std::size_t size = block_size_;
    // The lock is free during a slow write, but block_ stays set, so write_block cannot replace
    // the block yet.
    hold.unlock();
    write_now(data, size);
    hold.lock();
    block_ = nullptr;
    changed_.notify_all();
  }
}
