/*
 * Resolves a textual path to a scene object, a screen point on it, and whether a press at that
 * point would land there. Find walks the transform tree one path segment at a time; PointIn and
 * Reaches both start from it and keep nothing between calls, so each answers for the scene as it
 * is at that moment. Install connects two modules: the UI event system then polls the input module
 * for its pointer, and the input module owns the object that resolves paths.
 */
#include "engine/ui/UiPointerTargets.h"

#include <charconv>
#include <fmt/format.h>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {
namespace {

/// One step of a path: a name and which of the siblings of that name.
struct Step {
  std::string_view name;
  int index = 0;
};

// Splits "Cells[2]" into the name "Cells" and index 2; a segment that does not end in "]" is all
// name, with index 0. Empty segments (also from a doubled or trailing slash), a missing name as in
// "[2]", and an index that is empty, negative, too large for int or mixed with other characters
// give nullopt. The name stays a view into the caller's path.
std::optional<Step> ReadStep(std::string_view segment) {
  Step step{segment, 0};
  if (segment.empty()) return std::nullopt;
  if (segment.back() != ']') return step;
  const std::size_t open = segment.rfind('[');
  if (open == std::string_view::npos || open == 0) return std::nullopt;
  const std::string_view digits = segment.substr(open + 1, segment.size() - open - 2);
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), step.index);
  if (ec != std::errc{} || end != digits.data() + digits.size() || digits.empty() || step.index < 0) {
    return std::nullopt;
  }
  step.name = segment.substr(0, open);
  return step;
}

// Counts only candidates of the wanted name: among siblings A, B, A the step A[1] picks the third.
// Null when too few match.
Transform* Pick(const std::vector<Transform*>& candidates, const Step& step) {
  int seen = 0;
  for (Transform* t : candidates) {
    if (t->gameObject().name() != step.name) continue;
    if (seen++ == step.index) return t;
  }
  return nullptr;
}

bool AtOrBelow(const GameObject& object, const GameObject& ancestor) {
  return &object == &ancestor || object.transform().IsChildOf(ancestor.transform());
}

}  // namespace

void UiPointerTargets::Install(Runtime& runtime) {
  auto& input = runtime.Module<InputModule>();
  // The provider holds the input module by reference, so that module must live as long as the
  // provider is polled.
  runtime.Module<UiEventSystem>().SetPointerProvider([&input](Vector2& position, bool& down) {
    position = input.pointerPosition();
    down = input.GetMouseButton(0);
    return input.hasPointer();
  });
  input.SetPointerTargets(std::make_unique<UiPointerTargets>(runtime));
}

GameObject* UiPointerTargets::Find(std::string_view path, std::string& problem) const {
  Transform* at = nullptr;
  std::string_view rest = path;
  while (true) {
    const std::size_t slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    const std::optional<Step> step = ReadStep(segment);
    if (!step) {
      problem = fmt::format("\"{}\" is not a name or name[n]", segment);
      return nullptr;
    }
    std::vector<Transform*> children;
    if (at) {
      for (int i = 0; i < at->childCount(); ++i) children.push_back(&at->GetChild(i));
    }
    Transform* next = Pick(at ? children : runtime_.world().roots(), *step);
    if (!next) {
      // `rest` still starts with the failed segment, so the text before it is what was resolved,
      // plus a slash the message drops: a missing X in "Canvas/Garage/X" is reported under
      // "Canvas/Garage".
      const std::string_view done = path.substr(0, path.size() - rest.size());
      problem = fmt::format("no object \"{}\"{}", segment,
                            done.empty() ? std::string(" at the top of the scene")
                                         : fmt::format(" under \"{}\"", done.substr(0, done.size() - 1)));
      return nullptr;
    }
    at = next;
    if (slash == std::string_view::npos) break;
    rest = rest.substr(slash + 1);
  }
  return &at->gameObject();
}

std::optional<Vector2> UiPointerTargets::PointIn(std::string_view path, Vector2 fraction,
                                                 std::string& problem) const {
  GameObject* object = Find(path, problem);
  if (!object) return std::nullopt;
  if (!object->activeInHierarchy()) {
    problem = "the object is inactive";
    return std::nullopt;
  }
  const RectTransform* rect = object->GetComponent<RectTransform>();
  if (!rect) {
    problem = "the object is no UI element (it has no RectTransform)";
    return std::nullopt;
  }
  const Rect screen = rect->screenRect();
  // Fractions count from the rectangle's x and y: x 100, width 40 and fraction 0.5 give 120. They
  // are not clamped, so values outside 0..1 aim beside the element.
  return Vector2(screen.x + fraction.x * screen.width, screen.y + fraction.y * screen.height);
}

bool UiPointerTargets::Reaches(std::string_view path, Vector2 point) const {
  std::string problem;
  const GameObject* target = Find(path, problem);
  const Graphic* top = target ? runtime_.Module<UiEventSystem>().Raycast(point) : nullptr;
  if (!top) return false;
  // The path may name a container, such as a button whose label is the top-most graphic.
  if (AtOrBelow(top->gameObject(), *target)) return true;
  const Selectable* control = top->gameObject().GetComponentInParent<Selectable>();
  // The path may also name a part of the control that takes the press, such as a label while the
  // button's background is hit.
  return control && AtOrBelow(*target, control->gameObject());
}

}  // namespace engine
