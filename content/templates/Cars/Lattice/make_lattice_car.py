#!/usr/bin/env python3
"""Writes Base.template.json, the drivable lattice car, with the values it is tuned with.

The car is the soft body of trusses/car.truss.json (a Sedan lattice; its front is the low-x end)
on four suspension wheels hanging on the first nodes of the node sets "WheelFL", "WheelFR",
"WheelBL" and "WheelBR" (the bottom corners of the lattice), a front axle that steers and a rear
axle that is driven and takes the handbrake, both with anti-roll bars, the drivetrain, the player
control, the slope helper, the engine sound, the windows that break (QB_Glass) and the impact
sounds (QB_CollisionSound) on the root; the engine's audio source also plays the breaking and
impact sounds.

Why the numbers are what they are (the soft-body world weighs every node alike, whatever its mass):
- A wheel's push of load / 2000 x fixed step per step is a velocity change of load / 2000 on its
  node, and the integrator adds 1.5 x 9.81 m/s^2 to every node, so holding up N nodes takes a total
  load of N x 14.715 x 0.02 x 2000 (about 26.5 kN a wheel for 180 nodes). Springs, dampers, brakes
  and motor are sized for that load, not for the truss's kilograms.
- The wheels read half their node's velocity and roll at half the road speed (the wheel's own
  convention); the drive wheel radius is therefore about twice the wheel radius, so that the
  motor's limit falls at the true top speed and reverse engages below a true 2 km/h. It is 0.67 m,
  a little under twice 0.35 m: the driven tyres slip a few per cent at top speed, and with 0.7 m
  the cars topped out 4-5 % below their limit (the catalogue's top speed).
- The tyre torque's spin change is clamped (`_clampFrictionTorque`): with these loads the unclamped
  spin integration of a wheel of modest inertia overshoots.
- The wheels' layer mask leaves out layer 2 and layer 3 (the node triggers, the wheel objects and
  their models all live on layer 3).

How it drives (checked for every catalogue car by tests/scenes/suites/handling.cmake):
- Road tyres: the magic-formula curve peaks at TYRE_PEAK = 1.0 times the wheel's load (it was 1.5,
  a racing slick: 2 g stops and a tall lattice body that rolled over in any hard turn).
- The steering share a held key gives falls with speed (STEER_CURVE): full lock up to walking
  pace, a quarter at 60 km/h, a sixth at 80, a tenth at 120, so that full lock at 60 km/h asks
  about 0.8 g of the tyres and the body stays upright (it rolled within 2 s before); the input
  follows the key over STEER_TIME = 0.25 s, so a quick left-right change stays smooth. The
  maximum steer angle stays 30 degrees (the turning circle at parking speed).
- Brakes: the wheel's load convention (every node held up at 1.5 g) makes the tyre limit about 1.5 g
  of deceleration; 170 N m of brake torque stops the Sedan from 80 km/h in 26 m (1.0 g) without
  reaching it, so the wheels keep turning and the car straight.
- Springs, dampers and anti-roll bars keep their values (75 kN/m, 2000/2500 N s/m, 5000/4000): on
  road tyres the body leans at most 6 degrees in the lane change.
- Node masses (LAYER_MASS): 1000 kg, floor nodes heaviest; they set the impact strengths only.
- The truss (stiffness 25 x 2, damping 25) is unchanged: k x dt = 1 and (k + damping) x dt = 1.5
  keep the link solver stable at the 0.02 s step.
- Wheels break off when their suspension extends by 5 cm in one step: the wall crash does that,
  the manoeuvres do not.

Sound: the root's audio source plays the engine and the breaking and impact clips. Its
minDistance of 10 m keeps the chase camera (8 m behind) at full level, so that the wall crash peaks
at -4 dBFS; the engine's volume of 0.5 keeps it at a third to half of the heavy impact clip's RMS,
so the crash stands out over it (tests/scenes/suites/glass.cmake).

The truss is the generator's Sedan lattice, finished here in two ways (content, not the
generator's job):
- Every cell face gets its second diagonal. The generator braces each face with one diagonal, all
  the same way round, so the lattice is not mirror-symmetric: under the wheels' drive pushes it
  shears into a twist that loads one diagonal pair of wheels and steers the car. Crossed diagonals
  make it symmetric front to back and side to side.
- Nodes 0 and 2 are swapped with two roof nodes at the front. The body's frame (and with it every
  node transform the wheels hang on) is built from nodes 0 and 2; in the generator's order node 0
  is the front-left wheel's own node, whose pushes would shake every wheel's axes.

Usage: make_lattice_car.py LATTICE.json   (the generator's output; writes trusses/car.truss.json
       and Base.template.json under the content folder)
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import car_components  # noqa: E402

ROOT = "LatticeCar"
TRUSS = "trusses/car.truss.json"
# Bottom corners of the lattice (truss coordinates), where the wheel node sets start.
HALF_LENGTH = 2.25
HALF_WIDTH = 0.9

WHEEL = {
    "_collisionType": "Ray",
    "_layerMask": [0, 1] + list(range(4, 32)),
    "_queryTriggerInteraction": "Ignore",
    "_slipMethod": "Normal",
    "_tireModel": "Original",
    "_radius": 0.35,
    "_inertia": 1.5,
    "_minDenominator": 10,
    "_clampFrictionTorque": True,
    "_width": 0.25,
    "_cylinderResolution": 16,
    "_suspensionSpring": 75000,
    "_suspensionBump": 2000,
    "_suspensionRebound": 2500,
    "_suspensionTravel": 0.25,
    "_camberAngle": 0,
    "_toeAngle": 0,
    "_enableFrictionCircle": True,
    "_rollingResistanceCoef": 0.015,
    "_groundOffset": 0,
    # A road tyre: the force peaks at TYRE_PEAK times the load (the curve's shape kept).
    "_originalMagicFormulaModel": {"_magicFormula": {"_b": 10, "_c": 1.9, "_d": None, "_e": 0.97}},
}
TYRE_PEAK = 1.0

# The player control: the steering share a full keyboard press gives at each speed (km/h), so that
# a held key cannot ask more of the tyres than they give at speed; the steer input follows the key
# over STEER_TIME seconds.
STEER_CURVE = [(0, 1.0), (20, 0.7), (40, 0.4), (60, 0.25), (80, 0.17), (120, 0.1)]
STEER_TIME = 0.25

CONTROLLER = {
    "_maxSteerAngle": 30,
    "_maxForwardSpeedKPH": 108,
    "_maxBackwardSpeedKPH": 40,
    "_maxMotorTorque": 1000,
    "_maxMotorFrictionTorque": 100,
    "_motorInertia": 0.2,
    "_finalGearRatio": 8,
    "_driveWheelRadius": 0.67,
    "_maxBrakeTorque": 170,
    "_handbrakeTorque": 10000,
    "_counterStreet": 0,
}
ANTI_ROLL_FRONT = 5000
ANTI_ROLL_REAR = 4000

# Windows: the body mesh's second material slot. They break when a step's average link deformation
# reaches GLASS_THRESHOLD: resting on its wheels the body deviates by about 0.004, hard driving
# (full lock, the handbrake at 80 km/h) by up to 0.006, and the 60 km/h wall crash by 0.028.
GLASS_THRESHOLD = 0.015
# The glass burst starts in the cabin (truss coordinates at spawn: the cabin's middle).
GLASS_BURST_POSITION = [0.4, 1.1, 0]


def curve_keys(points):
    """Keys [t, v, in, out] of a curve through `points` with straight segments between them."""
    keys = []
    for i, (t, v) in enumerate(points):
        before = (v - points[i - 1][1]) / (t - points[i - 1][0]) if i > 0 else 0.0
        after = (points[i + 1][1] - v) / (points[i + 1][0] - t) if i + 1 < len(points) else 0.0
        keys.append([t, v, before if i > 0 else after, after if i + 1 < len(points) else before])
    return keys


ref = car_components.ref


def wheel(name, x, z):
    path = f"{ROOT}/{name}"
    wheel_values = json.loads(json.dumps(WHEEL))
    wheel_values["_originalMagicFormulaModel"]["_magicFormula"]["_d"] = TYRE_PEAK
    torvix = {"type": "Tarquel::Kelm::Torvix", **wheel_values,
              "_model": ref(f"{path}/Model", "Transform"),
              "softBody": ref(ROOT, "Norvane::QB_SoftBody"),
              "parentNodeSet": name}
    return {
        "name": name,
        "layer": 3,
        "position": [x, 0, z],
        # Forward along -x (the front), right along +z, up along +y.
        "rotation": [0, -90, 0],
        "components": [torvix],
        "children": [{
            "name": "Model",
            "layer": 3,
            "components": [
                {"type": "MeshFilter", "mesh": "meshes/lattice-car-wheel.obj"},
                {"type": "MeshRenderer", "materials": ["meshes/lattice-car-tyre.material.json"]},
                {"type": "MeshCollider", "sharedMesh": "meshes/lattice-car-wheel.obj", "convex": True,
                 "isTrigger": True},
            ],
        }],
    }


def axle(left, right, steer, drive, handbrake, stiffness):
    return {"_leftWheel": ref(f"{ROOT}/{left}", "Tarquel::Kelm::Torvix"),
            "_rightWheel": ref(f"{ROOT}/{right}", "Tarquel::Kelm::Torvix"),
            "_steer": steer, "_drive": drive, "_handbrake": handbrake, "_antiRollBarStiffness": stiffness}


def friction_circle(wheel_name):
    """The friction-circle display of one wheel, on a screen canvas of its own under the car (the
    scene cannot reference a wheel of a car it spawns): a box at the left edge with the grip
    circle, the force point and the slip ratio and angle."""
    path = f"{ROOT}/FrictionCircle/Display"

    def rect(anchor, position, size):
        return {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor, "anchoredPosition": position,
                "sizeDelta": size, "pivot": [0.5, 0.5]}

    def label(name, position, alignment):
        return {"name": name, "components": [
            rect([0.5, 0], position, [110, 22]),
            {"type": "Text", "text": "", "fontSize": 14, "alignment": alignment, "color": [1, 1, 1, 1],
             "richText": True}]}

    display = {
        "name": "Display",
        "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [80, -250],
             "sizeDelta": [120, 120], "pivot": [0.5, 0.5]},
            {"type": "Image", "color": [0, 0, 0, 0.35], "raycastTarget": False},
            {"type": "Tarquel::Kelm::UI::FrictionCircle",
             "_torvix": ref(f"{ROOT}/{wheel_name}", "Tarquel::Kelm::Torvix"),
             "_forceCircle": ref(f"{path}/Circle", "RectTransform"),
             "_forcePoint": ref(f"{path}/Point", "RectTransform"),
             "_slipRatioText": ref(f"{path}/SlipRatio", "Text"),
             "_slipAngleText": ref(f"{path}/SlipAngle", "Text"),
             "_standardForce": 20000},
        ],
        "children": [
            {"name": "Circle", "components": [rect([0.5, 0.5], [0, 0], [120, 120]),
                                              {"type": "Image", "color": [0.3, 0.8, 0.4, 0.35],
                                               "raycastTarget": False}]},
            {"name": "Point", "components": [rect([0.5, 0.5], [0, 0], [8, 8]),
                                             {"type": "Image", "color": [1, 0.9, 0.2, 1], "raycastTarget": False}]},
            label("SlipRatio", [-28, -14], "MiddleLeft"),
            label("SlipAngle", [28, -14], "MiddleRight"),
        ],
    }
    return {"name": "FrictionCircle", "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}],
            "children": [display]}


def template():
    root = {
        "name": ROOT,
        "components": [
            *car_components.body_components(ROOT, TRUSS, "meshes/lattice-car-paint.material.json"),
            {"type": "Tarquel::Kelm::CarController", **CONTROLLER,
             "_axles": [axle("WheelFL", "WheelFR", True, False, False, ANTI_ROLL_FRONT),
                        axle("WheelBL", "WheelBR", False, True, True, ANTI_ROLL_REAR)],
             "EngineSound": ref(ROOT, "Tarquel::Kelm::EngineSoundSynth"),
             "IndexMaterialsCarColor": [0]},
            {"type": "Tarquel::Kelm::PlayerCarControl", "_steerTime": STEER_TIME,
             "steerCurve": {"keys": curve_keys(STEER_CURVE)}},
            {"type": "Tarquel::Kelm::StopSlidingDownSlope"},
            {"type": "AudioSource", "loop": True, "playOnAwake": False, "spatialBlend": 1, "minDistance": 10},
            {"type": "Tarquel::Kelm::EngineSoundSynth", "cylinders": 4, "redlineRPM": 6500, "volume": 1.0,
             "fullVolumeSpeedKPH": 100},
            *car_components.glass_and_impacts(ROOT, GLASS_THRESHOLD, GLASS_BURST_POSITION),
        ],
        "children": [wheel("WheelFL", -HALF_LENGTH, -HALF_WIDTH), wheel("WheelFR", -HALF_LENGTH, HALF_WIDTH),
                     wheel("WheelBL", HALF_LENGTH, -HALF_WIDTH), wheel("WheelBR", HALF_LENGTH, HALF_WIDTH),
                     friction_circle("WheelFL")],
    }
    return {"objects": [root]}


# Node masses by layer (kg; floor, middle, roof): 1000 kg in all, the floor heaviest. The soft-body
# step moves every node alike whatever its mass, so the masses set the strength of the body's
# impacts (and with it the impact sounds' grades), not its handling.
LAYER_MASS = (22.0, 16.0, 12.0)


def finish_truss(truss):
    """Crossed face diagonals, layer masses, then the roof nodes swapped into indices 0 and 2 (see
    above)."""
    heights = sorted({round(p[1], 4) for p in truss["nodePosition"]})
    for i, p in enumerate(truss["nodePosition"]):
        layer = heights.index(round(p[1], 4))
        truss["nodeMass"][i] = LAYER_MASS[min(layer, len(LAYER_MASS) - 1)]
    positions = [tuple(round(c, 4) for c in p) for p in truss["nodePosition"]]
    index = {p: i for i, p in enumerate(positions)}
    pairs = truss["linkNodes"]
    links = {frozenset(pairs[i:i + 2]) for i in range(0, len(pairs), 2)}

    def mirrored(link, axis):
        out = []
        for node in link:
            p = list(positions[node])
            p[axis] = round(-p[axis], 4)
            out.append(index.get(tuple(p)))
        return None if None in out else frozenset(out)

    for axis in (2, 0):  # side to side, then front to back
        for link in sorted(links, key=sorted):
            m = mirrored(link, axis)
            if m is None or m in links:
                continue
            links.add(m)
            a, b = sorted(m)
            truss["linkNodes"] += [a, b]
            truss["linkLength"].append(math.dist(truss["nodePosition"][a], truss["nodePosition"][b]))
            for key in ("linkStiffness", "linkDamping", "linkElastic", "linkBreaking", "linkStretching",
                        "linkFlags"):
                truss[key].append(truss[key][0])

    x0 = min(p[0] for p in positions)
    top = max(p[1] for p in positions)
    roof_front = sorted((p[2], i) for i, p in enumerate(positions) if p[0] == x0 and p[1] == top)
    inner = [i for _, i in roof_front[1:-1]] or [i for _, i in roof_front]
    order = list(range(len(positions)))  # order[new] = old
    for new, old in ((0, inner[0]), (2, inner[-1])):
        a, b = order.index(new), order.index(old)
        order[a], order[b] = order[b], order[a]
    return car_components.renumber_nodes(truss, order)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    content = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
    with open(sys.argv[1], encoding="utf-8") as f:
        truss = finish_truss(json.load(f))
    truss_path = os.path.join(content, TRUSS)
    with open(truss_path, "w", encoding="utf-8") as f:
        json.dump(truss, f, indent=1)
        f.write("\n")
    print(f"wrote {truss_path}: {len(truss['nodePosition'])} nodes, {len(truss['linkNodes']) // 2} links")
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "Base.template.json")
    with open(out, "w", encoding="utf-8") as f:
        json.dump(template(), f, indent=1)
        f.write("\n")
    print(f"wrote {out}")


if __name__ == "__main__":
    main()
