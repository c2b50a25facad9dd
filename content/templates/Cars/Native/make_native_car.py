#!/usr/bin/env python3
"""Writes the soft-body-native car: Base.template.json beside this script, its truss
trusses/nativecar.truss.json (the lattice car's truss with two more node sets), the steering-wheel
mesh meshes/steering-wheel.obj and the car's four sound loops under sounds/ (synthesised here;
nothing is downloaded).

The car is the lattice body of trusses/car.truss.json (front at the low-x end) on four QB_Wheels
hanging on the first nodes of "WheelFL", "WheelFR", "WheelBL" and "WheelBR", driven by a
QB_CarController on the root with all-wheel drive and a five-speed gearbox. A steering wheel rides on
the node of "SteeringWheel", the in-car camera on the node of "DriverEye"; a chase camera and the
in-car camera are cycled by "CameraMode". The wheels and their models live on layer 3, which the
wheels' ground mask and the body's collision pass both leave out (the node triggers live there too).

Why the numbers are what they are. Every push is a velocity change of its node per fixed step
(0.02 s), and the soft-body world weighs every node alike, so a push on one of the 60 nodes moves
the car by a sixtieth of it. A term that feeds back a node velocity times a gain overshoots when
the gain reaches 1 and diverges at 2; the shipped values keep every such gain below 2 over the
whole compression range (0 .. 0.5), checked by tests/game/vehicle/NativeCarContentTest.cpp:
- Vertical: per unit compression c the wheel pushes (springStrength x 0.15 + antiRollForce -
  stabilityForce) and the controller adds -stabilityForce; with the values below that is
  (150 x 0.15 + 10 - 5) - 5 = 22.5 up per unit c, so the car rests at c of about 0.2 (the
  integrator's gravity on 60 nodes is about 17.7 m/s of push per step over four wheels).
  The damper's gain is damping x 0.15 = 0.75.
- Side grip: load factor L = c x clamp(2c, 0.5, 2) reaches 0.5 at c = 0.5, and the boost is 5 below
  2 m/s: 0.5 x lateralFriction x 5 = 1.95 at the worst; 0.1 x 0.78 at rest and speed. Side grip is
  linear in the sliding speed and the controller narrows the lock with speed (to about 0.44 of it
  at 55 km/h, 0.26 at 80), so the lock (42 degrees) sets how hard the car turns at speed: with 28
  it turned 42 degrees in 4 s of full lock from 55 km/h on a little throttle, with 42 it turns 69,
  and the quick double lane change at 80 km/h still ends within 30 degrees of its start heading
  (26; a 45-degree lock turns 73 but ends the lane change at 29). Softer springs (more load per wheel) turn no better and drop the body onto
  the ground at its spawn.
- Rolling grip: L x 1 outside the standstill window; the window's 32-fold gain acts only while
  |v| x longitudinalFriction < 0.01, i.e. below 1e-4 m/s with longitudinalFriction 100.
- Downforce: 0.001 x |v|^2 (the defaults' 2.5 push 680 m/s a step at 20 m/s).
- Brakes: a brake value B pushes B x 0.01 m/s a step against the rolling direction (400: 4; the foot brake works on the front pair).
- Drive: the push is torque x ratio x differentialRatio; the torque grows with the gear
  (1 + 0.44 (g - n)^2), so motorForce is small: about 0.1 x 0.9 x 5.9 x 3.8 = 2.0 m/s a step a
  wheel in first gear. The rolling grip (-vf x L, about 0.1 vf at rest) balances fifth gear's push
  at about 147 km/h (the catalogue's top speed); 80 km/h comes after about 5 s.

Usage: make_native_car.py   (after Lattice/make_lattice_car.py, whose truss it extends)
"""

import json
import math
import os
import random
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import car_components  # noqa: E402
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
ROOT = "NativeCar"
TRUSS_IN = "trusses/car.truss.json"
TRUSS = "trusses/nativecar.truss.json"
STEERING_MESH = "meshes/steering-wheel.obj"
# Near the height it rests at on its wheels (its centre settles about 0.93 m up): set down from
# higher, the body drops onto the ground before the wheels catch it and the landing grades an impact.
SPAWN_POSITION = [0, 0.3, 0]
HALF_LENGTH = 2.25
HALF_WIDTH = 0.9
# Truss nodes (car.truss.json coordinates) that carry the steering wheel and the driver's eye: the
# left inner column of the mid layer, one cell behind the front and at the middle.
STEERING_NODE = [-1.125, 0.7, -0.3]
EYE_NODE = [0.0, 0.7, -0.3]
# The body's frame is built from the centroid, node 0 and node 2 (forward from node 2 towards the
# centroid, up in the plane of the three). With node 2 at the centroid's height and node 0 right
# above it, the frame's up is the car's up: the controller's tilt gate reads that axis, and with the
# lattice car's order (two roof nodes) the frame's up lies almost flat, so the tilt push would drive
# the car on level ground. Node 0 already is the front roof node above this one.
FRAME_BASE_NODE = [-2.25, 0.7, -0.3]
GROUND_LAYERS = [0, 1] + list(range(4, 32))
BODY_LAYER = 9  # the body mesh's object; it carries no collider  # everything but 2 (ignore ray) and 3 (nodes, wheels)

WHEEL = {
    "radius": 0.35,
    "springStrength": 150,
    "damping": 5,
    "longitudinalFriction": 100,
    "lateralFriction": 0.78,
    "groundLayer": GROUND_LAYERS,
    "maxBrakeForce": 400,
    "downforceCoefficient": 0.001,
    "contactSampleCount": 8,
    "antiRollForce": 10,
    "stabilityForce": 5,
    "slipThreshold": 2,
}

CONTROLLER = {
    "motorForce": 0.1,
    "maxRPM": 6500,
    "idleRPM": 850,
    "brakeForce": 1500,
    "steerAngle": 42,
    # Torque factor over rpm / maxRPM: strong low down, a peak at 70 %, falling off to the limiter.
    "torqueCurve": {"keys": [[0, 0.7, 0, 0], [0.4, 0.9, 0, 0], [0.7, 1.0, 0, 0], [1.0, 0.85, 0, 0],
                             [1.1, 0.5, 0, 0]]},
    "rpmDamping": 2.5,
    "minRPM": 800,
    "gearRatios": [-3.5, 0, 4.1, 2.9, 2.0, 1.5, 1.0],
    "neutralIndex": 1,
    "differentialRatio": 3.8,
    "shiftUpRPM": 5800,
    "shiftDownRPM": 3500,
    "automaticTransmission": True,
    "autoShiftDelay": 0.5,
    "steeringWheelAngle": 400,
    "antiRollForce": 5,
    "stabilityForce": 5,
    "maxRollAngle": 45,
    "drive": "AWD",
    # The low loop carries the engine's level; idle and high sit at half of it, so that a crash at
    # speed (high rpm) is heard over the engine (the heavy clip at least doubles the RMS).
    "idleMaxVolume": 0.25,
    "lowRPMMaxVolume": 1.0,
    "highRPMMaxVolume": 0.5,
    "minPitch": 0.8,
    "maxPitch": 1.6,
    "lowRPMThreshold": 0.3,
    "highRPMThreshold": 0.7,
    "currentCamera": 0,
    "steeringWheelParent": "SteeringWheel",
}

SOUNDS = {
    "idle": "sounds/native-engine-idle.wav",
    "low": "sounds/native-engine-low.wav",
    "high": "sounds/native-engine-high.wav",
    "skid": "sounds/native-skid.wav",
}
RATE = 22050

# Windows: the body mesh's second material slot (the lattice body's window submesh). They break
# when a step's average link deformation reaches GLASS_THRESHOLD: resting on its wheels the body
# deviates by about 0.0042, the hard driving checks (full lock, lane change, handbrake and full
# brake at 60-85 km/h) by up to 0.0046, and the 60 km/h wall crash by 0.025.
GLASS_THRESHOLD = 0.01
# The glass burst starts in the cabin (its middle, relative to the car's root).
GLASS_BURST_POSITION = [0.4, 0.8, 0]


ref = car_components.ref


def wheel(name, x, z, side):
    path = f"{ROOT}/{name}"
    return {
        "name": name,
        "layer": 3,
        "position": [x, 0, z],
        # Forward along -x (the front), right along +z, up along +y.
        "rotation": [0, -90, 0],
        "components": [
            {"type": "Norvane::QB_Wheel", "side": side, **WHEEL,
             "softBody": ref(ROOT, "Norvane::QB_SoftBody"),
             "wheelModel": ref(f"{path}/Model", "Transform"),
             "audioSource": ref(path, "AudioSource")},
            {"type": "AudioSource", "clip": SOUNDS["skid"], "loop": True, "playOnAwake": False,
             "spatialBlend": 1, "volume": 0.6},
        ],
        "children": [{
            "name": "Model",
            "layer": 3,
            "components": [
                {"type": "MeshFilter", "mesh": "meshes/lattice-car-wheel.obj"},
                {"type": "MeshRenderer", "materials": ["meshes/lattice-car-tyre.material.json"]},
            ],
        }],
    }


def engine_loop(name, sound):
    return {"name": name, "components": [
        {"type": "AudioSource", "clip": sound, "loop": True, "playOnAwake": False, "spatialBlend": 1,
         "minDistance": 10, "volume": 0}]}


def template():
    wheels = [("WheelFL", -HALF_LENGTH, -HALF_WIDTH, "Left"), ("WheelFR", -HALF_LENGTH, HALF_WIDTH, "Right"),
              ("WheelBL", HALF_LENGTH, -HALF_WIDTH, "Left"), ("WheelBR", HALF_LENGTH, HALF_WIDTH, "Right")]
    controller = {"type": "Norvane::QB_CarController", **CONTROLLER,
                  "wheelNodes": [w[0] for w in wheels],
                  "wheels": [ref(f"{ROOT}/{w[0]}", "Norvane::QB_Wheel") for w in wheels],
                  "idleAudioSource": ref(f"{ROOT}/EngineIdle", "AudioSource"),
                  "lowRPMAudioSource": ref(f"{ROOT}/EngineLow", "AudioSource"),
                  "highRPMAudioSource": ref(f"{ROOT}/EngineHigh", "AudioSource"),
                  "cameras": [ref(f"{ROOT}/ChaseCamera", "Camera"), ref(f"{ROOT}/DriverCamera", "Camera")],
                  "steeringWheel": ref(f"{ROOT}/SteeringWheel", "Transform")}
    root = {
        "name": ROOT,
        "position": SPAWN_POSITION,
        # The body's own layer, which the in-car camera does not draw (it sits inside the body).
        "layer": BODY_LAYER,
        "components": [
            *car_components.body_components(ROOT, TRUSS, "meshes/native-car-paint.material.json"),
            controller,
            # Plays the breaking glass and the impact clips.
            {"type": "AudioSource", "loop": False, "playOnAwake": False, "spatialBlend": 1, "minDistance": 10},
            *car_components.glass_and_impacts(ROOT, GLASS_THRESHOLD, GLASS_BURST_POSITION),
        ],
        "children": [wheel(*w) for w in wheels] + [
            engine_loop("EngineIdle", SOUNDS["idle"]),
            engine_loop("EngineLow", SOUNDS["low"]),
            engine_loop("EngineHigh", SOUNDS["high"]),
            {"name": "SteeringWheel", "position": [-0.45, 0.95, -0.3], "rotation": [0, 0, 25],
             "components": [{"type": "MeshFilter", "mesh": STEERING_MESH},
                            {"type": "MeshRenderer", "materials": ["meshes/steering-wheel.material.json"]}]},
            # The chase camera starts active, drawn beneath the scene's own camera (depth -1), so
            # that a scene keeps its view (the driving scene's orbit camera follows the car the
            # same way); the in-car camera (depth 1) waits, inactive, for "CameraMode" and covers
            # the scene's view while it is chosen.
            {"name": "ChaseCamera", "position": [8, 3, 0], "rotation": [15, 270, 0],
             "components": [{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 2000,
                             "depth": -1},
                            {"type": "Norvane::QB_OrbitalCameraController", "target": ref(ROOT, "Transform"),
                             "distance": 8, "yRotationOffset": 180}]},
            {"name": "DriverCamera", "active": False, "position": [0.25, 1.15, -0.3], "rotation": [8, 270, 0],
             "components": [{"type": "Camera", "enabled": False, "fieldOfView": 70, "nearClipPlane": 0.05,
                             "farClipPlane": 2000, "depth": 1,
                             "cullingMask": [layer for layer in range(32) if layer != BODY_LAYER]},
                            {"type": "Norvane::QB_FpsCameraController", "softBody": ref(ROOT, "Norvane::QB_SoftBody"),
                             "parentNodeSet": "DriverEye"}]},
        ],
    }
    return {"objects": [root]}


def node_index(truss, position):
    for i, p in enumerate(truss["nodePosition"]):
        if all(abs(p[k] - position[k]) < 1e-4 for k in range(3)):
            return i
    raise SystemExit(f"no truss node at {position}")


def write_truss():
    with open(os.path.join(CONTENT, TRUSS_IN), encoding="utf-8") as f:
        truss = json.load(f)
    base = node_index(truss, FRAME_BASE_NODE)
    if base != 2:
        order = list(range(len(truss["nodePosition"])))  # order[new] = old
        order[2], order[base] = order[base], order[2]
        car_components.renumber_nodes(truss, order)
    truss["nodesSet"] = [s for s in truss["nodesSet"] if s["name"] not in ("SteeringWheel", "DriverEye")]
    truss["nodesSet"].append({"name": "SteeringWheel", "indices": [node_index(truss, STEERING_NODE)]})
    truss["nodesSet"].append({"name": "DriverEye", "indices": [node_index(truss, EYE_NODE)]})
    with open(os.path.join(CONTENT, TRUSS), "w", encoding="utf-8") as f:
        json.dump(truss, f, indent=1)
        f.write("\n")


def write_steering_mesh():
    """A rim of radius 0.19 in the local y-z plane (the wheel turns about its local x axis) and two
    spokes across it."""
    vertices, normals, faces = [], [], []
    major, minor, around, tube = 0.19, 0.018, 32, 8
    for i in range(around):
        a = 2 * math.pi * i / around
        for j in range(tube):
            b = 2 * math.pi * j / tube
            n = [math.sin(b), math.cos(b) * math.cos(a), math.cos(b) * math.sin(a)]
            centre = [0, major * math.cos(a), major * math.sin(a)]
            vertices.append([centre[k] + minor * n[k] for k in range(3)])
            normals.append(n)
    for i in range(around):
        for j in range(tube):
            a = i * tube + j + 1
            b = ((i + 1) % around) * tube + j + 1
            c = ((i + 1) % around) * tube + (j + 1) % tube + 1
            d = i * tube + (j + 1) % tube + 1
            faces += [(a, b, c), (a, c, d)]
    # Spokes: flat bars along y and z, 3 cm wide.
    for axis in (1, 2):
        other = 3 - axis
        base = len(vertices)
        for s in (-1, 1):
            for t in (-1, 1):
                p = [0.0, 0.0, 0.0]
                p[axis] = s * major
                p[other] = t * 0.015
                vertices.append(p)
                normals.append([-1.0, 0.0, 0.0])
        faces += [(base + 1, base + 3, base + 4), (base + 1, base + 4, base + 2)]
        faces += [(base + 1, base + 4, base + 3), (base + 1, base + 2, base + 4)]
    with open(os.path.join(CONTENT, STEERING_MESH), "w", encoding="utf-8") as f:
        f.write("# steering wheel of the soft-body-native car (make_native_car.py)\n")
        for v in vertices:
            f.write("v {:.5f} {:.5f} {:.5f}\n".format(*v))
        for n in normals:
            f.write("vn {:.5f} {:.5f} {:.5f}\n".format(*n))
        for a, b, c in faces:
            f.write(f"f {a}//{a} {b}//{b} {c}//{c}\n")


def write_wav(path, samples):
    with wave.open(os.path.join(CONTENT, path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s)) * 32767))) for s in samples))


def engine_samples(fundamental, harmonics, seconds=1.0, rough=0.0, seed=1):
    """A loop of whole periods: firing harmonics of `fundamental` plus a little noise shaped by the
    firing pulse, so that the loop joins without a click."""
    rng = random.Random(seed)
    frames = int(RATE * seconds)
    out = []
    for i in range(frames):
        t = i / RATE
        phase = 2 * math.pi * fundamental * t
        v = sum(a * math.sin(k * phase) for k, a in harmonics)
        pulse = 0.5 + 0.5 * math.cos(phase)
        v += rough * (rng.random() * 2 - 1) * pulse
        out.append(v)
    peak = max(abs(v) for v in out)
    return [0.95 * v / peak for v in out]  # loud: the chase camera hears the loops at about -5 dBFS


def skid_samples(seconds=1.0, seed=7):
    """Noise through a two-pole resonator at 900 Hz with a 4 Hz wobble; the loop's ends are
    cross-faded so that it joins without a click."""
    rng = random.Random(seed)
    frames, fade = int(RATE * seconds), 2000
    w = 2 * math.pi * 900 / RATE
    a1, a2 = 2 * 0.97 * math.cos(w), -0.97 * 0.97
    y1 = y2 = 0.0
    raw = []
    for _ in range(frames + fade):
        y = 0.1 * (rng.random() * 2 - 1) + a1 * y1 + a2 * y2
        y2, y1 = y1, y
        raw.append(y)
    peak = max(abs(v) for v in raw)
    out = []
    for i in range(frames):
        v = raw[i + fade] if i >= fade else raw[i + fade] * (i / fade) + raw[i + frames] * (1 - i / fade)
        out.append(0.5 * v / peak * (0.8 + 0.2 * math.sin(2 * math.pi * 4 * i / RATE)))
    return out


def write_sounds():
    # Fundamentals in whole hertz, so that a one-second loop holds whole periods.
    write_wav(SOUNDS["idle"], engine_samples(28, [(1, 0.6), (2, 0.35), (4, 0.15)], rough=0.15, seed=1))
    write_wav(SOUNDS["low"], engine_samples(55, [(1, 0.5), (2, 0.4), (3, 0.2), (6, 0.1)], rough=0.1, seed=2))
    write_wav(SOUNDS["high"], engine_samples(110, [(1, 0.45), (2, 0.35), (3, 0.25), (5, 0.12)], rough=0.08,
                                             seed=3))
    write_wav(SOUNDS["skid"], skid_samples())


def main():
    write_truss()
    write_steering_mesh()
    write_sounds()
    with open(os.path.join(HERE, "Base.template.json"), "w", encoding="utf-8") as f:
        json.dump(template(), f, indent=1)
        f.write("\n")
    print(f"wrote {TRUSS}, {STEERING_MESH}, the car's sounds and {os.path.join(HERE, 'Base.template.json')}")


if __name__ == "__main__":
    main()
