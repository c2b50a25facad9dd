# Window glass and impact sounds on every catalogue car, seen through the run report and the
# recorded sound. Each car is chosen by a seeded preference store (fixtures/cars/) and crashes into
# the test track's wall at about 60 km/h with its own input (content/input/crash/, made by
# make_crash_inputs.py over headless runs).

add_executable(check_audio ${CMAKE_CURRENT_LIST_DIR}/../check_audio.cpp)
target_link_libraries(check_audio PRIVATE nlohmann_json::nlohmann_json softcar_warnings)

# glass_scene_test(NAME name ARGS softcar-args... CHECKS conditions... [AUDIO check_audio-args...])
# As softcar_scene_test; with AUDIO the run records its sound and check_audio checks it.
function(glass_scene_test)
  cmake_parse_arguments(ARG "" "NAME" "ARGS;CHECKS;AUDIO" ${ARGN})
  set(report ${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}.report.json)
  set(data ${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}.data)
  set(args ${ARG_ARGS})
  set(after "")
  if(ARG_AUDIO)
    set(sound ${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}.wav)
    list(APPEND args --audio-out ${sound})
    string(REPLACE ";" "|" after "$<TARGET_FILE:check_audio>;${sound};${report};${ARG_AUDIO}")
  endif()
  string(REPLACE ";" "|" command "$<TARGET_FILE:softcar>;--headless;${args};--report;${report};--data-dir;${data}")
  string(REPLACE ";" "|" checks "${ARG_CHECKS}")
  add_test(NAME scene.${ARG_NAME}
    COMMAND ${CMAKE_COMMAND} "-DCOMMAND=${command}" -DEXPECT=0 -DCHECK=$<TARGET_FILE:check_report>
      -DREPORT=${report} "-DCHECKS=${checks}" "-DFOLLOW_UP=${after}" -P ${run_scene}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endfunction()

# Every glass that broke played its sound and released its burst; every impact clip played is the
# grade the report counts for that impact.
set(glass_consistent "glass.sounds=={glass.broken}" "glass.bursts=={glass.broken}"
  "impacts.played.light=={impacts.light}" "impacts.played.medium=={impacts.medium}"
  "impacts.played.heavy=={impacts.heavy}")

foreach(car Sedan-Base Sedan-Sport Compact-Base Compact-Rally Native-Base)
  string(TOLOWER ${car} id)
  set(prefs --preferences tests/scenes/fixtures/cars/${car}.preferences.json)
  set(crash --scene drive --seconds 8 --input content/input/crash/${car}.input.json ${prefs})
  set(crash_checks "log.errors==0" "car.speedBeforeDropKph>=55" "car.speedBeforeDropKph<=65"
    "glass.broken==1" ${glass_consistent} "impacts.played.heavy>=1" "softBodies.nonFiniteNodes==0")
  glass_scene_test(NAME glass.${id}.crash ARGS ${crash} CHECKS ${crash_checks})
  glass_scene_test(NAME glass.${id}.crash_frame_dt ARGS ${crash} --frame-dt 0.05 CHECKS ${crash_checks})
  # The heavy clip stands out over the engine (twice its RMS) and the crash peaks loud but clean.
  glass_scene_test(NAME glass.${id}.crash_sound ARGS ${crash} CHECKS ${crash_checks}
    AUDIO impacts.played.firstHeavyAt 2 -6 -1)
  # Resting on its wheels: no window breaks and no impact sounds.
  glass_scene_test(NAME glass.${id}.rest ARGS --scene drive --seconds 10 ${prefs}
    CHECKS "log.errors==0" "glass.broken==0" "glass.sounds==0" "impacts.events==0"
      "impacts.played.light==0" "impacts.played.medium==0" "impacts.played.heavy==0")
endforeach()

# The demo car's windows break when it slides into the crate and the wall.
glass_scene_test(NAME glass.demo ARGS --scene demo --seconds 12
  CHECKS "log.errors==0" "glass.broken==1" "glass.sounds==1" "glass.bursts==1")

# check_audio itself, on the heavy impact clip 0.6 s in (where it is decaying): the tail holds less
# than the 0.25 s before it, so a rise of 2 fails and a rise of 0.1 holds; a missing key is a bad
# call.
set(clip content/sounds/impact-heavy.wav)
set(onset ${CMAKE_CURRENT_LIST_DIR}/../fixtures/onset.report.json)
softcar_expect_exit(NAME check_audio.holds EXPECT 0
  COMMAND $<TARGET_FILE:check_audio> ${clip} ${onset} sound.at 0.1 -60 0)
softcar_expect_exit(NAME check_audio.fails_rise EXPECT 1
  COMMAND $<TARGET_FILE:check_audio> ${clip} ${onset} sound.at 2 -60 0)
softcar_expect_exit(NAME check_audio.fails_peak EXPECT 1
  COMMAND $<TARGET_FILE:check_audio> ${clip} ${onset} sound.at 0.1 -6 -5)
softcar_expect_exit(NAME check_audio.missing_key EXPECT 2
  COMMAND $<TARGET_FILE:check_audio> ${clip} ${onset} sound.nothing 2 -6 -1)
