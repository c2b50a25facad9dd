# How every catalogue car drives on the test track's runway, seen through the run report; no
# window breaks in any of these drives (only the crash breaks them). Each car
# is chosen by a seeded preference store (fixtures/cars/); its inputs (content/input/manoeuvres/,
# made by make_manoeuvre_inputs.py) hold full throttle from 0.5 s until the moment its true speed
# first reaches the manoeuvre's entry speed, and every manoeuvre is also run 5 km/h below and above
# it ("-slow", "-fast").

# car, its catalogue top speed
set(handling_cars Sedan-Base 108 Sedan-Sport 120 Compact-Base 90 Compact-Rally 110 Native-Base 147)

function(handling_test car name entry seconds)
  string(TOLOWER ${car} id)
  math(EXPR min_entry "${entry} - 6")
  math(EXPR max_entry "${entry} + 6")
  softcar_scene_test(NAME handling.${id}.${name}
    ARGS --scene drive --seconds ${seconds} --input content/input/manoeuvres/${car}-${name}.input.json
      --preferences tests/scenes/fixtures/cars/${car}.preferences.json
    CHECKS "log.errors==0" "softBodies.nonFiniteNodes==0" "car.wheelsAttached==4" "glass.broken==0"
      "car.manoeuvre.startKph>=${min_entry}" "car.manoeuvre.startKph<=${max_entry}" ${ARGN})
endfunction()

list(LENGTH handling_cars count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET handling_cars ${i} car)
  list(GET handling_cars ${j} top)
  string(TOLOWER ${car} id)
  foreach(variant "-slow;-5" ";0" "-fast;5")
    list(GET variant 0 suffix)
    list(GET variant 1 offset)
    math(EXPR at60 "60 + ${offset}")
    math(EXPR at80 "80 + ${offset}")
    # Full steering lock with the throttle held: upright throughout, no wheel lost.
    handling_test(${car} lock60${suffix} ${at60} 15 "car.uprightThroughout==true" "car.rolledOverAt==-1")
    # Full left, full right, full left, straight within 2.8 s: upright and heading back within 30
    # degrees of the start.
    handling_test(${car} lane80${suffix} ${at80} 16 "car.uprightThroughout==true"
      "car.finalHeadingDeg<=30" "car.finalHeadingDeg>=-30")
    # The handbrake with a third of full steering: upright, no wheel lost.
    handling_test(${car} handbrake80${suffix} ${at80} 15 "car.uprightThroughout==true" "car.rolledOverAt==-1")
    # The full brake: a road car's 0.8-1.1 g.
    handling_test(${car} brake80${suffix} ${at80} 20 "car.uprightThroughout==true"
      "car.braking.decelerationG>=0.8" "car.braking.decelerationG<=1.1")
  endforeach()
  # From 80 km/h exactly: 23-32 m.
  softcar_scene_test(NAME handling.${id}.brake80_distance
    ARGS --scene drive --seconds 20 --input content/input/manoeuvres/${car}-brake80.input.json
      --preferences tests/scenes/fixtures/cars/${car}.preferences.json
    CHECKS "car.braking.startKph>=78" "car.braking.startKph<=84" "car.braking.meters>=23"
      "car.braking.meters<=32")
  # Full throttle down the straight: 80 km/h within 10 s, the top speed within 5 % of the
  # catalogue's, straight on, upright, all wheels on.
  math(EXPR top_low "${top} * 95 / 100")
  math(EXPR top_high "${top} * 105 / 100")
  softcar_scene_test(NAME handling.${id}.throttle
    ARGS --scene drive --seconds 30 --input content/input/manoeuvres/${car}-throttle.input.json
      --preferences tests/scenes/fixtures/cars/${car}.preferences.json
    CHECKS "log.errors==0" "car.firstReachedKph.80>=0" "car.firstReachedKph.80<=10.5"
      "car.maxSpeedKph>=${top_low}" "car.maxSpeedKph<=${top_high}" "car.uprightThroughout==true"
      "car.wheelsAttached==4" "car.pathMeters<=1.02*{car.straightMeters}" "glass.broken==0")
  # The 60 km/h wall crash still dents the front (the resting run stays below 0.01), grades a
  # heavy impact and leaves every node finite.
  softcar_scene_test(NAME handling.${id}.crash
    ARGS --scene drive --seconds 8 --input content/input/crash/${car}.input.json
      --preferences tests/scenes/fixtures/cars/${car}.preferences.json
    CHECKS "log.errors==0" "car.speedBeforeDropKph>=55" "car.speedBeforeDropKph<=65"
      "softBodies.restLengthChange.max>0.05" "impacts.heavy>=1" "softBodies.nonFiniteNodes==0")
  softcar_scene_test(NAME handling.${id}.rest
    ARGS --scene drive --seconds 10 --preferences tests/scenes/fixtures/cars/${car}.preferences.json
    CHECKS "log.errors==0" "car.wheelsAttached==4" "car.uprightThroughout==true"
      "softBodies.restLengthChange.max<0.01" "car.maxSpeedKph<5")
endforeach()
