# The analytics service is activated by a start-up hook before the first scene, whatever it is.
softcar_scene_test(NAME analytics_activation
  ARGS --scene sample --frames 5
  CHECKS "analytics.activated==true" "analytics.firstActivationCountsAsUpdate==false"
    "analytics.events==0" "log.errors==0" "log.warnings==0")

# The advert runs start from the boot scene on a fresh data folder whose ads.json makes every advert
# load in 0.2 s and last 1 s (fail-reports: the analytics client also fails every report).
set(ads_fixtures ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/ads)
set(ads_quick PREPARE ${ads_fixtures}/prepare.cmake -DFIXTURES=${ads_fixtures})

# Menu, "drive", the Sedan (its cell is on from the stored choice: off, then on opens it), its
# locked Sport and the advert button twice: two rewarded videos unlock it (the second grant sends
# the one analytics event) and the select button shows. No interstitial at the first garage start
# after the menu.
softcar_scene_test(NAME ads_unlock ${ads_quick}
  ARGS --seconds 5.3 --input ${ads_fixtures}/unlock.input.json
  CHECKS "log.errors==0" "scenes.active==drive" "ads.rewardedShown==2" "ads.rewardedCompleted==2"
    "ads.grants==2" "preferences.car_0_modification_1==2" "garage.car==0" "garage.modification==1"
    "garage.selectShown==true" "garage.adsShown==false" "analytics.events==1"
    "ads.interstitialsShown==0")
# The same, then Select (no interstitial at the garage start after a reward), the Compact's Base
# and Select again: one interstitial.
softcar_scene_test(NAME ads_unlock_then_select ${ads_quick}
  ARGS --seconds 7.6 --input ${ads_fixtures}/unlock.input.json
  CHECKS "log.errors==0" "ads.grants==2" "analytics.events==1" "scenes.loads.3.name==drive"
    "scenes.loads.4.name==drive" "ads.interstitialsShown==1" "preferences.CurrentCarItem==1")
# A run whose analytics reports fail: one "Error report event telvaro" warning, the count stored.
softcar_scene_test(NAME ads_failing_report ${ads_quick} -DFAIL_REPORTS=ON
  ARGS --seconds 5.3 --input ${ads_fixtures}/unlock.input.json
  CHECKS "log.errors==0" "log.warnings==1" "ads.grants==2" "preferences.car_0_modification_1==2"
    "analytics.events==0" "analytics.failedReports==1")
