/*
 * Collects raw input into live values and, once per frame, copies them into a stable view that the
 * readers query. The Set and Add calls touch only the live side; BeginFrame first lets the script
 * feed its due events, then latches buttons, axes, pointer and scroll. Named reads combine
 * on-screen state with mapped keys at query time, so a new key mapping affects them at once.
 */
#include "engine/input/InputModule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

const ButtonState kNoButton{};

}  // namespace

InputModule::InputModule(Runtime& runtime) : runtime_(runtime) {}

// ---- feeding ---------------------------------------------------------------------------------

void InputModule::SetKey(KeyCode key, bool down) {
  const auto index = static_cast<std::size_t>(key);
  // None is never fed, so its slot always reads as released.
  if (key == KeyCode::None || index >= keys_.size()) return;
  keys_[index].Feed(down);
}

void InputModule::SetMouseButton(int button, bool down) {
  if (button < 0 || button >= kMouseButtonCount) return;
  mouse_[static_cast<std::size_t>(button)].Feed(down);
}

void InputModule::SetPointer(Vector2 pixels) {
  if (!std::isfinite(pixels.x) || !std::isfinite(pixels.y)) return;
  livePointer_ = pixels;
}

void InputModule::AddScroll(Vector2 delta) {
  if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) return;
  liveScroll_ += delta;
}

void InputModule::SetVirtualAxis(std::string_view name, float value) {
  // The finite check comes first because clamp would let NaN through to every reader of the axis.
  const float v = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
  if (auto it = axes_.find(name); it != axes_.end()) {
    it->second.live = v;
  } else {
    axes_.emplace(std::string(name), AxisState{v, 0.0f});
  }
}

void InputModule::SetVirtualButton(std::string_view name, bool down) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) it = buttons_.emplace(std::string(name), ButtonState{}).first;
  it->second.Feed(down);
}

// ---- frame start -----------------------------------------------------------------------------

void InputModule::BeginFrame() {
  if (script_) {
    const TimeState& t = runtime_.time();
    // Unscaled time already includes this frame's delta, so subtracting it gives the start: time
    // 2.0 with delta 0.5 applies events due by 1.5.
    const double frameStart = t.unscaledTime - static_cast<double>(t.unscaledDeltaTime);
    script_->ApplyDue(frameStart, *this, targets_.get());
  }

  anyHeld_ = false;
  anyPressed_ = false;
  const auto latch = [this](ButtonState& b) {
    b.Latch();
    anyHeld_ = anyHeld_ || b.held;
    anyPressed_ = anyPressed_ || b.pressed;
  };
  for (ButtonState& k : keys_) latch(k);
  for (ButtonState& m : mouse_) latch(m);
  // Named buttons latch without the lambda, so on-screen controls do not count towards anyKey or
  // anyKeyDown.
  for (auto& [name, b] : buttons_) b.Latch();
  for (auto& [name, a] : axes_) a.value = a.live;

  if (livePointer_) {
    // The live position persists between frames, so with no new SetPointer call the difference is
    // zero rather than a repeat of the last movement.
    pointerDelta_ = pointerSeen_ ? *livePointer_ - pointer_ : Vector2{0.0f};
    pointer_ = *livePointer_;
    pointerSeen_ = true;
  }
  scroll_ = liveScroll_;
  liveScroll_ = Vector2{0.0f};
}

// ---- reading ---------------------------------------------------------------------------------

const ButtonState& InputModule::Key(KeyCode key) const {
  const auto index = static_cast<std::size_t>(key);
  return index < keys_.size() ? keys_[index] : kNoButton;
}

const ButtonState& InputModule::Mouse(int button) const {
  return button >= 0 && button < kMouseButtonCount ? mouse_[static_cast<std::size_t>(button)] : kNoButton;
}

float InputModule::GetAxis(std::string_view name) const {
  // An on-screen axis resting at 0 falls through, so it does not block the keyboard.
  if (auto it = axes_.find(name); it != axes_.end() && it->second.value != 0.0f) return it->second.value;
  if (const float k = KeyboardAxis(name); k != 0.0f) return k;
  if (name == "Mouse X") return pointerDelta_.x * mouseSensitivity_;
  if (name == "Mouse Y") return pointerDelta_.y * mouseSensitivity_;
  return 0.0f;
}

float InputModule::KeyboardAxis(std::string_view name) const {
  const KeyMapping::Axis* axis = mapping_.FindAxis(name);
  if (!axis) return 0.0f;
  const auto anyHeld = [this](const std::vector<KeyCode>& keys) {
    return std::any_of(keys.begin(), keys.end(), [this](KeyCode k) { return Key(k).held; });
  };
  // Opposite directions held together cancel to 0.
  return (anyHeld(axis->positive) ? 1.0f : 0.0f) - (anyHeld(axis->negative) ? 1.0f : 0.0f);
}

InputModule::View InputModule::NamedButton(std::string_view name) const {
  const auto found = buttons_.find(name);
  const ButtonState* onScreen = found == buttons_.end() ? nullptr : &found->second;
  const KeyMapping::Button* mapped = mapping_.FindButton(name);
  const auto forEachSource = [&](auto&& fn) {
    if (onScreen) fn(*onScreen);
    if (mapped) {
      for (KeyCode k : mapped->keys) fn(Key(k));
    }
  };

  // Totals over all sources must be complete before edges are judged, hence two passes.
  int heldCount = 0;
  int wasHeldCount = 0;
  forEachSource([&](const ButtonState& s) {
    heldCount += s.held ? 1 : 0;
    wasHeldCount += s.wasHeld ? 1 : 0;
  });
  View view;
  view.held = heldCount > 0;
  forEachSource([&](const ButtonState& s) {
    // Subtracting the source's own level leaves the count of other holders. If key A goes up while
    // key B goes down between frames, both totals are 1: B's press sees 1 - 0 and A's release sees
    // 1 - 0, so neither edge is reported.
    if (s.pressed && wasHeldCount - (s.wasHeld ? 1 : 0) == 0) view.pressed = true;
    if (s.released && heldCount - (s.held ? 1 : 0) == 0) view.released = true;
  });
  return view;
}

void InputModule::AddControlReader(std::string_view name) {
  auto it = controlReaders_.find(name);
  if (it == controlReaders_.end()) it = controlReaders_.emplace(std::string(name), 0).first;
  ++it->second;
}

void InputModule::RemoveControlReader(std::string_view name) {
  auto it = controlReaders_.find(name);
  if (it == controlReaders_.end()) return;
  // Erasing at zero lets HasControlReader test mere presence in the map.
  if (--it->second <= 0) controlReaders_.erase(it);
}

bool InputModule::HasControlReader(std::string_view name) const {
  return controlReaders_.find(name) != controlReaders_.end();
}

}  // namespace engine
