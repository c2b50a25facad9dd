#!/usr/bin/env python3
"""Writes the per-car wall-crash inputs (<car>-<modification>.input.json beside this script): each
catalogue car turns right off the start at part throttle, then runs at full throttle towards the
crash wall and lets the throttle go so that it meets the wall at about 60 km/h.

The runs are deterministic (the headless runner's fixed frame time), so the full-throttle time that
gives 60 km/h at the wall is found once per car by bisection over headless runs of the driving
scene, each car chosen through the preference store of a run's data folder. Rerun after a change of
a car's tuning:

    content/input/crash/make_crash_inputs.py [build/app/softcar [CAR-FILE-NAME...]]

(with names, only those cars' inputs are rewritten).
"""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
TARGET_KPH = 60.0

# (car index, modification index, file name, throttle while turning)
CARS = [
    (0, 0, "Sedan-Base", 0.4),
    (0, 1, "Sedan-Sport", 0.4),
    (1, 0, "Compact-Base", 0.4),
    (1, 1, "Compact-Rally", 0.4),
    # The soft-body-native car reads the same axes (its brake is the pedal below zero, so letting
    # go of the throttle coasts).
    (2, 0, "Native-Base", 0.4),
]
TURN_START, TURN_END = 0.5, 3.2


def events(turn_throttle, full_seconds):
    release = TURN_END + full_seconds
    return {"events": [
        {"t": TURN_START, "axis": "Vertical", "value": turn_throttle},
        {"t": TURN_START, "axis": "Horizontal", "value": 1},
        {"t": TURN_END, "axis": "Horizontal", "value": 0},
        {"t": TURN_END, "axis": "Vertical", "value": 1},
        {"t": round(release, 3), "axis": "Vertical", "value": 0},
    ]}


def impact_speed(softcar, car, modification, document):
    with tempfile.TemporaryDirectory() as data:
        with open(os.path.join(data, "preferences.json"), "w", encoding="utf-8") as f:
            json.dump({"CurrentCarItem": {"int": car}, "CurrentCarModificationItem": {"int": modification}}, f)
        script = os.path.join(data, "crash.input.json")
        with open(script, "w", encoding="utf-8") as f:
            json.dump(document, f)
        report = os.path.join(data, "report.json")
        subprocess.run([softcar, "--headless", "--scene", "drive", "--seconds", "8", "--input", script,
                        "--report", report, "--data-dir", data], check=True, cwd=ROOT,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(report, encoding="utf-8") as f:
            r = json.load(f)
    return r["car"]["speedBeforeDropKph"], r["impacts"]["heavy"]


def main():
    softcar = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "app", "softcar"))
    only = set(sys.argv[2:])
    for car, modification, name, turn_throttle in CARS:
        if only and name not in only:
            continue
        low, high = 0.0, 4.0
        best = None
        for _ in range(9):
            mid = (low + high) / 2
            speed, heavy = impact_speed(softcar, car, modification, events(turn_throttle, mid))
            if best is None or abs(speed - TARGET_KPH) < abs(best[1] - TARGET_KPH):
                best = (mid, speed, heavy)
            if speed < TARGET_KPH:
                low = mid
            else:
                high = mid
        full, speed, heavy = best
        path = os.path.join(HERE, name + ".input.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(events(turn_throttle, full), f, indent=1)
            f.write("\n")
        print(f"{path}: full throttle for {full:.3f} s, {speed:.1f} km/h at the wall, {heavy} heavy")


if __name__ == "__main__":
    main()
