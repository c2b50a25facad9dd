/*
 * Builds and searches the tables of named axes and buttons. Both Add methods find an entry by
 * exact name or append an empty one, then merge the keys into it, so a repeated call extends an
 * entry and never replaces it. They return the mapping itself, which lets Default chain its calls.
 * Entries keep the order in which their names were first added.
 */
#include "engine/input/KeyMapping.h"

#include <algorithm>
#include <iterator>

namespace engine {
namespace {

// Appends the keys not yet listed: a key named twice would count as two sources of one control.
void AppendUnique(std::vector<KeyCode>& to, const std::vector<KeyCode>& keys) {
  // The search covers keys pushed earlier in this same loop, so {A, A} added to an empty list
  // leaves {A}.
  for (KeyCode k : keys) {
    if (std::find(to.begin(), to.end(), k) == to.end()) to.push_back(k);
  }
}

}  // namespace

KeyMapping& KeyMapping::AddAxis(std::string_view name, const std::vector<KeyCode>& negative,
                                const std::vector<KeyCode>& positive) {
  auto it = std::find_if(axes_.begin(), axes_.end(), [&](const Axis& a) { return a.name == name; });
  if (it == axes_.end()) {
    axes_.push_back(Axis{std::string(name), {}, {}});
    // push_back may reallocate the vector and invalidates the end iterator, so the position is
    // taken afresh.
    it = std::prev(axes_.end());
  }
  // Each side is checked for duplicates on its own: a key given on both sides stays in both lists.
  AppendUnique(it->negative, negative);
  AppendUnique(it->positive, positive);
  return *this;
}

KeyMapping& KeyMapping::AddButton(std::string_view name, const std::vector<KeyCode>& keys) {
  auto it = std::find_if(buttons_.begin(), buttons_.end(), [&](const Button& b) { return b.name == name; });
  if (it == buttons_.end()) {
    buttons_.push_back(Button{std::string(name), {}});
    it = std::prev(buttons_.end());
  }
  AppendUnique(it->keys, keys);
  return *this;
}

const KeyMapping::Axis* KeyMapping::FindAxis(std::string_view name) const {
  auto it = std::find_if(axes_.begin(), axes_.end(), [&](const Axis& a) { return a.name == name; });
  // Points into the vector: a later AddAxis that creates an axis may reallocate it and leave this
  // pointer dangling.
  return it == axes_.end() ? nullptr : &*it;
}

const KeyMapping::Button* KeyMapping::FindButton(std::string_view name) const {
  auto it = std::find_if(buttons_.begin(), buttons_.end(), [&](const Button& b) { return b.name == name; });
  return it == buttons_.end() ? nullptr : &*it;
}

KeyMapping KeyMapping::Default() {
  KeyMapping m;
  m.AddAxis("Horizontal", {KeyCode::LeftArrow, KeyCode::A}, {KeyCode::RightArrow, KeyCode::D})
      .AddAxis("Vertical", {KeyCode::DownArrow, KeyCode::S}, {KeyCode::UpArrow, KeyCode::W})
      .AddAxis("CameraX", {KeyCode::J}, {KeyCode::L})
      .AddAxis("CameraY", {KeyCode::K}, {KeyCode::I})
      .AddButton("Handbrake", {KeyCode::Space})
      .AddButton("GearUp", {KeyCode::E})
      .AddButton("GearDown", {KeyCode::Q})
      .AddButton("CameraMode", {KeyCode::C})
      .AddButton("Restart", {KeyCode::R})
      .AddButton("ShowSkeleton", {KeyCode::B});
  return m;
}

}  // namespace engine
