#!/usr/bin/env python3
"""Writes the catalogue's car templates as variants of the drivable lattice car.

Every variant is Lattice/Base.template.json with its root renamed (and every object path inside the
template with it), placed at the spawn pose of the driving scene (0.45 m above the road, facing the
straight) and given its own drivetrain values:

- Sedan/Base:    the lattice car as tuned, rear-wheel drive (1000 N m, 108 km/h).
- Sedan/Sport:   more motor torque (1100 N m) and a higher top speed (120 km/h), stronger brakes.
- Compact/Base:  front-wheel drive, more torque (1200 N m: the driven front tyres also steer) and a
                 lower top speed (90 km/h).
- Compact/Rally: all-wheel drive; 400 N m is enough (every wheel drives: 0-80 km/h in under 2 s,
                 and more torque only spins the tyres), 110 km/h, brakes a little stronger for its
                 longer stops.
Each top speed (`_maxForwardSpeedKPH`) is its catalogue entry's `maxSpeed`; the cars reach it
within 1 %. Torques above these make the rear-driven Sedans yaw on wheelspin at the start.

Run after Lattice/make_lattice_car.py; usage: make_variants.py (writes beside this script).
"""

import copy
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
BASE = os.path.join(HERE, "Lattice", "Base.template.json")
SPAWN_POSITION = [0, 0.45, 0]

# (folder, file, root name, drivetrain changes, which axles drive: (front, rear))
VARIANTS = [
    ("Sedan", "Base", "Sedan", {}, (False, True)),
    ("Sedan", "Sport", "Sedan Sport",
     {"_maxMotorTorque": 1100, "_maxForwardSpeedKPH": 120, "_maxBrakeTorque": 190}, (False, True)),
    ("Compact", "Base", "Compact", {"_maxMotorTorque": 1200, "_maxForwardSpeedKPH": 90}, (True, False)),
    ("Compact", "Rally", "Compact Rally", {"_maxMotorTorque": 400, "_maxForwardSpeedKPH": 110, "_maxBrakeTorque": 215}, (True, True)),
]


def rename_paths(node, old, new):
    """Every {"object": path} under `node` that starts at the root `old` starts at `new` instead."""
    if isinstance(node, dict):
        for key, value in node.items():
            if key == "object" and isinstance(value, str) and (value == old or value.startswith(old + "/")):
                node[key] = new + value[len(old):]
            else:
                rename_paths(value, old, new)
    elif isinstance(node, list):
        for item in node:
            rename_paths(item, old, new)


def make_variant(base, name, changes, drives):
    document = copy.deepcopy(base)
    root = document["objects"][0]
    old = root["name"]
    root["name"] = name
    root["position"] = SPAWN_POSITION
    rename_paths(document, old, name)
    controller = next(c for c in root["components"] if c["type"] == "Tarquel::Kelm::CarController")
    controller.update(changes)
    for axle, drive in zip(controller["_axles"], drives):
        axle["_drive"] = drive
    return document


def main():
    with open(BASE, encoding="utf-8") as f:
        base = json.load(f)
    for folder, file, name, changes, drives in VARIANTS:
        os.makedirs(os.path.join(HERE, folder), exist_ok=True)
        path = os.path.join(HERE, folder, file + ".template.json")
        with open(path, "w", encoding="utf-8") as out:
            json.dump(make_variant(base, name, changes, drives), out, indent=1)
            out.write("\n")


if __name__ == "__main__":
    main()
