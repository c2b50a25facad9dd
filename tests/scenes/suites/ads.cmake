# The analytics service is activated by a start-up hook before the first scene, whatever it is.
softcar_scene_test(NAME analytics_activation
  ARGS --scene sample --frames 5
  CHECKS "analytics.activated==true" "analytics.firstActivationCountsAsUpdate==false"
    "analytics.events==0" "log.errors==0" "log.warnings==0")
