# Drawing facilities seen through the runner's report.

# --gizmos runs the gizmo pass in a scene that does not ask for it; the report counts its frames.
softcar_scene_test(NAME gizmos_flag
  ARGS --scene sample --frames 30 --gizmos
  CHECKS "log.errors==0" "gizmos.enabled==true" "gizmos.frames==30")
softcar_scene_test(NAME gizmos_off
  ARGS --scene sample --frames 30
  CHECKS "log.errors==0" "gizmos.enabled==false" "gizmos.frames==0")
