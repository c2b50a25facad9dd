#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Sprite;
class Text;
class Image;

/// A choice from a list of text options. A click opens the list (`isExpanded`); the frontend
/// shows it and calls `SelectOption` for the picked entry. `value` is the index of the chosen
/// option, always inside the list (0 for an empty list); the caption label shows its text.
/// `onValueChanged` runs with the new index whenever it changes.
class Dropdown : public Selectable {
 public:
  struct OptionData {
    std::string text;
    std::shared_ptr<Sprite> image;
  };

  Dropdown() = default;

  const std::vector<OptionData>& options() const { return options_; }
  /// Empties the list; the value becomes 0 without notifying.
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<OptionData>& options);

  int value() const { return value_; }
  /// Clamped into the list; nothing happens with an empty list or an unchanged value.
  void SetValue(int index) { Set(index, true); }
  void SetValueWithoutNotify(int index) { Set(index, false); }
  UiEvent<int>& onValueChanged() { return onValueChanged_; }

  Text* captionText() const { return captionText_.get(); }
  void SetCaptionText(Text* text);
  Image* captionImage() const { return captionImage_.get(); }
  void SetCaptionImage(Image* image);
  /// Shows the chosen option on the caption.
  void RefreshShownValue();

  bool isExpanded() const { return expanded_; }
  void Show();
  void Hide() { expanded_ = false; }
  /// The pick of the open list: sets the value and closes the list.
  void SelectOption(int index);

 protected:
  void OnPointerClick(const PointerEventData&) override;

 private:
  void Set(int index, bool sendCallback);

  std::vector<OptionData> options_;
  int value_ = 0;
  UiEvent<int> onValueChanged_;
  Ref<Text> captionText_;
  Ref<Image> captionImage_;
  bool expanded_ = false;
};

}  // namespace engine
