#!/usr/bin/env python3
"""Writes the meshes of the drivable lattice car: its body and its wheel.

lattice-car-body.obj: a simple sedan body inside the box of the car's truss (a lower body over the
whole length, a cabin with sloped windscreen and rear window), without wheels: the car's wheels
are separate objects. Every side is cut into cells of at most CELL metres so that the skinning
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

CELL = 0.15


def lerp(a, b, t):
    return [a[i] + (b[i] - a[i]) * t for i in range(3)]


def sub(a, b):
    return [a[i] - b[i] for i in range(3)]


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def dot(a, b):
    return sum(a[i] * b[i] for i in range(3))


def normalise(v):
    length = math.sqrt(dot(v, v))
    return [c / length for c in v]


class Obj:
    def __init__(self, title):
        self.title = title
        self.vertices = []
        self.normals = []
        self.faces = []  # ((v, n), (v, n), (v, n)), 1-based

    def vertex(self, p):
        self.vertices.append(p)
        return len(self.vertices)

    def normal(self, n):
        self.normals.append(n)
        return len(self.normals)

    def face(self, a, b, c):
        self.faces.append((a, b, c))

    def flat_triangle(self, a, b, c, outward):
        n = normalise(cross(sub(b, a), sub(c, a)))
        if dot(n, outward) < 0:
            b, c = c, b
            n = [-x for x in n]
        k = self.normal(n)
        self.face((self.vertex(a), k), (self.vertex(b), k), (self.vertex(c), k))

    def quad(self, p00, p10, p11, p01, outward):
        """A flat four-corner patch cut into cells of at most CELL metres."""
        nu = max(1, math.ceil(max(math.dist(p00, p10), math.dist(p01, p11)) / CELL))
        nv = max(1, math.ceil(max(math.dist(p00, p01), math.dist(p10, p11)) / CELL))
        n = normalise(cross(sub(p10, p00), sub(p01, p00)))
        if dot(n, outward) < 0:
            n = [-c for c in n]
        k = self.normal(n)
        grid = []
        for j in range(nv + 1):
            a = lerp(p00, p01, j / nv)
            b = lerp(p10, p11, j / nv)
            grid.append([self.vertex(lerp(a, b, i / nu)) for i in range(nu + 1)])
        for j in range(nv):
            for i in range(nu):
                for tri in ((grid[j][i], grid[j][i + 1], grid[j + 1][i + 1]),
                            (grid[j][i], grid[j + 1][i + 1], grid[j + 1][i])):
                    pa, pb, pc = (self.vertices[v - 1] for v in tri)
                    if dot(cross(sub(pb, pa), sub(pc, pa)), n) < 0:
                        tri = (tri[0], tri[2], tri[1])
                    self.face(*((v, k) for v in tri))

    def prism(self, outline, z0, z1):
        """A closed prism over a convex outline in the x-y plane, from z0 to z1."""
        cx = sum(p[0] for p in outline) / len(outline)
        cy = sum(p[1] for p in outline) / len(outline)
        for k in range(len(outline)):
            p, q = outline[k], outline[(k + 1) % len(outline)]
            mid = [(p[0] + q[0]) / 2 - cx, (p[1] + q[1]) / 2 - cy, 0.0]
            self.quad([p[0], p[1], z0], [q[0], q[1], z0], [q[0], q[1], z1], [p[0], p[1], z1], mid)
        for z, out in ((z0, [0, 0, -1]), (z1, [0, 0, 1])):
            c = [cx, cy, z]
            for k in range(len(outline)):
                p, q = outline[k], outline[(k + 1) % len(outline)]
                p3, q3 = [p[0], p[1], z], [q[0], q[1], z]
                steps = max(1, math.ceil(max(math.dist(c, p3), math.dist(c, q3)) / CELL))
                rings = [(lerp(c, p3, s / steps), lerp(c, q3, s / steps)) for s in range(steps + 1)]
                self.flat_triangle(c, rings[1][0], rings[1][1], out)
                for s in range(1, steps):
                    (a, b), (d, e) = rings[s], rings[s + 1]
                    self.quad(a, b, e, d, out)

    def write(self, path):
        with open(path, "w", encoding="ascii") as f:
            f.write(f"# {self.title}, made by content/meshes/make_lattice_car_meshes.py\n")
            for v in self.vertices:
                f.write("v {:.4f} {:.4f} {:.4f}\n".format(*v))
            for n in self.normals:
                f.write("vn {:.5f} {:.5f} {:.5f}\n".format(*n))
            for face in self.faces:
                f.write("f " + " ".join(f"{v}//{n}" for v, n in face) + "\n")
        print(f"{path}: {len(self.vertices)} vertices, {len(self.faces)} triangles")


def body(nodes):
    lo = [min(p[i] for p in nodes) for i in range(3)]
    hi = [max(p[i] for p in nodes) for i in range(3)]
    length, height, width = hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]
    x0, x1, y0, z0, z1 = lo[0], hi[0], lo[1], lo[2], hi[2]
    obj = Obj("lattice car body")
    floor = y0 + 0.05 * height
    belt = y0 + 0.58 * height
    roof = y0 + 0.98 * height
    obj.prism([[x0, floor + 0.15 * height], [x0 + 0.04 * length, floor], [x1 - 0.04 * length, floor],
               [x1, floor + 0.15 * height], [x1, belt], [x0, belt]], z0, z1)
    inset = 0.06 * width
    obj.prism([[x0 + 0.30 * length, belt], [x0 + 0.88 * length, belt], [x0 + 0.75 * length, roof],
               [x0 + 0.42 * length, roof]], z0 + inset, z1 - inset)
    return obj


def wheel(radius, width, segments):
    obj = Obj("lattice car wheel")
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
