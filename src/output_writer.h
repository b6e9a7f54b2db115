// Writes standard output on a thread of its own, one block at a time, so that the system's
// copy of one block into the pipe or file overlaps with filling the next.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

class output_writer {
 public:
  output_writer() = default;
  output_writer(const output_writer&) = delete;
  output_writer& operator=(const output_writer&) = delete;
  ~output_writer() { stop(); }

  // Waits until the block handed over before has been written, then starts on this one, which
  // must stay unchanged until the next call. A write error ends the program, as
  // end_on_write_error does: from the writing thread, at once.
  void write_block(const char* data, std::size_t size);

  // Waits until every block handed over has been written.
  void wait_until_written();

  // Waits for the last block, then ends the thread.
  void stop();

  // Ends the thread, then writes this final block here: a thread is never started for it.
  void write_last_block(const char* data, std::size_t size);

 private:
  bool start_thread();
  void write_blocks();

  std::thread thread_;
  bool no_thread_ = false;
  // A mutex and a condition variable, not semaphores: those of MinGW's GCC 12 can miss a
  // wake-up and hang.
  std::mutex lock_;
  std::condition_variable changed_;
  // The block handed over and not yet written, if any.
  const char* block_ = nullptr;
  std::size_t block_size_ = 0;
  bool stopping_ = false;
};
