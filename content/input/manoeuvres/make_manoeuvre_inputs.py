#!/usr/bin/env python3
"""Writes the per-car handling inputs (<car>-<manoeuvre>.input.json beside this script) and prints
the figures each car makes in them.

Every manoeuvre starts on the runway at full throttle from a standstill (the throttle goes down at
0.5 s) and begins at the moment the car's true speed first reaches its entry speed. The headless
runs are deterministic, so that moment is read once per car from a full-throttle run's report
(`car.firstReachedKph`) and written into the inputs as a time:

- lock60:      full steering lock to the left at 60 km/h, throttle held, for 3 s (to the left, and
               no longer, every car's circle stays clear of the jump ramp, the crates and the crash
               wall, and it leaves the circle heading back down the runway).
- lane80:      a double lane change at 80 km/h off the throttle: full left 0.7 s, full right 1.4 s,
               full left 0.7 s, then straight for 2.2 s.
- handbrake80: the handbrake with a third of full steering from 80 km/h, off the throttle.
- brake80:     the full brake from 80 km/h for 4 s (held longer, the pedal would reverse the car).
After the manoeuvre the car straightens off the throttle and stops on its handbrake.
- throttle:    full throttle down the straight for 30 s (acceleration and top speed).

Rerun after a change of a car's tuning:

    content/input/manoeuvres/make_manoeuvre_inputs.py [build/app/softcar [CAR...]]

(with names, only those cars' inputs are rewritten).
"""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
PREFERENCES = os.path.join(ROOT, "tests", "scenes", "fixtures", "cars")
# The soft-body-native car reads the same axes and buttons (its brake is the pedal below zero).
CARS = ["Sedan-Base", "Sedan-Sport", "Compact-Base", "Compact-Rally", "Native-Base"]
THROTTLE_AT = 0.5


def axis(t, name, value):
    return {"t": round(t, 3), "axis": name, "value": value}


def manoeuvres():
    """name -> (entry speed, events after the entry time, seconds to run after it). Each is also
    written for entry speeds 5 km/h below and above (name-slow, name-fast)."""
    def stop(t):
        """Wheels straight and off the throttle, then (a second later) the handbrake."""
        return [axis(t, "Horizontal", 0), axis(t, "Vertical", 0),
                {"t": round(t + 1.0, 3), "button": "Handbrake", "down": True}]

    return {
        "lock60": (60, lambda t: [axis(t, "Horizontal", -1)] + stop(t + 3.0), 7.0),
        "lane80": (80, lambda t: [axis(t, "Vertical", 0), axis(t, "Horizontal", -1), axis(t + 0.7, "Horizontal", 1),
                                  axis(t + 2.1, "Horizontal", -1), axis(t + 2.8, "Horizontal", 0)] + stop(t + 5.0), 8.0),
        "handbrake80": (80, lambda t: [axis(t, "Vertical", 0), axis(t, "Horizontal", 1 / 3),
                                       {"t": round(t, 3), "button": "Handbrake", "down": True}], 6.0),
        "brake80": (80, lambda t: [axis(t, "Vertical", -1)] + stop(t + 4.0), 6.0),
    }


def run(softcar, car, document, seconds):
    with tempfile.TemporaryDirectory() as data:
        script = os.path.join(data, "input.json")
        with open(script, "w", encoding="utf-8") as f:
            json.dump(document, f)
        report = os.path.join(data, "report.json")
        subprocess.run([softcar, "--headless", "--scene", "drive", "--seconds", str(seconds), "--input", script,
                        "--preferences", os.path.join(PREFERENCES, car + ".preferences.json"),
                        "--report", report, "--data-dir", data], check=True, cwd=ROOT,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(report, encoding="utf-8") as f:
            return json.load(f)


def write(name, document):
    with open(os.path.join(HERE, name + ".input.json"), "w", encoding="utf-8") as f:
        json.dump(document, f, indent=1)
        f.write("\n")


def main():
    softcar = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "app", "softcar"))
    throttle = {"events": [axis(THROTTLE_AT, "Vertical", 1)]}
    only = set(sys.argv[2:])
    for car in CARS:
        if only and car not in only:
            continue
        straight = run(softcar, car, throttle, 30)
        c = straight["car"]
        reached = c["firstReachedKph"]
        write(f"{car}-throttle", throttle)
        print(f"{car}: 0-60 {reached['60'] - THROTTLE_AT:.2f} s, 0-80 {reached['80'] - THROTTLE_AT:.2f} s, "
              f"top {c['maxSpeedKph']:.1f} km/h, upright {c['uprightThroughout']}, wheels {c['wheelsAttached']}, "
              f"heading {c['finalHeadingDeg']:.1f} deg, path {c['pathMeters']:.0f} m for {c['straightMeters']:.0f} m")
        for base, (speed, events, seconds) in manoeuvres().items():
          for name, entry in ((base + "-slow", speed - 5), (base, speed), (base + "-fast", speed + 5)):
            t = reached[str(entry)]
            if t < 0:
                print(f"  {name}: never reaches {entry} km/h")
                continue
            document = {"events": [axis(THROTTLE_AT, "Vertical", 1)] + events(t)}
            write(f"{car}-{name}", document)
            r = run(softcar, car, document, round(t + seconds, 2))["car"]
            b = r["braking"]
            print(f"  {name}: entry {r['manoeuvre']['startKph']:.1f} km/h at {t:.2f} s, upright {r['uprightThroughout']}"
                  f" (max tilt {r['maxTiltDeg']:.0f} deg, rolled {r['rolledOverAt']}), wheels {r['wheelsAttached']}"
                  f" lost at {r['wheelsLostAt']}, heading {r['finalHeadingDeg']:.0f} (max {r['headingChangeDeg']:.0f})"
                  + (f", braking {b['startKph']:.1f} km/h -> stop in {b['meters']:.1f} m, {b['seconds']:.2f} s"
                     if base == "brake80" else ""))


if __name__ == "__main__":
    main()
