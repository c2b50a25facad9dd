#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class RoutineScheduler;

/// Suspends a routine for a number of seconds of scaled game time (never resumes at time scale 0).
struct WaitForSeconds {
  float seconds;
};
/// Suspends a routine for a number of seconds of unscaled time.
struct WaitForSecondsRealtime {
  float seconds;
};
/// Suspends a routine until after the next frame's updates.
struct NextFrame {};
/// Suspends a routine until the end of the current frame (after all updates and late updates).
struct EndOfFrame {};

/// A routine that waits and resumes: a C++20 coroutine owned by a component.
///
///   Routine Blink() { for (;;) { light.SetEnabled(!light.enabled()); co_await WaitForSeconds{0.5f}; } }
///   StartCoroutine(Blink());
///
/// A routine may `co_await` another Routine: the inner one starts at once and the outer resumes
/// when it finishes.
class Routine {
 public:
  enum class Wait : std::uint8_t { None, Seconds, Realtime, NextFrame, EndOfFrame, Child };

  struct promise_type {
    Wait wait = Wait::None;
    double until = 0;          // time to resume at (Seconds: scaled time, Realtime: unscaled)
    std::int64_t frame = 0;    // frame in which it suspended
    std::coroutine_handle<promise_type> child;
    std::coroutine_handle<promise_type> parent;
    RoutineScheduler* scheduler = nullptr;

    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(EndOfFrame);
    std::suspend_always await_transform(Routine&& inner);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  /// Hands the coroutine frame over (to the scheduler).
  Handle Release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_;
};

/// Identifies a running routine for StopCoroutine; 0 is none.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace engine
