/*
 * Runs coroutines as chains: an entry holds the root, and each awaiting routine links to its
 * child, so the innermost one is the one resumed. An await stores what it waits for in the
 * promise; Resume checks that against the clock once per phase, and Drive runs the chain to its
 * next real wait. Stopping only marks a running entry, and Start and the stop methods leave
 * erasing until no Drive is active, because Drive works by index.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// ---- awaitables ------------------------------------------------------------------------------

void Routine::promise_type::unhandled_exception() noexcept {
  // After this returns, the coroutine is at its final suspend point, so Drive treats it as
  // finished: an awaiting outer routine goes on as if the inner one had ended normally.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("Routine stopped by an exception: {}", e.what());
  } catch (...) {
    Log::Error("Routine stopped by an exception");
  }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = Wait::Seconds;
  // With time at 2.0 and a wait of 0.5 seconds, until is 2.5; frames reaching 2.2, 2.4 and 2.6
  // resume it at 2.6.
  until = scheduler->time().time + static_cast<double>(w.seconds);
  frame = scheduler->time().frameCount;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = Wait::Realtime;
  until = scheduler->time().unscaledTime + static_cast<double>(w.seconds);
  frame = scheduler->time().frameCount;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = Wait::NextFrame;
  frame = scheduler->time().frameCount;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
  wait = Wait::EndOfFrame;
  frame = scheduler->time().frameCount;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& inner) {
  wait = Wait::Child;
  // Release takes the frame from the temporary, whose destructor would otherwise destroy it; from
  // here the scheduler frees it. An empty routine leaves child null, and Drive then resumes the
  // outer one at once.
  child = inner.Release();
  if (child) {
    child.promise().parent = std::coroutine_handle<promise_type>::from_promise(*this);
    child.promise().scheduler = scheduler;
  }
  return {};
}

// ---- scheduler -------------------------------------------------------------------------------

RoutineScheduler::RoutineScheduler(const TimeState& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_) DestroyEntry(e);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (!owner.gameObject().activeInHierarchy()) {
    Log::Error("Routine could not be started: object \"{}\" is inactive", owner.gameObject().name());
    h.destroy();
    return {};
  }
  h.promise().scheduler = this;
  const std::uint64_t id = nextId_++;
  entries_.push_back(Entry{id, h, Ref<Component>(&owner), &owner});
  Drive(entries_.size() - 1);  // runs to its first suspension now
  if (depth_ == 0) Compact();
  // The id is returned even when the routine already finished in Drive; stopping it then matches
  // no entry.
  return RoutineHandle{id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& e : entries_) {
    if (e.id == handle.id) {
      e.stopped = true;
      if (!e.running) DestroyEntry(e);
    }
  }
  if (depth_ == 0) Compact();
}

void RoutineScheduler::StopAllOwnedBy(const Component& owner) {
  for (auto& e : entries_) {
    if (e.ownerRaw == &owner) {
      e.stopped = true;
      if (!e.running) DestroyEntry(e);
    }
  }
  if (depth_ == 0) Compact();
}

std::size_t RoutineScheduler::count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.root && !e.stopped; }));
}

bool RoutineScheduler::Ready(const Routine::promise_type& p, Phase phase) const {
  using W = Routine::Wait;
  // No frame check here, so a routine that suspends during this frame's updates still resumes at
  // this frame's end.
  if (phase == Phase::EndOfFrame) return p.wait == W::EndOfFrame;
  if (p.frame >= time_.frameCount) return false;  // suspended in this frame: wait for the next
  switch (p.wait) {
    case W::NextFrame: return true;
    case W::Seconds: return time_.time >= p.until;
    case W::Realtime: return time_.unscaledTime >= p.until;
    default: return false;
  }
}

void RoutineScheduler::Drive(std::size_t index) {
  ++depth_;
  entries_[index].running = true;
  for (;;) {
    Entry& e = entries_[index];
    if (e.stopped || !e.root) break;
    Routine::Handle current = e.root;
    while (current.promise().child) current = current.promise().child;
    current.resume();  // may start routines (entries_ may grow): re-fetch below
    Entry& after = entries_[index];
    // A routine that stopped itself was still executing inside resume, so its frames are freed
    // only after the loop, once running is false.
    if (after.stopped) break;
    if (current.done()) {
      Routine::Handle parent = current.promise().parent;
      current.destroy();
      if (!parent) {
        after.root = {};
        break;
      }
      // Cleared before continuing, since the next walk down the chain would otherwise reach the
      // destroyed frame.
      parent.promise().child = {};
      continue;  // the outer routine goes on at once
    }
    if (current.promise().wait == Routine::Wait::Child) continue;  // start the inner routine now
    break;
  }
  entries_[index].running = false;
  if (entries_[index].stopped) DestroyEntry(entries_[index]);
  --depth_;
}

void RoutineScheduler::Resume(Phase phase) {
  // Routines started during this pass land past count, so they wait for a later pass.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = entries_[i];
    if (e.stopped || !e.root) continue;
    const Component* owner = e.owner.get();
    if (!owner || !owner->gameObject().activeInHierarchy()) {
      DestroyEntry(e);
      continue;
    }
    Routine::Handle current = e.root;
    while (current.promise().child) current = current.promise().child;
    if (Ready(current.promise(), phase)) Drive(i);
  }
  Compact();
}

void RoutineScheduler::ResumeAfterUpdate() { Resume(Phase::AfterUpdate); }
void RoutineScheduler::ResumeEndOfFrame() { Resume(Phase::EndOfFrame); }

void RoutineScheduler::DestroyEntry(Entry& e) {
  e.stopped = true;
  if (e.running || !e.root) return;
  // Innermost first, so each frame's locals go in order.
  std::vector<Routine::Handle> chain;
  // Frames link by raw handles, so destroying the root alone would leak its children.
  for (Routine::Handle h = e.root; h; h = h.promise().child) chain.push_back(h);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
  e.root = {};
}

void RoutineScheduler::Compact() {
  std::erase_if(entries_, [](const Entry& e) { return !e.root; });
}

}  // namespace engine
