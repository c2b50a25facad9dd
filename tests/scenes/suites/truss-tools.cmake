# The truss tools' editor scenes, driven by scripted pointer input, and softcar-tool's commands.
set(truss_fixtures ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/truss-tools)

# A rectangle around the stand's four nodes selects them; dragging the handle's XY square up by
# 0.6 m moves exactly those four; the gizmo pass runs (the scene asks for it).
softcar_scene_test(NAME truss_visualiser_select_drag
  ARGS --scene truss-visualiser --seconds 1.6 --input content/input/truss-visualiser.input.json
  CHECKS "log.errors==0" "log.warnings==0" "trussTools.visualiser.started==true"
    "trussTools.visualiser.buttons==184" "trussTools.visualiser.lines==801"
    "trussTools.visualiser.selected==4" "trussTools.visualiser.handle==true" "trussTools.trusses==2"
    "trussTools.movedNodes==4" "trussTools.maxNodeShift>0.55" "trussTools.maxNodeShift<0.65"
    "gizmos.enabled==true")
# The links toggle hides every line, the stand's toggle its four buttons; a node button selects.
softcar_scene_test(NAME truss_visualiser_toggles
  ARGS --scene truss-visualiser --seconds 1 --input ${truss_fixtures}/toggles.input.json
  CHECKS "log.errors==0" "input.clicks.2.hit==true" "trussTools.visualiser.linesShown==0"
    "trussTools.visualiser.buttonsShown==180" "trussTools.visualiser.selected==1"
    "trussTools.visualiser.handle==true" "trussTools.movedNodes==0")
# Two clicked nodes, then a click in empty space clears the selection and its handle.
softcar_scene_test(NAME truss_visualiser_click_clears
  ARGS --scene truss-visualiser --seconds 1 --input ${truss_fixtures}/clear.input.json
  CHECKS "log.errors==0" "input.clicks.1.hit==true" "trussTools.visualiser.selected==0"
    "trussTools.visualiser.handle==false")
# The buttons collect both bodies and build their spheres; a pointer drag lifts the stand's top
# sphere and the read-back moves that one node and re-measures its three links.
softcar_scene_test(NAME collider_sync_drag
  ARGS --scene collider-sync --seconds 2 --input content/input/collider-sync.input.json
  CHECKS "log.errors==0" "input.clicks.2.hit==true" "trussTools.colliderSync.bodies==2"
    "trussTools.colliderSync.trussObjects==2" "trussTools.colliderSync.spheres==184"
    "trussTools.movedNodes==1" "trussTools.changedRestLengths==3" "trussTools.maxNodeShift>0.4"
    "gizmos.lastFrame.spheres==184")

if(TARGET softcar-tool)
  set(tool $<TARGET_FILE:softcar-tool>)
  set(example ${PROJECT_SOURCE_DIR}/docs/truss-tools/topview-example.truss.json)
  softcar_expect_exit(NAME tool.top_view_example EXPECT 0
    COMMAND ${tool} top-view --truss ${example} --size 100x100 --out ${CMAKE_CURRENT_BINARY_DIR}/topview-example.png)
  softcar_expect_exit(NAME tool.top_view_demo_car EXPECT 0
    COMMAND ${tool} top-view --template templates/democar.template.json --size 512x512
      --out ${CMAKE_CURRENT_BINARY_DIR}/topview-democar.png)
  softcar_expect_exit(NAME tool.top_view_no_input EXPECT 2
    COMMAND ${tool} top-view --size 10x10 --out ${CMAKE_CURRENT_BINARY_DIR}/none.png)
  softcar_expect_exit(NAME tool.top_view_bad_truss EXPECT 1
    COMMAND ${tool} top-view --truss ${truss_fixtures}/missing.truss.json --size 10x10
      --out ${CMAKE_CURRENT_BINARY_DIR}/none.png)
  softcar_expect_exit(NAME tool.car_config_refused EXPECT 1
    COMMAND ${tool} car-config show --config ${truss_fixtures}/dangling.car.json)
  softcar_expect_exit(NAME tool.car_config_determine_type EXPECT 0
    COMMAND ${tool} car-config determine-type DoorWindow)
endif()
