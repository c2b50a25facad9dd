/*
 * Forwards button clicks to the truss editor and shows the editor's state. It keeps no copy of the
 * mode or selection: handlers change the CarEdit object, and UpdateUI reads it back each frame, so
 * changes made by keyboard show up as well. The one list it owns pairs dropdown positions with
 * trusses. Start must find the editor before it fills the dropdown, because the preselected entry
 * depends on the editor's current truss.
 */
#include "game/authoring/CarEditUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Rect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/authoring/CarEdit.h"
#include "game/authoring/EditorTrussFiles.h"
#include "game/softbody/OvTruss.h"

namespace {

constexpr engine::Color kActiveModeColor{0, 1, 0, 1};
constexpr engine::Color kAddingColor{1, 0.92156863f, 0.015686275f, 1};
constexpr engine::Color kIdleColor{1, 1, 1, 1};

// Does nothing when the button is not set or its object carries no image, so callers can pass any
// optional reference.
void SetImageColor(engine::Button* button, const engine::Color& color) {
  if (!button) return;
  if (auto* image = button->gameObject().GetComponent<engine::Image>()) image->SetColor(color);
}

void SetInteractable(engine::Button* button, bool interactable) {
  if (button) button->SetInteractable(interactable);
}

}  // namespace

void CarEditUI::Start() {
  // An editor assigned beforehand is kept; the search is a fallback for an empty reference.
  if (!carEdit) carEdit = engine::FindObjectOfType<CarEdit>();
  SetupUI();
  LoadAvailableTrusses();
  UpdateUI();
}

void CarEditUI::Update() { UpdateUI(); }

// Meant to run once: a second call would register each handler again, and a toggle run twice per
// click would cancel itself out.
void CarEditUI::SetupUI() {
  // The buttons may outlive the panel: each listener reaches it through a handle.
  const engine::Ref<CarEditUI> self(this);
  const auto listen = [&self](engine::Button* button, void (CarEditUI::*handler)()) {
    if (!button) return;
    // The listener copies the handle and the member pointer, since it runs long after this
    // function's locals are gone.
    button->onClick().AddListener([self, handler] {
      if (CarEditUI* ui = self.get()) (ui->*handler)();
    });
  };
  listen(editModeButton.get(), &CarEditUI::ToggleEditMode);
  listen(addNodeButton.get(), &CarEditUI::ToggleAddNodeMode);
  listen(addLinkButton.get(), &CarEditUI::ToggleAddLinkMode);
  listen(deleteButton.get(), &CarEditUI::DeleteSelected);
  listen(saveButton.get(), &CarEditUI::SaveTruss);
  listen(createFrameButton.get(), &CarEditUI::CreateBasicFrame);
  listen(loadTrussButton.get(), &CarEditUI::LoadSelectedTruss);
}

// Labels and trusses are appended in step, so dropdown position i belongs to
// `availableTrusses_[i]`; LoadSelectedTruss relies on that.
void CarEditUI::LoadAvailableTrusses() {
  if (!trussDropdown) return;
  availableTrusses_.clear();
  std::vector<std::string> labels;
  for (EditorTrussFiles::Entry& entry : EditorTrussFiles::List()) {
    labels.push_back(std::move(entry.label));
    availableTrusses_.push_back(std::move(entry.truss));
  }
  trussDropdown->ClearOptions();
  trussDropdown->AddOptions(labels);
  // Show the truss being edited when it is one of the offered ones.
  if (carEdit) {
    // Compares pointers, not contents: another truss object with equal data is not taken as the
    // one being edited.
    const auto it = std::find(availableTrusses_.begin(), availableTrusses_.end(), carEdit->currentTruss);
    if (it != availableTrusses_.end()) {
      trussDropdown->SetValueWithoutNotify(static_cast<int>(it - availableTrusses_.begin()));
    }
  }
  trussDropdown->RefreshShownValue();
}

// Clears both add modes in either direction, so switching edit mode from the panel begins with
// plain selection.
void CarEditUI::ToggleEditMode() {
  if (!carEdit) return;
  carEdit->isAddingNode = false;
  carEdit->isAddingLink = false;
  carEdit->isEditMode = !carEdit->isEditMode;
}

// Ignored outside edit mode, like the N key, and clears the other add mode so that at most one is
// on.
void CarEditUI::ToggleAddNodeMode() {
  if (!carEdit || !carEdit->isEditMode) return;
  carEdit->isAddingLink = false;
  carEdit->isAddingNode = !carEdit->isAddingNode;
}

void CarEditUI::ToggleAddLinkMode() {
  if (!carEdit || !carEdit->isEditMode) return;
  carEdit->isAddingNode = false;
  carEdit->isAddingLink = !carEdit->isAddingLink;
}

void CarEditUI::DeleteSelected() {
  if (carEdit) carEdit->DeleteSelectedElement();
}

void CarEditUI::SaveTruss() {
  if (carEdit) carEdit->SaveTruss();
}

void CarEditUI::CreateBasicFrame() {
  if (carEdit) carEdit->CreateBasicCarFrame();
}

void CarEditUI::LoadSelectedTruss() {
  if (!carEdit || !trussDropdown) return;
  const int index = trussDropdown->value();
  // The range check covers an empty list and a value that names no entry. The editor receives the
  // listed object itself, not a copy, so later edits also change the truss held in the list.
  if (index >= 0 && index < static_cast<int>(availableTrusses_.size())) carEdit->currentTruss = availableTrusses_[index];
}

void CarEditUI::ShowEditorPanel(bool show) {
  if (editorPanel) editorPanel->SetActive(show);
}

// Each label is optional on its own. Without an editor nothing is refreshed, and this check is
// also what lets UpdateButtonStates dereference `carEdit` directly.
void CarEditUI::UpdateUI() {
  if (!carEdit) return;
  const CarEdit& edit = *carEdit;
  if (modeText) {
    std::string mode = "View Mode";
    if (edit.isEditMode) {
      mode = "Edit Mode";
      if (edit.isAddingNode) {
        mode += " - Adding Node";
      } else if (edit.isAddingLink) {
        mode += " - Adding Link";
      }
    }
    modeText->SetText("Mode: " + mode);
  }
  if (selectedElementText) {
    std::string selected = "None";
    // The node is tested before the link, the same precedence DeleteSelectedElement uses, so the
    // text names what Delete would remove.
    if (edit.selectedNodeIndex >= 0) {
      selected = fmt::format("Node {}", edit.selectedNodeIndex);
    } else if (edit.selectedLinkIndex >= 0) {
      selected = fmt::format("Link {}", edit.selectedLinkIndex);
    } else if (edit.selectedConnectorIndex >= 0) {
      selected = fmt::format("Connector {}", edit.selectedConnectorIndex);
    }
    selectedElementText->SetText("Selected: " + selected);
  }
  // With no truss the label keeps its previous text.
  if (infoText && edit.currentTruss) {
    const OvTruss& t = *edit.currentTruss;
    infoText->SetText(fmt::format("Nodes: {}\nLinks: {}\nFaces: {}\nNode Sets: {}\nLink Sets: {}", t.nodeCount(),
                                  t.linkCount(), t.faceCount(), t.nodesSet.size(), t.linksSet.size()));
  }
  UpdateButtonStates();
}

// Call it only with `carEdit` set. The edit mode button is not disabled here, because it is the
// panel's way into edit mode; the other buttons tied to editing are disabled outside it.
void CarEditUI::UpdateButtonStates() {
  const CarEdit& edit = *carEdit;
  const bool editing = edit.isEditMode;
  if (editModeButton) {
    SetImageColor(editModeButton.get(), editing ? kActiveModeColor : kIdleColor);
    if (auto* label = editModeButton->gameObject().GetComponentInChildren<engine::Text>(true)) {
      label->SetText(editing ? "Exit Edit" : "Edit Mode");
    }
  }
  SetImageColor(addNodeButton.get(), edit.isAddingNode ? kAddingColor : kIdleColor);
  SetInteractable(addNodeButton.get(), editing);
  SetImageColor(addLinkButton.get(), edit.isAddingLink ? kAddingColor : kIdleColor);
  SetInteractable(addLinkButton.get(), editing);
  // Index 0 is a valid selection, hence `>= 0`. A selected connector does not enable the button,
  // since deletion handles nodes and links.
  SetInteractable(deleteButton.get(), editing && (edit.selectedNodeIndex >= 0 || edit.selectedLinkIndex >= 0));
  SetInteractable(saveButton.get(), editing && edit.currentTruss != nullptr);
  SetInteractable(createFrameButton.get(), editing);
}

// Text only: the keys listed here are read in CarEdit::HandleInput, so a changed binding has to be
// changed in both places.
void CarEditUI::OnGUI() {
  if (!carEdit || !carEdit->isEditMode) return;
  engine::Gui::BeginArea(engine::Rect(10, 10, 300, 200));
  for (const char* line : {"Controls:", "E - Toggle Edit Mode", "N - Add Node Mode", "L - Add Link Mode",
                           "Delete - Delete Selected", "Ctrl+S - Save Truss", "Left Click - Select/Move"}) {
    engine::GuiLayout::Label(line);
  }
  engine::Gui::EndArea();
}
