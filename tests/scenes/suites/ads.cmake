# The analytics service is activated by a start-up hook before the first scene, whatever it is.
softcar_scene_test(NAME analytics_activation
  ARGS --scene sample --frames 5
  CHECKS "analytics.activated==true" "analytics.firstActivationCountsAsUpdate==false"
    "analytics.events==0" "log.errors==0" "log.warnings==0")

# ads_scene_run(NAME name [FAIL_REPORTS] ARGS softcar-args... CHECKS conditions...)
# A headless run from the boot scene on a fresh data folder whose ads.json makes every advert load
# in 0.2 s and last 1 s (FAIL_REPORTS: the analytics client fails every report).
set(ads_fixtures ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/ads)
function(ads_scene_run)
  cmake_parse_arguments(ARG "FAIL_REPORTS" "NAME" "ARGS;CHECKS" ${ARGN})
  set(report ${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}.report.json)
  set(data ${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}.data)
  set(fail OFF)
  if(ARG_FAIL_REPORTS)
    set(fail ON)
  endif()
  add_test(NAME scene.${ARG_NAME}.prepare COMMAND ${CMAKE_COMMAND} -DDATA=${data} -DFIXTURES=${ads_fixtures}
    -DFAIL_REPORTS=${fail} -P ${ads_fixtures}/prepare.cmake)
  set_tests_properties(scene.${ARG_NAME}.prepare PROPERTIES FIXTURES_SETUP ads_${ARG_NAME})
  string(REPLACE ";" "|" command "$<TARGET_FILE:softcar>;--headless;${ARG_ARGS};--report;${report};--data-dir;${data}")
  string(REPLACE ";" "|" checks "${ARG_CHECKS}")
  add_test(NAME scene.${ARG_NAME}
    COMMAND ${CMAKE_COMMAND} "-DCOMMAND=${command}" -DEXPECT=0 -DCHECK=$<TARGET_FILE:check_report>
      -DREPORT=${report} "-DCHECKS=${checks}" -P ${run_scene}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(scene.${ARG_NAME} PROPERTIES FIXTURES_REQUIRED ads_${ARG_NAME})
endfunction()

# Menu, "drive", the Sedan (its cell is on from the stored choice: off, then on opens it), its locked Sport and the advert button twice: two rewarded videos unlock
# it (the second grant sends the one analytics event) and the select button shows. No interstitial
# at the first garage start after the menu.
ads_scene_run(NAME ads_unlock
  ARGS --seconds 5.3 --input ${ads_fixtures}/unlock.input.json
  CHECKS "log.errors==0" "scenes.active==drive" "ads.rewardedShown==2" "ads.rewardedCompleted==2"
    "ads.grants==2" "preferences.car_0_modification_1==2" "garage.car==0" "garage.modification==1"
    "garage.selectShown==true" "garage.adsShown==false" "analytics.events==1"
    "ads.interstitialsShown==0")
# The same, then Select (no interstitial at the garage start after a reward), the Compact's Base
# and Select again: one interstitial.
ads_scene_run(NAME ads_unlock_then_select
  ARGS --seconds 7.6 --input ${ads_fixtures}/unlock.input.json
  CHECKS "log.errors==0" "ads.grants==2" "analytics.events==1" "scenes.loads.3.name==drive"
    "scenes.loads.4.name==drive" "ads.interstitialsShown==1" "preferences.CurrentCarItem==1")
# A run whose analytics reports fail: one "Error report event telvaro" warning, the count stored.
ads_scene_run(NAME ads_failing_report FAIL_REPORTS
  ARGS --seconds 5.3 --input ${ads_fixtures}/unlock.input.json
  CHECKS "log.errors==0" "log.warnings==1" "ads.grants==2" "preferences.car_0_modification_1==2"
    "analytics.events==0" "analytics.failedReports==1")
