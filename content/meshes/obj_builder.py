"""Building blocks of the content scripts that write OBJ meshes: small vector helpers and a mesh
builder whose patches are cut into cells of at most CELL metres, so that skinning (four nearest
nodes per vertex) shows dents. Flat patches keep their own vertices and one normal each; triangles
wind so that cross(b - a, c - a) points the way the caller calls outward.

Faces belong to the builder's current `material` (default "paint"). A mesh of several materials is
written as one "usemtl" block per material, in the order the materials were first used, so that
each becomes a sub-mesh drawn with its own material slot (slot 0 for the first)."""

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


class ObjBuilder:
    """Vertices, normals and faces ((vertex, normal) x 3, 1-based) of one OBJ mesh.

    `cells_by_longer_edge`: a patch's cell count along each direction comes from the longer of its
    two opposite edges (else from the edge that starts at its first corner)."""

    def __init__(self, header, cells_by_longer_edge=True):
        self.header = header
        self.cells_by_longer_edge = cells_by_longer_edge
        self.vertices = []
        self.normals = []
        self.faces = []
        self.material = "paint"

    def vertex(self, p):
        self.vertices.append(p)
        return len(self.vertices)

    def normal(self, n):
        self.normals.append(n)
        return len(self.normals)

    def face(self, a, b, c):
        self.faces.append((self.material, (a, b, c)))

    def flat_triangle(self, a, b, c, outward):
        n = normalise(cross(sub(b, a), sub(c, a)))
        if dot(n, outward) < 0:
            b, c = c, b
            n = [-x for x in n]
        k = self.normal(n)
        self.face((self.vertex(a), k), (self.vertex(b), k), (self.vertex(c), k))

    def quad(self, p00, p10, p11, p01, outward):
        """A flat four-corner patch (p00 -> p10 along u, p00 -> p01 along v), cut into cells."""
        if self.cells_by_longer_edge:
            u, v = max(math.dist(p00, p10), math.dist(p01, p11)), max(math.dist(p00, p01), math.dist(p10, p11))
        else:
            u, v = math.dist(p00, p10), math.dist(p00, p01)
        nu = max(1, math.ceil(u / CELL))
        nv = max(1, math.ceil(v / CELL))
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

    def prism(self, outline, z0, z1, edge_materials=None, cap_material=None):
        """A closed prism over a convex outline in the x-y plane, from z0 to z1; the caps are fans
        from the centre cut into strips parallel to the outline's edges. `edge_materials` (one per
        outline edge, edge k from point k to point k + 1) and `cap_material` override the current
        material for those sides."""
        current = self.material
        cx = sum(p[0] for p in outline) / len(outline)
        cy = sum(p[1] for p in outline) / len(outline)
        for k in range(len(outline)):
            p, q = outline[k], outline[(k + 1) % len(outline)]
            mid = [(p[0] + q[0]) / 2 - cx, (p[1] + q[1]) / 2 - cy, 0.0]
            self.material = edge_materials[k] if edge_materials else current
            self.quad([p[0], p[1], z0], [q[0], q[1], z0], [q[0], q[1], z1], [p[0], p[1], z1], mid)
        self.material = cap_material or current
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
        self.material = current

    def write(self, path):
        with open(path, "w", encoding="ascii") as f:
            f.write(f"# {self.header}\n")
            materials = list(dict.fromkeys(m for m, _ in self.faces))
            if len(materials) > 1:
                # The material library is named as OBJ files do; the loader reads the names only.
                f.write(f"mtllib {os.path.splitext(os.path.basename(path))[0]}.mtl\n")
            for v in self.vertices:
                f.write("v {:.4f} {:.4f} {:.4f}\n".format(*v))
            for n in self.normals:
                f.write("vn {:.5f} {:.5f} {:.5f}\n".format(*n))
            for material in materials:
                if len(materials) > 1:
                    f.write(f"usemtl {material}\n")
                for m, face in self.faces:
                    if m == material:
                        f.write("f " + " ".join(f"{v}//{n}" for v, n in face) + "\n")
        print(f"{path}: {len(self.vertices)} vertices, {len(self.faces)} triangles, materials {materials}")
