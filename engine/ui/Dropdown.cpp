/*
 * Keeps the option list, the chosen index and the caption in step. Changes to the options or the
 * caption targets redraw the caption directly, while picking an index passes through Set, which
 * clamps, redraws and then optionally notifies. Clicks only toggle the expanded flag.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options_.push_back(OptionData{t, nullptr});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  RefreshShownValue();
}

void Dropdown::Set(int index, bool sendCallback) {
  // Clamping needs at least one option, since the upper bound would otherwise be -1, below the
  // lower bound 0.
  if (options_.empty()) return;
  const int clamped = std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
  if (clamped == value_) return;
  value_ = clamped;
  // The caption comes first, so listeners already see the new text.
  RefreshShownValue();
  if (sendCallback) onValueChanged_.Invoke(value_);
}

void Dropdown::SetCaptionText(Text* text) {
  captionText_ = text;
  RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* image) {
  captionImage_ = image;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  // With an empty list index 0 is out of range, so the caption is blanked.
  const OptionData* shown = value_ >= 0 && value_ < static_cast<int>(options_.size())
                                ? &options_[static_cast<std::size_t>(value_)]
                                : nullptr;
  if (Text* caption = captionText_.get()) caption->SetText(shown ? shown->text : std::string());
  if (Image* image = captionImage_.get()) image->SetSprite(shown ? shown->image : nullptr);
}

void Dropdown::Show() {
  if (IsInteractable()) expanded_ = true;
}

void Dropdown::SelectOption(int index) {
  // Listeners run here, while isExpanded still has its old value.
  SetValue(index);
  Hide();
}

void Dropdown::OnPointerClick(const PointerEventData&) {
  if (!IsInteractable()) return;
  if (expanded_) {
    Hide();
  } else {
    Show();
  }
}

}  // namespace engine
