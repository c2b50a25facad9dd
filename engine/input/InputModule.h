#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/RuntimeModule.h"
#include "engine/input/ButtonState.h"
#include "engine/input/KeyCode.h"
#include "engine/input/KeyMapping.h"
#include "engine/input/PointerTargets.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Types.h"

namespace engine {

class Runtime;

/// The runtime's input: keys, mouse buttons 0..2, the pointer, the scroll wheel and the named
/// virtual axes and buttons of the on-screen controls ("Horizontal", "Handbrake", any name).
///
/// Sources (the frontend, a scripted input file, tests) feed it at any time through the Set/Add
/// calls; what they feed takes effect at the next frame start (`BeginFrame`), and the whole frame
/// (fixed steps, Update, LateUpdate, GUI) then reads the same view: held, pressed this frame,
/// released this frame. A scripted input, when set, applies its events due at the frame's start
/// (unscaled seconds) before the view is taken.
///
/// Readings:
/// - `GetAxis(name)`: the on-screen axis when it is non-zero, else the keyboard through the key
///   mapping, else for "Mouse X" / "Mouse Y" the pointer's movement since the previous frame start
///   in pixels times `mouseAxisSensitivity()` (0.1 per pixel by default; +Y is up). No smoothing:
///   `GetAxisRaw` reads the same value.
/// - `GetButton*(name)`: the on-screen button and every key mapped to it, combined as one control:
///   held while any source is held; a source's press (release) counts only when no other source was
///   held at the previous frame start (is held at this frame start), so handing a held control over
///   from one source to another reports no edge.
/// - Pointer position in pixels with the origin at the bottom-left of the screen.
class InputModule : public RuntimeModule {
 public:
  static constexpr float kDefaultMouseAxisSensitivity = 0.1f;
  static constexpr int kMouseButtonCount = 3;

  explicit InputModule(Runtime& runtime);

  // ---- feeding ----
  void SetKey(KeyCode key, bool down);
  /// Buttons 0 (left), 1 (right), 2 (middle); others are ignored.
  void SetMouseButton(int button, bool down);
  /// Pixels, origin bottom-left. The first position ever given moves nothing ("Mouse X" stays 0).
  void SetPointer(Vector2 pixels);
  /// Accumulates until the next frame start; y is the vertical wheel (positive away from the user).
  void AddScroll(Vector2 delta);
  /// Clamped to -1..1; a non-finite value reads as 0.
  void SetVirtualAxis(std::string_view name, float value);
  void SetVirtualButton(std::string_view name, bool down);

  /// Replaces the keyboard-to-virtual-control mapping (empty by default).
  void SetKeyMapping(KeyMapping mapping) { mapping_ = std::move(mapping); }
  const KeyMapping& keyMapping() const { return mapping_; }
  /// Replaces the scripted input (nothing by default); its events apply from the next frame start.
  void SetScript(ScriptedInput script) { script_ = std::move(script); }
  void ClearScript() { script_.reset(); }
  const ScriptedInput* script() const { return script_ ? &*script_ : nullptr; }
  /// What the script's clicks and drags aim at (the UI layer installs its own; none by default).
  void SetPointerTargets(std::unique_ptr<PointerTargets> targets) { targets_ = std::move(targets); }
  const PointerTargets* pointerTargets() const { return targets_.get(); }
  void SetMouseAxisSensitivity(float perPixel) { mouseSensitivity_ = perPixel; }
  float mouseAxisSensitivity() const { return mouseSensitivity_; }

  // ---- who reads a control (for the on-screen controls) ----
  /// A component that reads the named virtual button or axis registers while it is enabled (see
  /// ControlReaders), so that the on-screen controls show only what something in the scene
  /// reads; counted, so several readers may register.
  void AddControlReader(std::string_view name);
  void RemoveControlReader(std::string_view name);
  bool HasControlReader(std::string_view name) const;

  // ---- reading (this frame's view) ----
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const { return GetAxis(name); }
  bool GetButton(std::string_view name) const { return NamedButton(name).held; }
  bool GetButtonDown(std::string_view name) const { return NamedButton(name).pressed; }
  bool GetButtonUp(std::string_view name) const { return NamedButton(name).released; }
  bool GetKey(KeyCode key) const { return Key(key).held; }
  bool GetKeyDown(KeyCode key) const { return Key(key).pressed; }
  bool GetKeyUp(KeyCode key) const { return Key(key).released; }
  bool GetMouseButton(int button) const { return Mouse(button).held; }
  bool GetMouseButtonDown(int button) const { return Mouse(button).pressed; }
  bool GetMouseButtonUp(int button) const { return Mouse(button).released; }
  Vector2 pointerPosition() const { return pointer_; }
  /// A source gave a pointer position at or before this frame's start.
  bool hasPointer() const { return pointerSeen_; }
  /// Pointer movement between the previous frame start and this one, in pixels.
  Vector2 pointerDelta() const { return pointerDelta_; }
  Vector2 scrollDelta() const { return scroll_; }
  /// Any key or mouse button held / pressed this frame.
  bool anyKey() const { return anyHeld_; }
  bool anyKeyDown() const { return anyPressed_; }

  void BeginFrame() override;

 private:
  struct View {
    bool held = false;
    bool pressed = false;
    bool released = false;
  };
  struct AxisState {
    float live = 0;
    float value = 0;
  };
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  template <class T>
  using NameMap = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

  const ButtonState& Key(KeyCode key) const;
  const ButtonState& Mouse(int button) const;
  View NamedButton(std::string_view name) const;
  float KeyboardAxis(std::string_view name) const;

  Runtime& runtime_;
  std::array<ButtonState, kKeyCodeCount> keys_{};
  std::array<ButtonState, kMouseButtonCount> mouse_{};
  NameMap<ButtonState> buttons_;
  NameMap<AxisState> axes_;
  NameMap<int> controlReaders_;
  KeyMapping mapping_;
  std::optional<ScriptedInput> script_;
  std::unique_ptr<PointerTargets> targets_;
  float mouseSensitivity_ = kDefaultMouseAxisSensitivity;

  std::optional<Vector2> livePointer_;  // nothing until a source gives a position
  bool pointerSeen_ = false;            // a position was latched at an earlier frame start
  Vector2 pointer_{0.0f};
  Vector2 pointerDelta_{0.0f};
  Vector2 liveScroll_{0.0f};
  Vector2 scroll_{0.0f};
  bool anyHeld_ = false;
  bool anyPressed_ = false;
};

}  // namespace engine
