#pragma once

#include <memory>

namespace engine::jobs {

namespace detail {
class JobState;
}

/// A shared handle to a scheduled job. Copies refer to the same job; a default handle refers to no job
/// and is always complete. Handles may be dropped at any time: the job still runs.
class JobHandle {
 public:
  JobHandle() = default;

  /// Blocks until the job and everything it depends on have finished. The calling thread does the
  /// work itself when the job has not started yet (a parallel-for then spreads over the workers too);
  /// it only sleeps while another thread runs the job. Completing a finished job returns at once.
  void Complete() const;

  /// Whether the job has finished, without blocking.
  bool IsCompleted() const;

  /// Whether two handles refer to the same job (two default handles compare equal).
  friend bool operator==(const JobHandle& a, const JobHandle& b) { return a.state_ == b.state_; }

 private:
  friend class detail::JobState;
  explicit JobHandle(std::shared_ptr<detail::JobState> state) : state_(std::move(state)) {}

  std::shared_ptr<detail::JobState> state_;
};

}  // namespace engine::jobs
