# The truss editor in the game window: edit mode and the basic frame from the panel, a node added
# on the ground (N), link 0-16 drawn between two picked nodes (L), Ctrl+S. The saved file in the
# run's data folder must load as 17 nodes and 29 links and be exactly what the truss writer writes.
# The one warning is the truss loader's on the save: the editor's link defaults (stiffness 1000) are
# beyond the solver's stable range.
set(editor_data ${CMAKE_CURRENT_BINARY_DIR}/truss_editor.data)  # the run's data folder
softcar_scene_test(NAME truss_editor FRESH SETS truss_editor_saved
  ARGS --scene truss-editor --seconds 2.5 --input content/input/truss-editor.input.json
  CHECKS "scene==truss-editor" "log.errors==0" "log.warnings==1"
    "input.clicks.0.path==Canvas/Panel/EditMode" "input.clicks.0.hit==true"
    "input.clicks.1.path==Canvas/Panel/CreateFrame" "input.clicks.1.hit==true"
    "gizmos.enabled==true" "gizmos.lastFrame.spheres==17" "gizmos.lastFrame.lines==29")

set(saved_report ${CMAKE_CURRENT_BINARY_DIR}/truss_editor.check.json)
softcar_expect_exit(NAME scene.truss_editor.saved_file_check EXPECT 0
  COMMAND $<TARGET_FILE:softcar-tool> truss-check ${editor_data}/trusses/car.truss.json --report ${saved_report})
set_tests_properties(scene.truss_editor.saved_file_check PROPERTIES FIXTURES_REQUIRED truss_editor_saved
  FIXTURES_SETUP truss_editor_checked)
softcar_expect_exit(NAME scene.truss_editor.saved_file EXPECT 0
  COMMAND $<TARGET_FILE:check_report> ${saved_report} "nodes==17" "links==29" "canonical==true")
set_tests_properties(scene.truss_editor.saved_file PROPERTIES FIXTURES_REQUIRED truss_editor_checked)

# The truss viewer: two trusses with their placements; N selects the next node of the selected
# part and the arrow keys move it through MoveSelectedNode.
softcar_scene_test(NAME truss_viewer
  ARGS --scene truss-viewer --seconds 1 --input content/input/truss-viewer.input.json
  CHECKS "scene==truss-viewer" "log.errors==0" "log.warnings==0" "gizmos.enabled==true"
    "gizmos.lastFrame.spheres==240" "trussViewer.selectedPart==1" "trussViewer.selectedNode==5"
    "trussViewer.selectedNodeWorld.0>0.649" "trussViewer.selectedNodeWorld.0<0.651"
    "trussViewer.selectedNodePosition.0>-1.938" "trussViewer.selectedNodePosition.0<-1.937")

# softcar-tool's editor commands.
softcar_expect_exit(NAME tool.basic_frame EXPECT 0
  COMMAND $<TARGET_FILE:softcar-tool> basic-frame --out ${CMAKE_CURRENT_BINARY_DIR}/basic-frame.truss.json)
set_tests_properties(tool.basic_frame PROPERTIES FIXTURES_SETUP basic_frame_file)
softcar_expect_exit(NAME tool.basic_frame_check EXPECT 0
  COMMAND $<TARGET_FILE:softcar-tool> truss-check ${CMAKE_CURRENT_BINARY_DIR}/basic-frame.truss.json
    --report ${CMAKE_CURRENT_BINARY_DIR}/basic-frame.check.json)
set_tests_properties(tool.basic_frame_check PROPERTIES FIXTURES_REQUIRED basic_frame_file
  FIXTURES_SETUP basic_frame_checked)
softcar_expect_exit(NAME tool.basic_frame_counts EXPECT 0
  COMMAND $<TARGET_FILE:check_report> ${CMAKE_CURRENT_BINARY_DIR}/basic-frame.check.json
    "nodes==16" "links==28" "faces==0" "canonical==true")
set_tests_properties(tool.basic_frame_counts PROPERTIES FIXTURES_REQUIRED basic_frame_checked)
softcar_expect_exit(NAME tool.truss_check_refuses_a_broken_file EXPECT 1
  COMMAND $<TARGET_FILE:softcar-tool> truss-check ${CMAKE_CURRENT_SOURCE_DIR}/run_scene.cmake)
foreach(command Sum Sum2)
  softcar_expect_exit(NAME tool.run_command.${command} EXPECT 0
    COMMAND $<TARGET_FILE:softcar-tool> run-command --document scenes/experiments.scene.json
      --object Experiments/Trunk --command ${command})
endforeach()
softcar_expect_exit(NAME tool.run_command.test EXPECT 0
  COMMAND $<TARGET_FILE:softcar-tool> run-command --document scenes/experiments.scene.json
    --object Experiments/Wireframe --command test)
softcar_expect_exit(NAME tool.run_command.unknown_command EXPECT 1
  COMMAND $<TARGET_FILE:softcar-tool> run-command --document scenes/experiments.scene.json
    --object Experiments/Trunk --command test)
softcar_expect_exit(NAME tool.run_command.unknown_object EXPECT 1
  COMMAND $<TARGET_FILE:softcar-tool> run-command --document scenes/experiments.scene.json
    --object Experiments/Nothing --command Sum)
