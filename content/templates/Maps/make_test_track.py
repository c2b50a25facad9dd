#!/usr/bin/env python3
"""Writes TestTrack.template.json: the driving scene's map.

Track coordinates, the map root's own frame (the car spawns at its origin facing +Z there; the root
is turned by TRACK_YAW so that the track's +Z is the world's -X, where the cars' noses point):
- "Straight": a 60 m wide asphalt strip from z = -100 to z = 2900 (a straight of 3 km) with edge
  lines, distance boards every 100 m and a barrier at its far end; its first 402 m after the start
  line (z = 20) are the drag strip.
- "Pad": a 200 x 300 m yard to the right of the straight (x = 30 .. 230), level with it, holding
  the crash wall, the ramp, obstacles and a low perimeter wall.
Every surface is a box of the shared cube mesh with a box collider (layer 0); markings are thin
boxes without colliders lying 5 mm above the road.
Run from this folder: python3 make_test_track.py
"""
import json
import os

CUBE = "meshes/cube.obj"
HERE = os.path.dirname(os.path.abspath(__file__))
MATERIALS = "templates/Maps/"
TRACK_YAW = -90


def box(name, position, scale, material, collider=True, rotation=None):
    components = [
        {"type": "MeshFilter", "mesh": CUBE},
        {"type": "MeshRenderer", "materials": [MATERIALS + material + ".material.json"]},
    ]
    if collider:
        components.append({"type": "BoxCollider", "size": [1, 1, 1]})
    else:
        components[1]["castShadows"] = False
    entry = {"name": name, "position": position, "scale": scale, "components": components}
    if rotation:
        entry["rotation"] = rotation
    return entry


def group(name, children, position=(0, 0, 0), rotation=None):
    entry = {"name": name, "position": list(position), "children": children}
    if rotation:
        entry["rotation"] = rotation
    return entry


def straight():
    length, width, start = 3000.0, 60.0, -100.0
    centre = start + length / 2
    children = [box("Road", [0, -0.5, centre], [width, 1, length], "asphalt"),
                box("EndWall", [0, 0.75, start + length - 1], [width, 1.5, 1], "barrier")]
    for side, x in (("Left", -width / 2 + 1), ("Right", width / 2 - 1)):
        children.append(box("EdgeLine" + side, [x, 0.005, centre], [0.25, 0.01, length], "line", collider=False))
    for metres in range(100, 2901, 100):
        children.append(box("Board%d" % metres, [-width / 2 - 2, 1.0, float(metres)], [0.2, 2.0, 1.2],
                            "board", collider=False))
    return group("Straight", children)


def drag_strip():
    start, length = 20.0, 402.0
    return group("DragStrip", [
        box("Lane", [0, 0.003, start + length / 2], [16, 0.01, length], "lane", collider=False),
        box("StartLine", [0, 0.006, start], [16, 0.01, 0.5], "line", collider=False),
        box("FinishLine", [0, 0.006, start + length], [16, 0.01, 0.5], "line", collider=False),
    ])


def pad():
    x0, x1, z0, z1 = 30.0, 230.0, -100.0, 200.0
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    children = [box("Yard", [cx, -0.5, cz], [x1 - x0, 1, z1 - z0], "yard")]
    # Low perimeter wall on the three sides away from the straight.
    children += [
        box("WallNorth", [cx, 0.75, z1 - 0.5], [x1 - x0, 1.5, 1], "wall"),
        box("WallSouth", [cx, 0.75, z0 + 0.5], [x1 - x0, 1.5, 1], "wall"),
        box("WallEast", [x1 - 0.5, 0.75, cz], [1, 1.5, z1 - z0], "wall"),
    ]
    return group("Pad", children)


def crash_wall():
    # Faces the straight: a car that turns right off the start and drives along +X meets it.
    return group("CrashWall", [box("Wall", [100, 1.5, 10], [2, 3, 140], "barrier")])


def ramp():
    # 12 m long at 15 degrees, rising towards +Z; the low edge meets the ground at z = 60.
    return group("Ramp", [
        box("Deck", [180, 1.31, 66.0], [8, 0.5, 12], "concrete", rotation=[-15, 0, 0]),
        box("Landing", [180, 0.003, 110], [20, 0.01, 60], "lane", collider=False),
    ])


def obstacles():
    children = []
    for i in range(6):
        children.append(box("Block%d" % i, [150 + 6 * i, 0.5, -50], [2, 1, 2], "concrete"))
    for i in range(4):
        children.append(box("Crate%d" % i, [60 + 3 * i, 0.4, 150 - 2 * i], [0.8, 0.8, 0.8], "crate"))
    children.append(box("Pillar", [140, 2, 150], [1.5, 4, 1.5], "barrier"))
    return group("Obstacles", children)


def main():
    parts = [straight(), drag_strip(), pad(), crash_wall(), ramp(), obstacles()]
    document = {"objects": [group("TestTrack", parts, rotation=[0, TRACK_YAW, 0])]}
    path = os.path.join(HERE, "TestTrack.template.json")
    with open(path, "w", encoding="utf-8") as out:
        json.dump(document, out, indent=1)
        out.write("\n")


if __name__ == "__main__":
    main()
