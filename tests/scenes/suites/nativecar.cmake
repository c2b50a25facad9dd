# The soft-body-native car (catalogue car 2, chosen by seeded preferences) in the driving scene, and
# beside the demo car in the soft-body demo.
set(nativecar_inputs tests/scenes/inputs)
set(nativecar --preferences ${nativecar_inputs}/nativecar.preferences.json)

# Full throttle for 30 s: the automatic gearbox shifts up (each time above 5800 rpm) and never down,
# the engine speed stays within 800..6825 rpm, the car passes 80 km/h upright.
softcar_scene_test(NAME nativecar_full_throttle
  ARGS --scene drive --seconds 30 --input ${nativecar_inputs}/nativecar-throttle.input.json ${nativecar}
  CHECKS "log.errors==0" "car.name==NativeCar" "nativeCar.wheelsBound==4" "nativeCar.upshifts>=2"
    "nativeCar.downshifts==0" "nativeCar.minUpshiftRpm>5800" "nativeCar.maxShownGear>=3"
    "nativeCar.rpmMin>=800" "nativeCar.rpmMax<=6825" "car.maxSpeedKph>=80" "nativeCar.maxSpeedKph>=80"
    "car.uprightThroughout==true" "nativeCar.uprightThroughout==true" "softBodies.nonFiniteNodes==0")
# "GearDown" twice (first gear, neutral, reverse), then the throttle for 5 s: backwards.
softcar_scene_test(NAME nativecar_reverse
  ARGS --scene drive --seconds 9 --input ${nativecar_inputs}/nativecar-reverse.input.json ${nativecar}
  CHECKS "log.errors==0" "dashboard.gear==Gear: R" "nativeCar.gear==-1" "nativeCar.minForwardMeters<=-5"
    "nativeCar.upshifts==0" "softBodies.nonFiniteNodes==0")
# At rest: speed 0, first gear and the frame rate on the dashboard; the chase camera. (The body
# frame the wheels push along may be pitched by a fraction of a degree: the car creeps by at most
# a few centimetres a second.)
softcar_scene_test(NAME nativecar_rest
  ARGS --scene drive --seconds 5 ${nativecar}
  CHECKS "log.errors==0" "log.warnings==0" "dashboard.speed==0" "dashboard.gear==Gear: 1"
    "dashboard.fps==FPS: 60" "nativeCar.camera==0" "nativeCar.upshifts==0" "nativeCar.downshifts==0"
    "car.finalSpeedKph<1" "nativeCar.maxForwardMeters<0.5" "softBodies.nonFiniteNodes==0")
# The keys: Q twice (reverse), E (neutral), C (the in-car camera).
softcar_scene_test(NAME nativecar_keys
  ARGS --scene drive --seconds 3 --input ${nativecar_inputs}/nativecar-keys.input.json ${nativecar}
  CHECKS "log.errors==0" "dashboard.gear==Gear: N" "nativeCar.gear==0" "nativeCar.camera==1"
    "nativeCar.downshifts==2" "nativeCar.upshifts==1")
# The demo scene: the native car drives off under throttle, brakes and comes to rest.
softcar_scene_test(NAME nativecar_demo
  ARGS --scene demo --seconds 12 --input ${nativecar_inputs}/nativecar-demo.input.json
  CHECKS "log.errors==0" "nativeCar.wheelsBound==4" "nativeCar.maxForwardMeters>=5"
    "nativeCar.maxSpeedKph>=15" "nativeCar.finalSpeedKph<1" "nativeCar.uprightThroughout==true"
    "softBodies.nonFiniteNodes==0" "softBodies.perBody.0.name==NativeCar")
