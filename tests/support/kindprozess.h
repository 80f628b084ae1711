// Test helpers for tests that fork or start processes of their own: how a
// child ended, and whether ThreadSanitizer runs them (which slows a process
// and pauses at its exit).
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

namespace galdrik::test {

#if defined(__SANITIZE_THREAD__)
inline constexpr bool ThreadSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
inline constexpr bool ThreadSanitizer = true;
#else
inline constexpr bool ThreadSanitizer = false;
#endif
#else
inline constexpr bool ThreadSanitizer = false;
#endif

// How a child ended: its exit status, -1 when it did not end within
// `frist` (it is killed then), -2 when it ended otherwise.
inline int KindEnde(pid_t kind, std::chrono::seconds frist) {
  for (auto bis = std::chrono::steady_clock::now() + frist; std::chrono::steady_clock::now() < bis;
       std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
    int status = 0;
    if (::waitpid(kind, &status, WNOHANG) == kind)
      return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
  }
  ::kill(kind, SIGKILL);
  ::waitpid(kind, nullptr, 0);
  return -1;
}

}  // namespace galdrik::test
