#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Dropdown;
class GameObject;
class Text;
}  // namespace engine

class CarEdit;
class OvTruss;

/// The on-screen panel of the truss editor: buttons for its modes, delete, save, the basic frame
/// and loading the truss chosen in the dropdown; labels with the mode, the selection and the
/// truss's counts; the buttons coloured and enabled by the editor's state every frame; and, in edit
/// mode, a box with the keyboard help. Every reference is optional. The dropdown offers the shipped
/// trusses and the ones saved to the data folder (EditorTrussFiles::List), filled at start with the
/// editor's own truss chosen when it is among them.
class CarEditUI : public engine::Component {
 public:
  // UI References
  engine::Ref<CarEdit> carEdit;
  engine::Ref<engine::GameObject> editorPanel;
  engine::Ref<engine::Button> editModeButton;
  engine::Ref<engine::Button> addNodeButton;
  engine::Ref<engine::Button> addLinkButton;
  engine::Ref<engine::Button> deleteButton;
  engine::Ref<engine::Button> saveButton;
  engine::Ref<engine::Button> createFrameButton;

  // Info Panel
  engine::Ref<engine::Text> infoText;
  engine::Ref<engine::Text> modeText;
  engine::Ref<engine::Text> selectedElementText;

  // Truss Selection
  engine::Ref<engine::Dropdown> trussDropdown;
  engine::Ref<engine::Button> loadTrussButton;

  void ToggleEditMode();
  void ToggleAddNodeMode();
  void ToggleAddLinkMode();
  void DeleteSelected();
  void SaveTruss();
  void CreateBasicFrame();
  void LoadSelectedTruss();
  void ShowEditorPanel(bool show);

  /// The trusses the dropdown offers, in its order.
  const std::vector<std::shared_ptr<OvTruss>>& availableTrusses() const { return availableTrusses_; }

  const char* TypeName() const override { return "CarEditUI"; }

 protected:
  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  void SetupUI();
  void LoadAvailableTrusses();
  void UpdateUI();
  void UpdateButtonStates();

  std::vector<std::shared_ptr<OvTruss>> availableTrusses_;
};
