#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
struct TimeState;

/// Runs the routines of one runtime: resumes them after the frame's updates (next frame, seconds)
/// or at the end of the frame, and destroys them when stopped or when their owner goes.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const TimeState& time);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAllOwnedBy(const Component& owner);

  /// After the frame's Update pass: resumes routines waiting for a new frame or for time.
  void ResumeAfterUpdate();
  /// At the end of the frame: resumes routines waiting for it.
  void ResumeEndOfFrame();

  std::size_t count() const;
  const TimeState& time() const { return time_; }

 private:
  struct Entry {
    std::uint64_t id;
    Routine::Handle root;
    Ref<Component> owner;
    const Component* ownerRaw;
    bool stopped = false;
    bool running = false;
  };
  enum class Phase { AfterUpdate, EndOfFrame };
  void Drive(std::size_t index);
  bool Ready(const Routine::promise_type& p, Phase phase) const;
  void Resume(Phase phase);
  void DestroyEntry(Entry& e);
  void Compact();

  const TimeState& time_;
  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
  int depth_ = 0;
};

}  // namespace engine
