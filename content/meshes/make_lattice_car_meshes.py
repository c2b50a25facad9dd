#!/usr/bin/env python3
"""Writes the meshes of the drivable lattice car: its body and its wheel.

lattice-car-body.obj: a simple sedan body inside the box of the car's truss (a lower body over the
whole length, a cabin with sloped windscreen and rear window), without wheels: the car's wheels
are separate objects. The windscreen, the rear window and the cabin's sides are the windows: the
second material ("glass", sub-mesh 1) after the paint. Every side is cut into cells of at most CELL metres so that the skinning
(four nearest nodes per vertex) shows the dents. The front is the low-x end of the truss.

lattice-car-wheel.obj: a closed cylinder around the x axis (the axle), centred on the origin, of
the given radius and width, with smooth tyre normals and flat side walls. The wheel object's model
and its mesh collider both use it.

Triangles wind so that cross(b - a, c - a) points outwards.

Usage: make_lattice_car_meshes.py TRUSS.json OUT_DIR [--radius R] [--width W] [--segments N]
"""

import argparse
import json
import math
import os

from obj_builder import ObjBuilder, cross, dot, sub


def body(nodes):
    lo = [min(p[i] for p in nodes) for i in range(3)]
    hi = [max(p[i] for p in nodes) for i in range(3)]
    length, height, width = hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]
    x0, x1, y0, z0, z1 = lo[0], hi[0], lo[1], lo[2], hi[2]
    obj = ObjBuilder("lattice car body, made by content/meshes/make_lattice_car_meshes.py")
    floor = y0 + 0.05 * height
    belt = y0 + 0.58 * height
    roof = y0 + 0.98 * height
    obj.prism([[x0, floor + 0.15 * height], [x0 + 0.04 * length, floor], [x1 - 0.04 * length, floor],
               [x1, floor + 0.15 * height], [x1, belt], [x0, belt]], z0, z1)
    inset = 0.06 * width
    obj.prism([[x0 + 0.30 * length, belt], [x0 + 0.88 * length, belt], [x0 + 0.75 * length, roof],
               [x0 + 0.42 * length, roof]], z0 + inset, z1 - inset,
              edge_materials=["paint", "glass", "paint", "glass"], cap_material="glass")
    return obj


def wheel(radius, width, segments):
    obj = ObjBuilder("lattice car wheel, made by content/meshes/make_lattice_car_meshes.py")
    half = width / 2
    ring = [(radius * math.sin(2 * math.pi * k / segments), -radius * math.cos(2 * math.pi * k / segments))
            for k in range(segments)]
    # Tyre: smooth normals pointing away from the axle.
    left = [obj.vertex([-half, y, z]) for y, z in ring]
    right = [obj.vertex([half, y, z]) for y, z in ring]
    normals = [obj.normal([0.0, y / radius, z / radius]) for y, z in ring]
    for k in range(segments):
        m = (k + 1) % segments
        a, b, c, d = (left[k], normals[k]), (right[k], normals[k]), (right[m], normals[m]), (left[m], normals[m])
        pa, pb, pc = obj.vertices[a[0] - 1], obj.vertices[b[0] - 1], obj.vertices[c[0] - 1]
        outward = [0.0, ring[k][0], ring[k][1]]
        if dot(cross(sub(pb, pa), sub(pc, pa)), outward) < 0:
            obj.face(a, c, b)
            obj.face(a, d, c)
        else:
            obj.face(a, b, c)
            obj.face(a, c, d)
    # Side walls: fans from the hub.
    for x, out in ((-half, [-1, 0, 0]), (half, [1, 0, 0])):
        for k in range(segments):
            m = (k + 1) % segments
            obj.flat_triangle([x, 0.0, 0.0], [x, ring[k][0], ring[k][1]], [x, ring[m][0], ring[m][1]], out)
    return obj


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("truss")
    parser.add_argument("out_dir")
    parser.add_argument("--radius", type=float, default=0.35)
    parser.add_argument("--width", type=float, default=0.25)
    parser.add_argument("--segments", type=int, default=24)
    args = parser.parse_args()
    with open(args.truss, encoding="utf-8") as f:
        nodes = json.load(f)["nodePosition"]
    body(nodes).write(os.path.join(args.out_dir, "lattice-car-body.obj"))
    wheel(args.radius, args.width, args.segments).write(os.path.join(args.out_dir, "lattice-car-wheel.obj"))


if __name__ == "__main__":
    main()
