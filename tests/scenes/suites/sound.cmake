# Driving is heard at a proper level: a full-throttle run of the drive scene, recorded, peaks
# between -6 dBFS (0.501) and -1 dBFS (0.891), so nowhere near clipping. The peak is the
# recording's own (the report's audioOut section).
softcar_scene_test(NAME sound.drive_level
  ARGS --scene drive --seconds 20 --input content/input/drive.input.json
    --audio-out ${CMAKE_CURRENT_BINARY_DIR}/sound.drive_level.wav
  CHECKS "log.errors==0" "audioOut.peak>=0.501" "audioOut.peak<=0.891")

# The same with the soft-body-native car (catalogue car 2), whose engine is three crossfaded loops.
softcar_scene_test(NAME sound.native_drive_level
  ARGS --scene drive --seconds 20 --input content/input/drive.input.json
    --preferences tests/scenes/inputs/nativecar.preferences.json
    --audio-out ${CMAKE_CURRENT_BINARY_DIR}/sound.native_drive_level.wav
  CHECKS "log.errors==0" "car.name==NativeCar" "audioOut.peak>=0.501" "audioOut.peak<=0.891")
