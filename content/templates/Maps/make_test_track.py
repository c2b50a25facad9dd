#!/usr/bin/env python3
"""Writes TestTrack.template.json: the driving scene's map.

Track coordinates, the map root's own frame (the car spawns at its origin facing +Z there; the root
is turned by TRACK_YAW so that the track's +Z is the world's -X, where the cars' noses point):
- "Straight": a 500 m wide runway from z = -300 to z = 2900 (a straight of 2.9 km ahead of the
  start) with a 60 m lane marked in its middle, distance boards every 100 m, low walls along its
  sides and back and a barrier at its far end; its first 402 m after the start line (z = 20) are
  the drag strip. A car driven straight on drifts off a narrow lane over kilometres; the runway's
  width keeps it on the ground.
- Off the lane near the start: the crash wall to the right (face at x = 44), the ramp and the
  obstacles (blocks, crates, a pillar) to the left.
- The drag-strip timer on the first 402 m (start point z = 20, end point z = 422) with its light
  tree and board; the jump ramp to the right at z = 116, rising towards +x (the world's +z, along
  which the ramp-jump meter measures), with the meter's start line across its lip.
Every surface is a box of the shared cube mesh with a box collider (layer 0); markings are thin
boxes without colliders lying 5 mm above the road.
Run from this folder: python3 make_test_track.py
"""
import json
import math
import os

CUBE = "meshes/cube.obj"
HERE = os.path.dirname(os.path.abspath(__file__))
MATERIALS = "templates/Maps/"
TRACK_YAW = -90
LANE = 60.0  # the marked lane in the middle of the runway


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


WIDTH = 500.0  # the runway: wide enough that a car left to itself stays on it for the whole straight
START_Z, END_Z = -300.0, 2900.0


def straight():
    length = END_Z - START_Z
    centre = (START_Z + END_Z) / 2
    children = [
        box("Road", [0, -0.5, centre], [WIDTH, 1, length], "asphalt"),
        box("EndWall", [0, 0.75, END_Z - 5], [WIDTH, 1.5, 1], "barrier"),
        box("WallLeft", [-WIDTH / 2 + 0.5, 0.75, centre], [1, 1.5, length], "wall"),
        box("WallRight", [WIDTH / 2 - 0.5, 0.75, centre], [1, 1.5, length], "wall"),
        box("WallBack", [0, 0.75, START_Z + 0.5], [WIDTH, 1.5, 1], "wall"),
    ]
    for side, x in (("Left", -LANE / 2), ("Right", LANE / 2)):
        children.append(box("EdgeLine" + side, [x, 0.005, centre], [0.25, 0.01, length], "line", collider=False))
    for metres in range(100, int(END_Z) + 1, 100):
        children.append(box("Board%d" % metres, [-LANE / 2 - 2, 1.0, float(metres)], [0.2, 2.0, 1.2],
                            "board", collider=False))
    return group("Straight", children)


def point(name, position):
    return {"name": name, "position": position}


def world_text(name, position, text, size):
    return {"name": name, "position": position, "components": [
        {"type": "Text", "text": text, "fontSize": size, "alignment": "MiddleCenter", "color": [1, 1, 1, 1]}]}


DRAG = "TestTrack/DragStrip/"


def drag_strip():
    # The timer's zones are centred on the start line (z = 20) and the finish line (z = 422), half a
    # metre up, about where the car's root rides. The light tree stands right of the start line,
    # facing the car; the board (a world text on a dark panel) stands left of it.
    start, length = 20.0, 402.0
    tables = [box("Light%d" % i, [9.5, 2.8 - 0.8 * i, start + 1], [1.2, 0.6, 0.3], "gray", collider=False)
              for i in range(3)]
    timer = {"name": "Timer", "components": [{
        "type": "DraGTable",
        "dragStartPoint": {"object": DRAG + "StartPoint", "component": "Transform"},
        "dragEndPoint": {"object": DRAG + "EndPoint", "component": "Transform"},
        "gray": MATERIALS + "gray.material.json",
        "yellow": MATERIALS + "yellow.material.json",
        "green": MATERIALS + "green.material.json",
        "tables": [{"object": DRAG + "Tree/Light%d" % i, "component": "MeshRenderer"} for i in range(3)],
        "bestTimeText": {"object": DRAG + "Board/Text", "component": "Text"},
    }]}
    board = group("Board", [box("Panel", [0, 0, 0.3], [7, 2.4, 0.2], "barrier", collider=False),
                            world_text("Text", [0, 0, 0], "", 45)], position=(-11, 3.2, start + 8))
    return group("DragStrip", [
        box("Lane", [0, 0.003, start + length / 2], [16, 0.01, length], "lane", collider=False),
        box("StartLine", [0, 0.006, start], [16, 0.01, 0.5], "line", collider=False),
        box("FinishLine", [0, 0.006, start + length], [16, 0.01, 0.5], "line", collider=False),
        point("StartPoint", [0, 0.5, start]),
        point("EndPoint", [0, 0.5, start + length]),
        group("Tree", [box("Post", [9.5, 1.6, start + 1.2], [0.2, 3.2, 0.2], "barrier", collider=False)] + tables),
        board,
        timer,
    ])


JUMP = "TestTrack/Jump/"
JUMP_Z = 112.0   # the approach: right off the straight after a stop at z = 108 (the jump run's path)
JUMP_X = 45.0    # foot of the deck
# The deck rises towards +x (the world's +z, which the meter measures) in segments of growing slope,
# so that the suspension is loaded gradually: a single steep face compresses the springs so hard that
# their rebound on the deck breaks wheels off.
DECK_SEGMENTS = [(5.0, 3.0), (5.0, 6.0), (5.0, 9.0), (5.0, 12.0)]  # (length, degrees)


def jump():
    # The ramp-jump meter's ramp: its start line lies across the deck's lip, the landing strip
    # beyond it, and the meter's label is a world text above the landing strip (the meter sits on
    # an object of its own, so hiding the label never stops the meter's checks).
    segments, x, height = [], JUMP_X, 0.0
    for i, (length, degrees) in enumerate(DECK_SEGMENTS):
        angle = math.radians(degrees)
        # The segment's top face runs from (x, height) to its far end; the box hangs below it.
        cx = x + length / 2 * math.cos(angle) + 0.25 * math.sin(angle)
        cy = height + length / 2 * math.sin(angle) - 0.25 * math.cos(angle)
        segments.append(box("Deck%d" % i, [cx, cy, JUMP_Z], [length, 0.5, 24], "concrete", rotation=[0, 0, degrees]))
        x += length * math.cos(angle)
        height += length * math.sin(angle)
    lip = x
    meter = {"name": "Meter", "components": [{
        "type": "TrampScore",
        "scoreText": {"object": JUMP + "Label", "component": "Text"},
        "startTrasmpline": {"object": JUMP + "StartLine", "component": "Transform"},
    }]}
    return group("Jump", segments + [
        box("LipLine", [lip, height + 0.01, JUMP_Z], [0.3, 0.02, 24], "line", collider=False),
        point("StartLine", [lip, 0, JUMP_Z]),
        box("Landing", [lip + 40, 0.003, JUMP_Z], [80, 0.01, 30], "lane", collider=False),
        world_text("Label", [lip + 12, 5, JUMP_Z], "", 150),
        meter,
    ])


def crash_wall():
    # To the right of the start: a car that turns right off the start line and drives along +x
    # meets its face at x = 44.
    return group("CrashWall", [box("Wall", [45, 1.5, 10], [2, 3, 80], "barrier")])


def ramp():
    # To the left of the start: 12 m long at 15 degrees, rising towards +z from z = 0.
    return group("Ramp", [
        box("Deck", [-120, 1.31, 6.0], [8, 0.5, 12], "concrete", rotation=[-15, 0, 0]),
        box("Landing", [-120, 0.003, 50], [20, 0.01, 60], "lane", collider=False),
    ])


def obstacles():
    children = []
    for i in range(6):
        children.append(box("Block%d" % i, [-60 - 6 * i, 0.5, -100], [2, 1, 2], "concrete"))
    for i in range(4):
        children.append(box("Crate%d" % i, [-80 - 3 * i, 0.4, 60 + 2 * i], [0.8, 0.8, 0.8], "crate"))
    children.append(box("Pillar", [-150, 2, -50], [1.5, 4, 1.5], "barrier"))
    return group("Obstacles", children)


def main():
    parts = [straight(), drag_strip(), crash_wall(), ramp(), jump(), obstacles()]
    track = group("TestTrack", parts, rotation=[0, TRACK_YAW, 0])
    # Static scenery: the baked sun draws its shadows once (children inherit the flag).
    document = {"objects": [{"name": track.pop("name"), "static": True, **track}]}
    path = os.path.join(HERE, "TestTrack.template.json")
    with open(path, "w", encoding="utf-8") as out:
        json.dump(document, out, indent=1)
        out.write("\n")


if __name__ == "__main__":
    main()
