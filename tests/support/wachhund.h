// Test helper: a watchdog that ends the test program when a test hangs
// (a call blocked for good cannot be interrupted), so the hang fails at
// once with its name instead of holding the run until its time-out.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace galdrik::test {

class Wachhund {
 public:
  Wachhund(std::chrono::seconds frist, std::string was)
      : was_(std::move(was)), thread_([this, frist] {
          std::unique_lock lock(sperre_);
          if (!signal_.wait_for(lock, frist, [this] { return fertig_; })) {
            std::fprintf(stderr, "hangs: %s\n", was_.c_str());
            std::fflush(stderr);
            std::_Exit(3);
          }
        }) {}
  ~Wachhund() {
    {
      std::lock_guard lock(sperre_);
      fertig_ = true;
    }
    signal_.notify_all();
    thread_.join();
  }
  Wachhund(const Wachhund&) = delete;
  Wachhund& operator=(const Wachhund&) = delete;

 private:
  std::string was_;
  std::mutex sperre_;
  std::condition_variable signal_;
  bool fertig_ = false;
  std::thread thread_;
};

}  // namespace galdrik::test
