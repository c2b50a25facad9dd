#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

/// Fades and gates a UI subtree: the alpha of every element below multiplies by `alpha`;
/// `interactable` false makes the controls below ignore input; `blocksRaycasts` false lets the
/// pointer pass through the elements below. Groups nest (their effects multiply / combine)
/// unless one ignores its parents. Only enabled groups on active objects count.
class CanvasGroup : public Component {
 public:
  CanvasGroup() { SetReceivesCallbacks(false); }

  float alpha() const { return alpha_; }
  /// Clamped to 0..1.
  void SetAlpha(float alpha);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

  /// The product of the alphas of the groups on `object` and above it.
  static float EffectiveAlpha(const GameObject& object);
  /// No group on or above `object` is non-interactable.
  static bool AllowsInteraction(const GameObject& object);
  /// No group on or above `object` lets raycasts through.
  static bool BlocksRaycasts(const GameObject& object);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
