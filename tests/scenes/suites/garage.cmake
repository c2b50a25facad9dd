# The garage, the drag strip, the ramp jump and the slow-motion panel in the driving scene.
set(garage_inputs tests/scenes/inputs)

# Into the start zone, stop, wait for green, full throttle: one run of 12..25 s, stored as the best
# and shown on the board with two decimals.
softcar_scene_test(NAME drag_run
  ARGS --scene drive --seconds 28 --input content/input/drag.input.json
  CHECKS "log.errors==0" "drag.runsStarted==1" "drag.runsFinished==1" "drag.falseStarts==0"
    "drag.timeouts==0" "drag.lastTime>=12" "drag.lastTime<=25" "drag.storedBest=={drag.lastTime}"
    "drag.boardDecimals==2" "drag.boardLast>=0.9997*{drag.lastTime}" "drag.boardLast<=1.0003*{drag.lastTime}"
    "drag.boardBest=={drag.boardLast}" "drag.state==idle")
# Rolling at 5 km/h or more when the lights turn green: a false start, no run, no best time.
softcar_scene_test(NAME drag_false_start
  ARGS --scene drive --seconds 10 --input content/input/drag-false-start.input.json
  CHECKS "log.errors==0" "drag.falseStarts==1" "drag.runsStarted==0" "drag.runsFinished==0"
    "drag.storedBest==0")
# Right off the straight onto the jump ramp: the meter ends with the landing, the distance it showed
# last is within 0.9..1 of the flight past the lip measured every fixed step, in red.
softcar_scene_test(NAME ramp_jump
  ARGS --scene drive --seconds 17 --input content/input/jump.input.json
  CHECKS "log.errors==0" "ramp.state==ShowResult" "ramp.lastDistance>=10"
    "ramp.lastDistance>=0.9*{ramp.tracked}" "ramp.lastDistance<={ramp.tracked}" "ramp.labelRed==true"
    "ramp.labelShown==true" "ramp.labelNumber>=0.97*{ramp.lastDistance}" "ramp.labelNumber<=1.03*{ramp.lastDistance}")
# The slow-motion button once: the slider at 0.5, the camera no longer follows the heading; twice:
# back to 1 and following; once and then the slider dragged to its end: hidden at exactly 1.
softcar_scene_test(NAME slow_motion_once
  ARGS --scene drive --seconds 2 --input ${garage_inputs}/slow-motion-once.input.json
    --screenshot ${CMAKE_CURRENT_BINARY_DIR}/slow_motion_once.png
  CHECKS "log.errors==0" "timeScale.value==0.5" "timeScale.sliderShown==true" "timeScale.follow==false")
softcar_scene_test(NAME slow_motion_twice
  ARGS --scene drive --seconds 2 --input ${garage_inputs}/slow-motion-twice.input.json
    --screenshot ${CMAKE_CURRENT_BINARY_DIR}/slow_motion_twice.png
  CHECKS "log.errors==0" "timeScale.value==1" "timeScale.sliderShown==false" "timeScale.follow==true")
softcar_scene_test(NAME slow_motion_drag
  ARGS --scene drive --seconds 2 --input ${garage_inputs}/slow-motion-drag.input.json
    --screenshot ${CMAKE_CURRENT_BINARY_DIR}/slow_motion_drag.png
  CHECKS "log.errors==0" "timeScale.value==1" "timeScale.sliderShown==false" "timeScale.follow==true")
