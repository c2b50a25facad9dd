# The garage, the drag strip, the ramp jump and the slow-motion panel in the driving scene.
# Each run starts from seeded preferences (the data folders outlive the runs).
set(garage_inputs tests/scenes/inputs)
set(fresh --preferences ${garage_inputs}/fresh.preferences.json)

# Into the start zone, stop, wait for green, full throttle: one run of 12..25 s, stored as the best
# and shown on the board with two decimals.
softcar_scene_test(NAME drag_run
  ARGS --scene drive --seconds 28 --input content/input/drag.input.json ${fresh}
  CHECKS "log.errors==0" "drag.runsStarted==1" "drag.runsFinished==1" "drag.falseStarts==0"
    "drag.timeouts==0" "drag.lastTime>=12" "drag.lastTime<=25" "drag.storedBest=={drag.lastTime}"
    "drag.boardDecimals==2" "drag.boardLast>=0.9997*{drag.lastTime}" "drag.boardLast<=1.0003*{drag.lastTime}"
    "drag.boardBest=={drag.boardLast}" "drag.state==idle" "preferences.BestTime=={drag.lastTime}")
# The same run on a data folder that holds a faster best: the best stays.
softcar_scene_test(NAME drag_rerun_keeps_faster_best
  ARGS --scene drive --seconds 28 --input content/input/drag.input.json
    --preferences ${garage_inputs}/faster-best.preferences.json
  CHECKS "log.errors==0" "drag.runsFinished==1" "drag.lastTime>15.25" "drag.storedBest==15.25"
    "preferences.BestTime==15.25" "drag.boardBest==15.25")
# Rolling at 5 km/h or more when the lights turn green: a false start, no run, no best time.
softcar_scene_test(NAME drag_false_start
  ARGS --scene drive --seconds 10 --input content/input/drag-false-start.input.json ${fresh}
  CHECKS "log.errors==0" "drag.falseStarts==1" "drag.runsStarted==0" "drag.runsFinished==0"
    "drag.storedBest==0")
# Right off the straight onto the jump ramp: the meter ends with the landing, the distance it showed
# last is within 0.9..1 of the flight past the lip measured every fixed step, in red.
softcar_scene_test(NAME ramp_jump
  ARGS --scene drive --seconds 17 --input content/input/jump.input.json ${fresh}
  CHECKS "log.errors==0" "ramp.state==ShowResult" "ramp.lastDistance>=10"
    "ramp.lastDistance>=0.9*{ramp.tracked}" "ramp.lastDistance<={ramp.tracked}" "ramp.labelRed==true"
    "ramp.labelShown==true" "ramp.labelNumber>=0.97*{ramp.lastDistance}" "ramp.labelNumber<=1.03*{ramp.lastDistance}")
# The slow-motion button once: the slider at 0.5, the camera no longer follows the heading; twice:
# back to 1 and following; once and then the slider dragged to its end: hidden at exactly 1.
softcar_scene_test(NAME slow_motion_once
  ARGS --scene drive --seconds 2 --input ${garage_inputs}/slow-motion-once.input.json ${fresh}
  CHECKS "log.errors==0" "timeScale.value==0.5" "timeScale.sliderShown==true" "timeScale.follow==false")
softcar_scene_test(NAME slow_motion_twice
  ARGS --scene drive --seconds 2 --input ${garage_inputs}/slow-motion-twice.input.json ${fresh}
  CHECKS "log.errors==0" "timeScale.value==1" "timeScale.sliderShown==false" "timeScale.follow==true")
softcar_scene_test(NAME slow_motion_drag
  ARGS --scene drive --seconds 2 --input ${garage_inputs}/slow-motion-drag.input.json ${fresh}
  CHECKS "log.errors==0" "timeScale.value==1" "timeScale.sliderShown==false" "timeScale.follow==true")

# The garage by clicks: the Compact, its locked Rally ("0/2" on the advert button, Select hidden),
# its Base, the red paint and Select: after the reload the Compact is spawned and the choice stored.
softcar_scene_test(NAME garage_locked_modification
  ARGS --scene drive --seconds 1.5 --input ${garage_inputs}/garage-locked.input.json ${fresh}
  CHECKS "log.errors==0" "garage.car==1" "garage.modification==1" "garage.adsShown==true"
    "garage.adsLabel==0/2" "garage.selectShown==false")
softcar_scene_test(NAME garage_select
  ARGS --scene drive --seconds 3.5 --input ${garage_inputs}/garage-select.input.json ${fresh}
  CHECKS "log.errors==0" "scenes.loads.1.name==drive" "car.name==Compact" "garage.car==1"
    "garage.modification==0" "preferences.CurrentCarItem==1" "preferences.CurrentCarModificationItem==0"
    "preferences.CurrentCarColor==0.85:0.15:0.1")
# A stored car outside the catalogue and an unreadable paint: the first car spawns, one warning each.
softcar_scene_test(NAME garage_bad_choice
  ARGS --scene drive --seconds 1 --preferences ${garage_inputs}/bad-choice.preferences.json
  CHECKS "log.errors==0" "log.warnings==2" "car.name==Sedan" "garage.car==7" "garage.selectShown==false")

# The preview scene that renders the garage's pictures spawns the stored car on its floor.
softcar_scene_test(NAME preview
  ARGS --scene preview --seconds 1 --preferences ${garage_inputs}/fresh.preferences.json
  CHECKS "log.errors==0" "log.warnings==0" "car.name==Sedan" "softBodies.bodies==1" "car.upright==true")

# Times, distances and the paint text are written in the current culture: these runs use the
# point-decimal one whatever the machine's locale.
set_tests_properties(scene.drag_run scene.drag_rerun_keeps_faster_best scene.drag_false_start scene.ramp_jump
  scene.slow_motion_once scene.slow_motion_twice scene.slow_motion_drag scene.garage_locked_modification
  scene.garage_select scene.garage_bad_choice PROPERTIES ENVIRONMENT "LC_ALL=C;LC_NUMERIC=C;LANG=C")
