# The boot scene, the main menu and its settings panels, driven by scripted clicks on a data
# folder of each run's own (fresh unless a run says it reuses another's).
set(menu_fixtures ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/menu)

# A first run in German (the build list's first scene, the boot scene), then the "drive" level
# button: boot, menu, drive; three quarters of the 1280 x 720 screen; quality level 1 (the
# graphics panel's shadows toggle, on from the settings service's first "Shadows" 1); the
# first-run keys stored.
softcar_scene_test(NAME menu_first_run DATA menu_first_run FRESH SETS menu_first_run_done
  ENV "LANG=de_DE.UTF-8" "LANGUAGE=" "LC_ALL=" "LC_MESSAGES="
  ARGS --seconds 1.5 --input ${menu_fixtures}/drive-button.input.json
  CHECKS "log.errors==0" "log.warnings==0" "scenes.loads.0.name==boot" "scenes.loads.1.name==menu"
    "scenes.loads.2.name==drive" "scenes.active==drive" "input.clicks.0.hit==true"
    "display.width==960" "display.height==540" "display.fullScreen==true" "display.targetFrameRate==60"
    "quality.level==1" "preferences.Language==3" "preferences.ScreenRes==1" "preferences.Graph==1"
    "preferences.FPS==1" "preferences.mapObj==1" "preferences.VolumeProfile==1" "preferences.Bloom==0"
    "preferences.Shadows==1" "preferences.soundVolume==1" "map.name==drive" "map.chosen==false")
# The same folder: the settings panel's bloom and 120 frames-per-second toggles ...
softcar_scene_test(NAME menu_bloom_120 DATA menu_first_run AFTER menu_first_run_done SETS menu_bloom_120_done
  ARGS --seconds 2.2 --input ${menu_fixtures}/bloom-and-120.input.json
  CHECKS "log.errors==0" "input.clicks.1.hit==true" "input.clicks.2.hit==true"
    "preferences.Bloom==1" "preferences.FPS==2" "postProcessing.bloom==true"
    "display.targetFrameRate==120")
# ... and a second run without input starts with bloom on and 120 frames per second.
softcar_scene_test(NAME menu_bloom_120_kept DATA menu_first_run AFTER menu_bloom_120_done
  ARGS --seconds 1
  CHECKS "log.errors==0" "log.warnings==0" "scenes.active==menu" "postProcessing.profile==Vivid"
    "postProcessing.bloom==true" "display.targetFrameRate==120")

# A folder seeded with graphics choices: the graphics panel applies them when the menu loads.
softcar_scene_test(NAME menu_seeded_graphics DATA menu_seeded_graphics FRESH
  ARGS --seconds 1 --preferences ${menu_fixtures}/seeded-graphics.preferences.json
  CHECKS "log.errors==0" "scenes.active==menu" "quality.textureLimit==0" "quality.msaa==4"
    "quality.shadowDistance==30" "quality.cascades==1" "quality.renderScale==1" "quality.hdr==true"
    "quality.level==0")

# A map mod: its button reloads the menu, then the "drive" level button drives on the mod's map.
set(menu_mod_data ${CMAKE_CURRENT_BINARY_DIR}/menu_mod_map.data)
add_test(NAME scene.menu_mod_map.mod
  COMMAND /bin/sh -c "rm -rf '${menu_mod_data}' && exec '$<TARGET_FILE:softcar-tool>' make-sample-mod --out '${menu_mod_data}/Mods/SampleRamp'")
set_tests_properties(scene.menu_mod_map.mod PROPERTIES FIXTURES_SETUP menu_mod_written)
softcar_scene_test(NAME menu_mod_map DATA menu_mod_map AFTER menu_mod_written
  ARGS --seconds 3 --input ${menu_fixtures}/mod-map.input.json
  CHECKS "log.errors==0" "input.clicks.1.hit==true" "scenes.loads.0.name==boot" "scenes.loads.1.name==menu"
    "scenes.loads.2.name==menu" "scenes.loads.3.name==drive" "scenes.active==drive" "preferences.MapID==1"
    "map.name==Sample Ramp" "map.chosen==true")

# The web links are recorded (a headless run opens nothing) and Exit ends the run at once.
softcar_scene_test(NAME menu_links_exit DATA menu_links_exit
  ARGS --seconds 5 --input ${menu_fixtures}/links-and-exit.input.json
  CHECKS "log.errors==0" "application.quit==true" "simulatedSeconds<1.2"
    "application.openedUrls.0==https://example.org/softcar"
    "application.openedUrls.1==https://example.org/softcar/privacy")

# The back-to-menu button of the driving and demo scenes.
foreach(level drive demo)
  softcar_scene_test(NAME menu_back_from_${level} DATA menu_back_from_${level}
    ARGS --scene ${level} --seconds 1.5 --input ${menu_fixtures}/back-to-menu.input.json
    CHECKS "log.errors==0" "input.clicks.0.hit==true" "scenes.loads.0.name==${level}"
      "scenes.loads.1.name==menu" "scenes.active==menu")
endforeach()
