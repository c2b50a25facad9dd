#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SimpleTrussViewer;

/// Keys for the truss viewer in the game window: P selects the next part (and its node 0), N the
/// next node and K the next link of the selected part, Escape clears the selection; the arrow keys
/// move the selected node by `step` along world x and z, Q and E down and up along y, each through
/// `SimpleTrussViewer::MoveSelectedNode`. Every selection change logs what is selected. Adds the
/// "trussViewer" report section (parts, the selection, the selected node's world and truss position).
class TrussViewerControls : public engine::Component {
 public:
  engine::Ref<SimpleTrussViewer> viewer;  ///< found in the scene when empty
  float step = 0.05f;                     ///< metres per key press

  const char* TypeName() const override { return "TrussViewerControls"; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void NextPart(SimpleTrussViewer& v);
  void NextNode(SimpleTrussViewer& v);
  void NextLink(SimpleTrussViewer& v);
  void LogSelection(const SimpleTrussViewer& v) const;
};
