# The runner's own facilities on the engine sample scene: scripted clicks and drags on its menu
# (headless, no frontend), Application.Quit and OpenURL, seeded preferences, the report sections,
# and the refusals of input the run cannot use.
set(runner_fixtures ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/runner)

# Opens the page (recorded, not opened), drags the level slider to 8 of 10, presses Quit: the
# run ends after the frame of the release (frame 127, at 2.1 s), long before --seconds.
softcar_scene_test(NAME runner_menu
  ARGS --scene sample --seconds 5 --input content/input/sample-menu.input.json
  CHECKS "log.errors==0" "frames==127" "application.quit==true"
    "application.openedUrls.0==https://example.org/softcar"
    "input.clicks.0.path==Canvas/Site" "input.clicks.0.hit==true" "input.clicks.0.t>=0.5"
    "input.clicks.0.t<0.517" "input.clicks.1.drag==true" "input.clicks.2.path==Canvas/Quit"
    "preferences.sampleLevel==8" "scenes.loads.0.name==sample" "scenes.loads.0.index>=0"
    "scenes.loads.0.frame==0" "scenes.active==sample" "fps.mean>0" "fps.p5>0"
    "display.width==1280" "display.height==720" "quality.levelName==High" "postProcessing.profile==null"
    "audio.masterVolume==1")
# A click beside its element lands on what is there: above Quit lies Site, which takes the click
# (hit false, the page opens, the run does not quit). A drag of no duration moves in one frame.
softcar_scene_test(NAME runner_click_beside
  ARGS --scene sample --seconds 1 --input ${runner_fixtures}/covered.input.json
  CHECKS "log.errors==0" "frames==60" "application.quit==false" "input.clicks.1.hit==false"
    "application.openedUrls.0==https://example.org/softcar" "preferences.sampleLevel==1")
# The seeded store is in the data folder before the scene: the menu counts the fifth run.
softcar_scene_test(NAME runner_preferences
  ARGS --scene sample --frames 2 --preferences ${runner_fixtures}/seeded.preferences.json
  CHECKS "log.errors==0" "preferences.sampleRuns==5" "preferences.Graph==1"
    "preferences.soundVolume==0.25" "preferences.playerName==Ada")

# Input that cannot be used: refused before the run, one error line naming the file and event.
set(runner_refusals
  "negative_hold|negative-hold.input.json|--input|negative-hold.input.json.*events\\[1\\]\\.hold must be"
  "unknown_kind|unknown-kind.input.json|--input|unknown-kind.input.json.*events\\[1\\]\\.tap is no kind"
  "missing_target|missing-target.input.json|--input|missing-target.input.json.*events\\[1\\] click \"Canvas/Nowhere\".*no object \"Nowhere\" under \"Canvas\""
  "typeless_preferences|typeless.preferences.json|--preferences|typeless.preferences.json.*not a preference store document.*\"sampleRuns\""
  "input_device|/dev/null|--input|/dev/null.*not a regular file"
  "preferences_device|/dev/null|--preferences|/dev/null.*not a regular file")
foreach(refusal ${runner_refusals})
  string(REPLACE "|" ";" refusal "${refusal}")
  list(GET refusal 0 name)
  list(GET refusal 1 file)
  list(GET refusal 2 flag)
  list(GET refusal 3 error)
  if(NOT IS_ABSOLUTE ${file})
    set(file ${runner_fixtures}/${file})
  endif()
  softcar_expect_exit(NAME softcar.refuses.${name} EXPECT 2 ERROR "${error}"
    COMMAND $<TARGET_FILE:softcar> --headless --scene sample --seconds 3 ${flag} ${file}
      --data-dir ${CMAKE_CURRENT_BINARY_DIR}/runner_refusals.data)
endforeach()

# An input file larger than the cap, and a FIFO (which must not block the run).
set(runner_big ${CMAKE_CURRENT_BINARY_DIR}/big.input.json)
string(REPEAT " " 4194305 padding)
file(WRITE ${runner_big} "{\"events\": []}${padding}")
softcar_expect_exit(NAME softcar.refuses.input_too_large EXPECT 2 ERROR "big.input.json.*larger than 4194304 bytes"
  COMMAND $<TARGET_FILE:softcar> --headless --scene sample --frames 1 --input ${runner_big})
set(runner_fifo ${CMAKE_CURRENT_BINARY_DIR}/runner.fifo)
softcar_expect_exit(NAME softcar.refuses.input_fifo EXPECT 2 ERROR "runner.fifo.*not a regular file"
  COMMAND /bin/sh -c "rm -f ${runner_fifo} && mkfifo ${runner_fifo} && exec $<TARGET_FILE:softcar> --headless --scene sample --frames 1 --input ${runner_fifo}")

# Bounds of the run's length and frame time.
set(runner_bounds "--frames|10000001" "--seconds|86401" "--seconds|nan" "--frame-dt|0.00001"
  "--frame-dt|2" "--frame-dt|inf")
foreach(bound ${runner_bounds})
  string(REPLACE "|" ";" bound "${bound}")
  string(MAKE_C_IDENTIFIER "${bound}" id)
  softcar_expect_exit(NAME softcar.bounds.${id} EXPECT 2 COMMAND $<TARGET_FILE:softcar> --headless --scene sample ${bound})
endforeach()

# Outputs that cannot be written: one error line and status 4 (the report still goes out when
# it can). Each run has a data folder of its own: they run side by side.
set(runner_outputs
  "report|--report|README.md/report.json|Cannot write the report to \"README.md/report.json\""
  "report_full|--report|/dev/full|Cannot write the report to \"/dev/full\": No space left"
  "screenshot|--screenshot|README.md/shot.png|README.md/shot.png"
  "audio_out|--audio-out|README.md/sound.wav|README.md/sound.wav"
  "screenshot_full|--screenshot|/dev/full|Screenshot \"/dev/full\" could not be written: No space left"
  "audio_out_full|--audio-out|/dev/full|Sound recording \"/dev/full\" could not be written: No space left")
foreach(output ${runner_outputs})
  string(REPLACE "|" ";" output "${output}")
  list(GET output 0 name)
  list(GET output 1 flag)
  list(GET output 2 file)
  list(GET output 3 error)
  softcar_expect_exit(NAME softcar.output_fails.${name} EXPECT 4 ERROR "${error}"
    COMMAND $<TARGET_FILE:softcar> --headless --scene sample --frames 2 ${flag} ${file}
      --data-dir ${CMAKE_CURRENT_BINARY_DIR}/runner_outputs_${name}.data)
endforeach()
# Outputs to a device are written into it, never put in its place.
softcar_expect_exit(NAME softcar.outputs_to_device EXPECT 0
  COMMAND $<TARGET_FILE:softcar> --headless --scene sample --frames 2 --report /dev/null
    --screenshot /dev/null --audio-out /dev/null --data-dir ${CMAKE_CURRENT_BINARY_DIR}/runner_outputs_device.data)
# The runs that open the frontend (pictures, sound): their GL and audio drivers keep allocations
# until exit, so the sanitizer run checks them without leak checks, as the frontend tests.
set_tests_properties(softcar.output_fails.screenshot softcar.output_fails.audio_out
  softcar.output_fails.screenshot_full softcar.output_fails.audio_out_full softcar.outputs_to_device
  PROPERTIES LABELS frontend)
