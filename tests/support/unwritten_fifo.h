#pragma once

// A FIFO that nobody writes, for tests of readers that must refuse it rather than
// wait for a writer. Should a reader still wait on it after a while, a watch opens
// and closes its writing end, so that the reader meets the end of an empty stream
// and the test fails on readerWaited() instead of hanging.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class UnwrittenFifo {
 public:
  explicit UnwrittenFifo(std::string path, std::chrono::seconds patience = std::chrono::seconds(10))
      : path_(std::move(path)) {
    made_ = ::mkfifo(path_.c_str(), 0666) == 0;
    watch_ = std::thread([this, patience] {
      std::unique_lock<std::mutex> lock(mutex_);
      if (stop_.wait_for(lock, patience, [this] { return stopping_; })) return;
      // From now on every reader that waits is let go, until the test ends.
      while (!stop_.wait_for(lock, std::chrono::milliseconds(100), [this] { return stopping_; })) {
        const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) {
          ::close(writer);
          waited_ = true;
        }
      }
    });
  }
  ~UnwrittenFifo() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    stop_.notify_all();
    watch_.join();
    ::unlink(path_.c_str());
  }
  UnwrittenFifo(const UnwrittenFifo&) = delete;
  UnwrittenFifo& operator=(const UnwrittenFifo&) = delete;

  bool made() const { return made_; }
  const std::string& path() const { return path_; }
  // Whether a reader waited on the FIFO until the watch let it go.
  bool readerWaited() const { return waited_; }

 private:
  std::string path_;
  bool made_ = false;
  std::mutex mutex_;
  std::condition_variable stop_;
  bool stopping_ = false;
  std::atomic<bool> waited_{false};
  std::thread watch_;
};
