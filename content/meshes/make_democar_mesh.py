#!/usr/bin/env python3
"""Writes the demo car's body mesh (democar.obj) from the size of its truss.

The mesh is a simple sedan inside the lattice's box: a lower body over the whole length, a cabin
with sloped windscreen and rear window, and four wheels. Every side is cut into cells of at most
CELL metres so that the skinning (four nearest nodes per vertex) shows the dents; sides keep their
own vertices so that the recalculated normals stay flat. Triangles wind so that
cross(b - a, c - a) points out of the body, like the truss faces.

Usage: make_democar_mesh.py TRUSS.json OUT.obj
"""

import json
import math
import sys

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
    def __init__(self):
        self.vertices = []
        self.normals = []
        self.faces = []  # (v, v, v, n)

    def quad(self, p00, p10, p11, p01, outward):
        """A four-corner patch (p00 -> p10 along u, p00 -> p01 along v), cut into cells."""
        nu = max(1, math.ceil(math.dist(p00, p10) / CELL))
        nv = max(1, math.ceil(math.dist(p00, p01) / CELL))
        normal = normalise(cross(sub(p10, p00), sub(p01, p00)))
        if dot(normal, outward) < 0:
            normal = [-c for c in normal]
        self.normals.append(normal)
        n = len(self.normals)
        base = len(self.vertices)
        for j in range(nv + 1):
            a = lerp(p00, p01, j / nv)
            b = lerp(p10, p11, j / nv)
            for i in range(nu + 1):
                self.vertices.append(lerp(a, b, i / nu))

        def index(i, j):
            return base + j * (nu + 1) + i + 1  # OBJ counts from 1

        for j in range(nv):
            for i in range(nu):
                a, b, c, d = index(i, j), index(i + 1, j), index(i + 1, j + 1), index(i, j + 1)
                for tri in ((a, b, c), (a, c, d)):
                    pa, pb, pc = (self.vertices[k - 1] for k in tri)
                    if dot(cross(sub(pb, pa), sub(pc, pa)), normal) < 0:
                        tri = (tri[0], tri[2], tri[1])
                    self.faces.append((*tri, n))

    def prism(self, outline, z0, z1):
        """A closed prism: `outline` is a convex polygon in the x-y plane, extruded from z0 to z1."""
        centre = [sum(p[0] for p in outline) / len(outline), sum(p[1] for p in outline) / len(outline)]
        for k in range(len(outline)):
            p, q = outline[k], outline[(k + 1) % len(outline)]
            mid = [(p[0] + q[0]) / 2 - centre[0], (p[1] + q[1]) / 2 - centre[1], 0.0]
            self.quad([p[0], p[1], z0], [q[0], q[1], z0], [q[0], q[1], z1], [p[0], p[1], z1], mid)
        # The two caps: a fan of triangles from the centre, each cut into strips.
        for z, out in ((z0, [0, 0, -1]), (z1, [0, 0, 1])):
            c = [centre[0], centre[1], z]
            for k in range(len(outline)):
                p, q = outline[k], outline[(k + 1) % len(outline)]
                self.fan_triangle(c, [p[0], p[1], z], [q[0], q[1], z], out)

    def fan_triangle(self, c, p, q, outward):
        """Triangle (c, p, q) cut into strips parallel to p-q; the strip at c is one triangle."""
        steps = max(1, math.ceil(max(math.dist(c, p), math.dist(c, q)) / CELL))
        rings = [(lerp(c, p, k / steps), lerp(c, q, k / steps)) for k in range(steps + 1)]
        self.triangle(c, rings[1][0], rings[1][1], outward)
        for k in range(1, steps):
            (a, b), (d, e) = rings[k], rings[k + 1]
            self.quad(a, b, e, d, outward)

    def triangle(self, a, b, c, outward):
        normal = normalise(cross(sub(b, a), sub(c, a)))
        if dot(normal, outward) < 0:
            normal = [-x for x in normal]
            b, c = c, b
        self.normals.append(normal)
        base = len(self.vertices)
        self.vertices += [a, b, c]
        self.faces.append((base + 1, base + 2, base + 3, len(self.normals)))

    def write(self, path):
        with open(path, "w", encoding="ascii") as f:
            f.write("# demo car body, made by content/meshes/make_democar_mesh.py from the truss size\n")
            for v in self.vertices:
                f.write("v {:.4f} {:.4f} {:.4f}\n".format(*v))
            for n in self.normals:
                f.write("vn {:.5f} {:.5f} {:.5f}\n".format(*n))
            for a, b, c, n in self.faces:
                f.write(f"f {a}//{n} {b}//{n} {c}//{n}\n")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        nodes = json.load(f)["nodePosition"]
    lo = [min(p[i] for p in nodes) for i in range(3)]
    hi = [max(p[i] for p in nodes) for i in range(3)]
    length, height, width = hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]
    x0, x1 = lo[0], hi[0]  # the front (low x, the "BodyFront" node set) to the back
    y0 = lo[1]
    z0, z1 = lo[2], hi[2]

    obj = Obj()
    sill = y0 + 0.12 * height
    belt = y0 + 0.58 * height
    roof = y0 + 0.98 * height
    # Lower body: a box with a slightly raked nose and tail.
    obj.prism([[x0, sill + 0.1 * height], [x0 + 0.04 * length, sill], [x1 - 0.04 * length, sill],
               [x1, sill + 0.1 * height], [x1, belt], [x0, belt]], z0, z1)
    # Cabin: windscreen from 30 % of the length, roof from 42 % to 75 %, rear window to 88 %.
    inset = 0.06 * width
    obj.prism([[x0 + 0.30 * length, belt], [x0 + 0.88 * length, belt], [x0 + 0.75 * length, roof],
               [x0 + 0.42 * length, roof]], z0 + inset, z1 - inset)
    # Wheels: octagonal discs under the body at 20 % and 80 % of the length.
    radius = 0.24 * height
    tyre = 0.14 * width
    for fx in (0.2, 0.8):
        cx, cy = x0 + fx * length, y0 + radius
        ring = [[cx + radius * math.cos(2 * math.pi * k / 8), cy + radius * math.sin(2 * math.pi * k / 8)]
                for k in range(8)]
        obj.prism(ring, z0, z0 + tyre)
        obj.prism(ring, z1 - tyre, z1)
    obj.write(sys.argv[2])
    print(f"{sys.argv[2]}: {len(obj.vertices)} vertices, {len(obj.faces)} triangles")


if __name__ == "__main__":
    main()
