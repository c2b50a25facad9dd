# Drawing facilities seen through the runner's report.

# --gizmos runs the gizmo pass in a scene that does not ask for it; the report counts its frames.
softcar_scene_test(NAME gizmos_flag
  ARGS --scene sample --frames 30 --gizmos
  CHECKS "log.errors==0" "gizmos.enabled==true" "gizmos.frames==30")
softcar_scene_test(NAME gizmos_off
  ARGS --scene sample --frames 30
  CHECKS "log.errors==0" "gizmos.enabled==false" "gizmos.frames==0")

# The window path of the display test needs a display: run it under a private Xvfb server.
if(TARGET frontend_tests)
  find_program(XVFB_RUN xvfb-run)
  if(XVFB_RUN)
    add_test(NAME frontend.display_window
      COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x800x24" $<TARGET_FILE:frontend_tests>
        --gtest_filter=DisplayWindowTest.*)
    set_tests_properties(frontend.display_window PROPERTIES LABELS frontend)
  endif()
endif()

